#include "components/cddacore/Context.h"

#include "components/cddacore/ImageDrive.h"
#include "components/cddacore/IoctlDrive.h"
#include "components/cddacore/Msf.h"
#include "components/cddacore/Settings.h"

#include <cstring>

namespace cdda {
namespace {

// Image drives take the letters from Y: downwards that the machine does not use.
char FreeLetterBelow(char& next, DWORD used)
{
    while (next >= 'C') {
        const char letter = next--;
        if (!(used & (1u << (letter - 'A'))))
            return letter;
    }
    return '?';
}

} // namespace

CContext::CContext(std::shared_ptr<ICdromIoctl> ioctl, const std::string& iniPath)
{
    if (ioctl)
        for (char letter : FindCdromLetters(*ioctl))
            m_drives.push_back(std::make_shared<CIoctlDrive>(ioctl, letter));
    const DWORD used = GetLogicalDrives();
    char next = 'Y';
    int number = 1;
    for (const ImageDriveSetting& setting : ReadImageDriveSettings(iniPath))
        m_drives.push_back(
            std::make_shared<CImageDrive>(setting, FreeLetterBelow(next, used), number++));
}

CContext::CContext(std::vector<std::shared_ptr<IDrive>> drives) : m_drives(std::move(drives)) {}

CContext::~CContext()
{
    m_player.Stop();
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_burst.reset();
    m_sync.reset();
    if (m_open && m_selected < static_cast<LONG>(m_drives.size())) {
        m_drives[static_cast<size_t>(m_selected)]->LockTray(false);
        m_drives[static_cast<size_t>(m_selected)]->Close();
    }
}

LONG CContext::GetDeviceCount() const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    return static_cast<LONG>(m_drives.size());
}

LONG CContext::GetDeviceName(LONG index, char* name, LONG length) const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    if (!name || length <= 0 || index < 0 || index >= static_cast<LONG>(m_drives.size()))
        return kCddaErrArgument;
    const std::string text = m_drives[static_cast<size_t>(index)]->GetName();
    const size_t take = std::min(text.size(), static_cast<size_t>(length - 1));
    std::memcpy(name, text.data(), take);
    name[take] = 0;
    return kCddaOk;
}

LONG CContext::GetDriveLetter(LONG index, char* letter) const
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    if (!letter || index < 0 || index >= static_cast<LONG>(m_drives.size()))
        return kCddaErrArgument;
    *letter = m_drives[static_cast<size_t>(index)]->GetLetter();
    return kCddaOk;
}

LONG CContext::SelectDevice(LONG index)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    if (index < 0 || index >= static_cast<LONG>(m_drives.size()))
        return kCddaErrArgument;
    if (index != m_selected) {
        CloseDevice();
        m_selected = index;
    }
    return kCddaOk;
}

LONG CContext::SetDeviceType(LONG type)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    m_deviceType = type;
    return kCddaOk;
}

std::shared_ptr<IDrive> CContext::OpenDrive()
{
    if (!m_open || m_selected >= static_cast<LONG>(m_drives.size()))
        return nullptr;
    return m_drives[static_cast<size_t>(m_selected)];
}

LONG CContext::OpenDevice(bool /*forReading*/)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    if (m_selected >= static_cast<LONG>(m_drives.size()))
        return kCddaErrNoDevice;
    if (m_open)
        return kCddaOk;
    const LONG result = m_drives[static_cast<size_t>(m_selected)]->Open();
    m_open = result == kCddaOk;
    m_haveLayout = false;
    return result;
}

LONG CContext::CloseDevice()
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    if (!m_open)
        return kCddaOk;
    m_player.Stop();
    m_burst.reset();
    m_sync.reset();
    m_drives[static_cast<size_t>(m_selected)]->Close();
    m_open = false;
    m_haveLayout = false;
    return kCddaOk;
}

LONG CContext::GetReady()
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    const std::shared_ptr<IDrive> drive = OpenDrive();
    return drive ? drive->CheckReady() : kCddaErrNoDevice;
}

LONG CContext::GetStatus()
{
    return m_player.GetStatus();
}

LONG CContext::RefreshLayout()
{
    const std::shared_ptr<IDrive> drive = OpenDrive();
    if (!drive)
        return kCddaErrNoDevice;
    const LONG result = drive->ReadLayout(m_layout);
    m_haveLayout = result == kCddaOk;
    return result;
}

LONG CContext::ReadToc(CddaToc* toc)
{
    if (!toc)
        return kCddaErrArgument;
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    const LONG result = RefreshLayout();
    if (result != kCddaOk)
        return result;
    FillToc(m_layout, *toc);
    return kCddaOk;
}

LONG CContext::LockMedia(bool lock)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    const std::shared_ptr<IDrive> drive = OpenDrive();
    return drive ? drive->LockTray(lock) : kCddaErrNoDevice;
}

LONG CContext::LoadMedia(bool load)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    const std::shared_ptr<IDrive> drive = OpenDrive();
    if (!drive)
        return kCddaErrNoDevice;
    if (!load) {
        m_player.Stop();
        m_burst.reset();
        m_sync.reset();
    }
    m_haveLayout = false;
    return drive->MoveTray(load);
}

CddaMsf CContext::GetPosition()
{
    return AddressToMsf(m_player.GetPosition());
}

LONG CContext::Play(CddaMsf start, CddaMsf length)
{
    std::shared_ptr<IDrive> drive;
    LONG leadOut = 0;
    {
        std::lock_guard<std::recursive_mutex> hold(m_lock);
        drive = OpenDrive();
        if (!drive)
            return kCddaErrNoDevice;
        if (!m_haveLayout && RefreshLayout() != kCddaOk)
            return kCddaErrNoDisc;
        leadOut = m_layout.leadOut;
    }
    const LONG first = MsfToAddress(start);
    LONG count = MsfToFrame(length);
    if (first < 0 || first >= leadOut || count <= 0)
        return kCddaErrRange;
    count = std::min(count, leadOut - first);
    return m_player.Play(drive, first, count);
}

LONG CContext::StopPlay()
{
    m_player.Stop();
    return kCddaOk;
}

LONG CContext::PausePlay()
{
    const LONG status = m_player.GetStatus();
    if (status == kCddaStatusIdle || status == kCddaStatusPlayDone)
        return kCddaOk; // nothing sounds: there is nothing to pause
    return m_player.Pause();
}

LONG CContext::ResumePlay()
{
    return m_player.Resume();
}

LONG CContext::Seek(CddaMsf position)
{
    const LONG status = m_player.GetStatus();
    if (status == kCddaStatusIdle)
        return kCddaErrNoDevice;
    std::shared_ptr<IDrive> drive;
    {
        std::lock_guard<std::recursive_mutex> hold(m_lock);
        drive = OpenDrive();
    }
    const LONG address = MsfToAddress(position);
    const LONG end = m_player.GetEnd();
    if (!drive || address < 0 || address >= end)
        return kCddaErrRange;
    const bool paused = status == kCddaStatusPaused;
    LONG result = m_player.Play(drive, address, end - address);
    if (result == kCddaOk && paused)
        result = m_player.Pause();
    return result;
}

LONG CContext::Mute(bool mute)
{
    m_player.SetMute(mute);
    return kCddaOk;
}

LONG CContext::GetCurrentTrack()
{
    if (m_player.GetStatus() == kCddaStatusIdle)
        return -1;
    const LONG address = m_player.GetPosition();
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    for (size_t i = m_layout.tracks.size(); i-- > 0;)
        if (m_layout.tracks[i].start <= address)
            return static_cast<LONG>(i);
    return -1;
}

LONG CContext::ReadAudio(void* buffer, LONG start, LONG count)
{
    std::shared_ptr<IDrive> drive;
    {
        std::lock_guard<std::recursive_mutex> hold(m_lock);
        drive = OpenDrive();
    }
    if (!drive)
        return kCddaErrNoDevice;
    if (!buffer || count <= 0)
        return kCddaErrArgument;
    return drive->ReadFrames(start, count, static_cast<BYTE*>(buffer));
}

LONG CContext::InitCopy(bool sync, LONG framesPerBlock, LONG start, LONG count)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    const std::shared_ptr<IDrive> drive = OpenDrive();
    if (!drive)
        return kCddaErrNoDevice;
    if (framesPerBlock <= 0 || count <= 0 || start < 0)
        return kCddaErrArgument;
    if (!m_haveLayout && RefreshLayout() != kCddaOk)
        return kCddaErrNoDisc;
    if (start + count > m_layout.leadOut || start + count < start)
        return kCddaErrRange;
    if (sync)
        m_sync = std::make_shared<CSyncCopy>(drive, framesPerBlock, start, count, m_layout.leadOut);
    else
        m_burst = std::make_shared<CBurstCopy>(drive, framesPerBlock, start, count);
    return kCddaOk;
}

LONG CContext::ReadCopy(bool sync, void* buffer)
{
    // The copy reads without the context's lock: a long read must not stall
    // the player's position checks. One thread copies at a time.
    std::shared_ptr<CBurstCopy> copy;
    {
        std::lock_guard<std::recursive_mutex> hold(m_lock);
        copy = sync ? std::shared_ptr<CBurstCopy>(m_sync) : m_burst;
    }
    if (!copy)
        return kCddaErrNotCopying;
    return copy->ReadNext(static_cast<BYTE*>(buffer));
}

LONG CContext::DoneCopy(bool sync)
{
    std::lock_guard<std::recursive_mutex> hold(m_lock);
    if (sync)
        m_sync.reset();
    else
        m_burst.reset();
    return kCddaOk;
}

} // namespace cdda
