/*
 * Carries out the drive interface as Windows control requests on one device handle and turns the
 * replies into layouts, names and kCdda result codes. Open gets the handle, and the tray, layout
 * and read methods pass their requests through Control, which takes the lock and fails while no
 * handle is open. GetName stands apart: it opens a handle of its own for the question and keeps
 * the answer. The parsers work on plain bytes, so they need no device.
 */
#include "components/cddacore/IoctlDrive.h"

#include "components/cddacore/Msf.h"

#include <winioctl.h>
#include <ntddcdrm.h>
#include <ntddstor.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace cdda {
namespace {

constexpr BYTE kControlPreEmphasis = 0x01;
constexpr BYTE kControlCopyPermitted = 0x02;
constexpr BYTE kControlData = 0x04;
constexpr BYTE kLeadOutTrack = 0xAA;
constexpr LONG kCookedSectorBytes = 2048; // RAW_READ_INFO counts its offset in these

// MSF address bytes of a TOC entry (Address[1..3]) as a sector address.
LONG TocAddress(const TRACK_DATA& track)
{
    // At the CD's 75 frames a second and 150 frames of lead-in, 00:02:00 gives (0 * 60 + 2) * 75 +
    // 0 - 150 = 0, the first sector of the program area.
    return (track.Address[1] * 60 + track.Address[2]) * kCddaFramesPerSecond + track.Address[3] -
           kCddaLeadInFrames;
}

std::string Trimmed(const char* text, size_t limit)
{
    // The field may fill its space without a terminating zero, so the length is bounded before
    // anything is copied.
    std::string s(text, strnlen(text, limit));
    const size_t end = s.find_last_not_of(' ');
    s.resize(end == std::string::npos ? 0 : end + 1);
    const size_t begin = s.find_first_not_of(' ');
    return begin == std::string::npos ? std::string() : s.substr(begin);
}

} // namespace

std::vector<char> FindCdromLetters(ICdromIoctl& ioctl)
{
    std::vector<char> letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (ioctl.DriveType(letter) == DRIVE_CDROM)
            letters.push_back(letter);
    return letters;
}

bool ParseTocReply(const BYTE* reply, DWORD bytes, DiscLayout& layout)
{
    constexpr DWORD kHeader = offsetof(CDROM_TOC, TrackData);
    if (!reply || bytes < kHeader)
        return false;
    // The copy into a zeroed structure keeps the parser off the alignment of the reply, and leaves
    // entries that were not delivered at zero.
    CDROM_TOC toc{};
    std::memcpy(&toc, reply, std::min<DWORD>(bytes, sizeof toc));
    // Length counts the bytes after itself.
    const DWORD length = (static_cast<DWORD>(toc.Length[0]) << 8) | toc.Length[1];
    // The smallest of three bounds counts: what was delivered, what the reply claims, and what the
    // structure holds. A disc with one track has Length 18, so 20 bytes are usable: 4 of header
    // and two entries of 8.
    const DWORD usable = std::min<DWORD>(bytes, std::min<DWORD>(length + 2, sizeof toc));
    if (toc.FirstTrack < 1 || toc.LastTrack < toc.FirstTrack || toc.LastTrack > kCddaMaxTracks)
        return false;
    const DWORD entries = toc.LastTrack - toc.FirstTrack + 2; // the tracks and the lead-out
    // As usable never exceeds the structure, this check also keeps every index below within
    // TrackData.
    if (usable < kHeader + entries * sizeof(TRACK_DATA))
        return false;
    // Up to here the caller's layout is untouched. A refusal further down leaves it partly filled,
    // so it counts only when the result is true.
    layout = DiscLayout{};
    for (DWORD i = 0; i + 1 < entries; ++i) {
        const TRACK_DATA& entry = toc.TrackData[i];
        // Track numbers must run on without a gap from FirstTrack; an entry out of order refuses
        // the whole reply.
        if (entry.TrackNumber != toc.FirstTrack + i)
            return false;
        DiscTrack track;
        track.number = entry.TrackNumber;
        track.start = TocAddress(entry);
        track.audio = (entry.Control & kControlData) == 0;
        track.preEmphasis = (entry.Control & kControlPreEmphasis) != 0;
        track.copyPermitted = (entry.Control & kControlCopyPermitted) != 0;
        layout.tracks.push_back(track);
    }
    const TRACK_DATA& leadOut = toc.TrackData[entries - 1];
    if (leadOut.TrackNumber != kLeadOutTrack)
        return false;
    layout.leadOut = TocAddress(leadOut);
    return ComputeTrackLengths(layout);
}

std::string ParseDeviceName(const BYTE* reply, DWORD bytes)
{
    if (!reply || bytes < sizeof(STORAGE_DEVICE_DESCRIPTOR))
        return std::string();
    STORAGE_DEVICE_DESCRIPTOR descriptor{};
    std::memcpy(&descriptor, reply, sizeof descriptor);
    // The descriptor's own Size can differ from what was delivered; the smaller one limits the
    // text fields. These are read from reply itself, because they lie behind the fixed part copied
    // above.
    const DWORD size = std::min<DWORD>(bytes, descriptor.Size);
    std::string name;
    for (DWORD offset : {descriptor.VendorIdOffset, descriptor.ProductIdOffset,
                         descriptor.ProductRevisionOffset}) {
        // Offsets of 0 mean the field is missing; others must lie in the reply.
        if (offset == 0 || offset >= size)
            continue;
        const std::string part =
            Trimmed(reinterpret_cast<const char*>(reply) + offset, size - offset);
        if (part.empty())
            continue;
        if (!name.empty())
            name += ' ';
        name += part;
    }
    return name.substr(0, kCddaNameLength - 1);
}

CIoctlDrive::CIoctlDrive(std::shared_ptr<ICdromIoctl> ioctl, char letter)
    : m_ioctl(std::move(ioctl)), m_letter(letter)
{}

CIoctlDrive::~CIoctlDrive()
{
    Close();
}

std::string CIoctlDrive::GetName() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    // An empty m_name means that the drive has not been asked yet.
    if (m_name.empty()) {
        // The name is asked before the drive is opened: open it for the question.
        const char path[] = {'\\', '\\', '.', '\\', m_letter, ':', 0};
        HANDLE device = m_ioctl->OpenDevice(path);
        std::string name;
        if (device != INVALID_HANDLE_VALUE) {
            STORAGE_PROPERTY_QUERY query{};
            query.PropertyId = StorageDeviceProperty;
            query.QueryType = PropertyStandardQuery;
            BYTE reply[1024] = {};
            DWORD returned = 0;
            // This calls the ioctl object directly: the class's own Control would take m_lock a
            // second time, which a std::mutex does not allow, and would use m_device instead of
            // this handle.
            if (m_ioctl->Control(device, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, reply,
                                 sizeof reply, &returned))
                name = ParseDeviceName(reply, returned);
            m_ioctl->CloseDevice(device);
        }
        // The substitute name, such as "CD-ROM Drive D:", is kept as well, so a drive that gave no
        // name is not asked again.
        m_name = name.empty() ? std::string("CD-ROM Drive ") + m_letter + ":" : name;
    }
    return m_name;
}

LONG CIoctlDrive::Open()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_device != INVALID_HANDLE_VALUE)
        return kCddaOk;
    const char path[] = {'\\', '\\', '.', '\\', m_letter, ':', 0};
    m_device = m_ioctl->OpenDevice(path);
    return m_device == INVALID_HANDLE_VALUE ? kCddaErrNoDevice : kCddaOk;
}

void CIoctlDrive::Close()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_device != INVALID_HANDLE_VALUE)
        m_ioctl->CloseDevice(m_device);
    // Resetting the handle makes a second Close harmless, as when the destructor follows an
    // explicit one.
    m_device = INVALID_HANDLE_VALUE;
}

bool CIoctlDrive::Control(DWORD code, const void* in, DWORD inBytes, void* out, DWORD outBytes,
                          DWORD* returned)
{
    // The lock is held for the whole request, so Close cannot take the handle away in the middle
    // of it. Other callers wait until the drive has answered.
    std::lock_guard<std::mutex> hold(m_lock);
    // On this path returned is not written; callers that read it set it to 0 beforehand.
    if (m_device == INVALID_HANDLE_VALUE)
        return false;
    DWORD got = 0;
    const bool ok = m_ioctl->Control(m_device, code, in, inBytes, out, outBytes, &got);
    if (returned)
        *returned = got;
    return ok;
}

LONG CIoctlDrive::CheckReady()
{
    return Control(IOCTL_STORAGE_CHECK_VERIFY, nullptr, 0, nullptr, 0) ? kCddaOk : kCddaErrNoDisc;
}

LONG CIoctlDrive::ReadLayout(DiscLayout& layout)
{
    CDROM_TOC toc{};
    DWORD returned = 0;
    if (!Control(IOCTL_CDROM_READ_TOC, nullptr, 0, &toc, sizeof toc, &returned))
        return kCddaErrNoDisc;
    // A refused request counts as a missing disc, while a reply that arrives but does not parse is
    // a read error.
    return ParseTocReply(reinterpret_cast<const BYTE*>(&toc), returned, layout) ? kCddaOk
                                                                                : kCddaErrRead;
}

LONG CIoctlDrive::ReadFrames(LONG start, LONG count, BYTE* buffer)
{
    if (!buffer || count <= 0 || start < 0)
        return kCddaErrArgument;
    for (LONG done = 0; done < count;) {
        // A read of 60 frames goes out as 26, 26 and 8. The lock is taken anew for each request,
        // so other calls can get in between.
        const LONG frames = std::min(kFramesPerRequest, count - done);
        RAW_READ_INFO request{};
        // Sector 100 is asked for at offset 204800, although each frame delivers kCddaFrameBytes.
        // The cast comes first so that the product is formed in 64 bits.
        request.DiskOffset.QuadPart = static_cast<LONGLONG>(start + done) * kCookedSectorBytes;
        request.SectorCount = static_cast<ULONG>(frames);
        request.TrackMode = CDDA;
        const DWORD bytes = static_cast<DWORD>(frames) * kCddaFrameBytes;
        DWORD returned = 0;
        BYTE* out = buffer + static_cast<size_t>(done) * kCddaFrameBytes;
        // A short transfer fails like a refused one. Frames from earlier rounds are then already
        // in the buffer, but the caller is not told how many.
        if (!Control(IOCTL_CDROM_RAW_READ, &request, sizeof request, out, bytes, &returned) ||
            returned != bytes)
            return kCddaErrRead;
        done += frames;
    }
    return kCddaOk;
}

LONG CIoctlDrive::MoveTray(bool load)
{
    const DWORD code = load ? IOCTL_STORAGE_LOAD_MEDIA : IOCTL_STORAGE_EJECT_MEDIA;
    return Control(code, nullptr, 0, nullptr, 0) ? kCddaOk : kCddaErrTray;
}

LONG CIoctlDrive::LockTray(bool lock)
{
    PREVENT_MEDIA_REMOVAL request{};
    request.PreventMediaRemoval = lock ? TRUE : FALSE;
    return Control(IOCTL_STORAGE_MEDIA_REMOVAL, &request, sizeof request, nullptr, 0)
               ? kCddaOk
               : kCddaErrTray;
}

} // namespace cdda
