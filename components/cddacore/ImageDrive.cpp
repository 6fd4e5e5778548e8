#include "components/cddacore/ImageDrive.h"

#include "components/cddacore/Msf.h"

#include <algorithm>
#include <cstring>

namespace cdda {
namespace {

// A read that starts after this pause is paced afresh, as a drive spins up.
constexpr DWORD kPaceRestartMs = 1000;
constexpr int kBytesPerSample = 4;
// Ten minutes: more than any caller reads at once, and far from overflowing a size.
constexpr LONG kMaxFramesPerRead = 10 * 60 * kCddaFramesPerSecond;
constexpr uint32_t kJitterFallbackState = 0x9E3779B9u;

void SwapBytes(BYTE* data, size_t bytes)
{
    for (size_t i = 0; i + 1 < bytes; i += 2)
        std::swap(data[i], data[i + 1]);
}

// The jitter's first state from a seed, its bits well stirred: xorshift
// carries a small seed's bits along slowly, so that neighbouring seeds would
// start alike. Never 0, which xorshift cannot leave.
uint32_t JitterState(uint32_t seed)
{
    seed ^= seed >> 16;
    seed *= 0x7FEB352Du;
    seed ^= seed >> 15;
    seed *= 0x846CA68Bu;
    seed ^= seed >> 16;
    return seed ? seed : kJitterFallbackState;
}

} // namespace

CImageDrive::CImageDrive(const ImageDriveSetting& setting, char letter, int number)
    : m_setting(setting), m_letter(letter), m_name("Cantaro Image Drive " + std::to_string(number)),
      m_random(
          JitterState(setting.seed ? setting.seed : GetTickCount() ^ static_cast<uint32_t>(number)))
{}

LONG CImageDrive::Open()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_trayOpen && !m_loaded)
        LoadLocked();
    return kCddaOk;
}

void CImageDrive::Close()
{
    // The files stay open while the disc is in: closing the device is not
    // taking the disc out.
}

LONG CImageDrive::CheckReady()
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_trayOpen)
        return kCddaErrNoDisc;
    if (!m_loaded)
        LoadLocked();
    return m_loaded ? kCddaOk : kCddaErrNoDisc;
}

LONG CImageDrive::ReadLayout(DiscLayout& layout)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_trayOpen || (!m_loaded && !LoadLocked()))
        return kCddaErrNoDisc;
    layout = m_image.layout;
    return kCddaOk;
}

LONG CImageDrive::MoveTray(bool load)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!load) {
        if (m_locked)
            return kCddaErrTray;
        m_trayOpen = true;
        UnloadLocked();
        return kCddaOk;
    }
    if (m_trayOpen || !m_loaded) {
        m_trayOpen = false;
        LoadLocked();
    }
    return kCddaOk;
}

LONG CImageDrive::LockTray(bool lock)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_locked = lock;
    return kCddaOk;
}

std::string CImageDrive::GetLoadError() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_loadError;
}

bool CImageDrive::LoadLocked()
{
    UnloadLocked();
    DiscImage image;
    if (!LoadCueSheet(m_setting.cuePath, image, m_loadError))
        return false;
    std::vector<UniqueKernelHandle> files;
    for (const std::string& path : image.files) {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            m_loadError = "cannot open " + path;
            return false;
        }
        files.emplace_back(file);
    }
    m_image = std::move(image);
    m_files = std::move(files);
    m_loaded = true;
    m_loadError.clear();
    return true;
}

void CImageDrive::UnloadLocked()
{
    m_loaded = false;
    m_files.clear();
    m_image = DiscImage{};
}

int CImageDrive::NextJitter()
{
    if (m_setting.jitter <= 0)
        return 0;
    // xorshift: cheap, and good enough to scatter reads.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    // About half of the reads land where they were asked to.
    if (m_random & 1)
        return 0;
    const int span = 2 * m_setting.jitter + 1;
    const int offset =
        static_cast<int>((m_random >> 1) % static_cast<uint32_t>(span)) - m_setting.jitter;
    return offset;
}

DWORD CImageDrive::PaceLocked(LONG frames)
{
    if (m_setting.speed <= 0)
        return 0;
    const DWORD now = GetTickCount();
    const double framesPerMs = m_setting.speed * kCddaFramesPerSecond / 1000.0;
    if (m_paceFrames == 0 ||
        now - m_paceStart > kPaceRestartMs + static_cast<double>(m_paceFrames) / framesPerMs) {
        m_paceStart = now;
        m_paceFrames = 0;
    }
    m_paceFrames += frames;
    const DWORD due =
        m_paceStart + static_cast<DWORD>(static_cast<double>(m_paceFrames) / framesPerMs);
    const LONG wait = static_cast<LONG>(due - now);
    return wait > 0 ? static_cast<DWORD>(wait) : 0;
}

LONG CImageDrive::ReadFrames(LONG start, LONG count, BYTE* buffer)
{
    if (!buffer || count <= 0 || count > kMaxFramesPerRead)
        return kCddaErrArgument;
    int jitter = 0;
    DWORD wait = 0;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_trayOpen || !m_loaded)
            return kCddaErrNoDisc;
        if (start < 0 || start > m_image.layout.leadOut - count)
            return kCddaErrRange;
        jitter = NextJitter();
        wait = PaceLocked(count);
    }
    // Sleeping without the lock, so that playing goes on meanwhile.
    if (wait > 0)
        Sleep(wait);
    if (jitter == 0)
        return FillSectors(start, count, buffer, false);

    // A jittered read lands jitter samples off: read the sectors around the
    // stretch and take the bytes from where the drive landed.
    const int64_t byte = static_cast<int64_t>(start) * kCddaFrameBytes +
                         static_cast<int64_t>(jitter) * kBytesPerSample;
    const LONG first =
        static_cast<LONG>((byte >= 0 ? byte : byte - kCddaFrameBytes + 1) / kCddaFrameBytes);
    const LONG sectors = count + 2;
    std::vector<BYTE> scratch(static_cast<size_t>(sectors) * kCddaFrameBytes);
    const LONG result = FillSectors(first, sectors, scratch.data(), true);
    if (result != kCddaOk)
        return result;
    const size_t skip = static_cast<size_t>(byte - static_cast<int64_t>(first) * kCddaFrameBytes);
    std::memcpy(buffer, scratch.data() + skip, static_cast<size_t>(count) * kCddaFrameBytes);
    return kCddaOk;
}

LONG CImageDrive::FillSectors(LONG start, LONG count, BYTE* buffer, bool lenient)
{
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_loaded)
        return kCddaErrNoDisc;
    LONG sector = start;
    BYTE* out = buffer;
    LONG left = count;
    while (left > 0) {
        const ImageExtent* extent = nullptr;
        for (const ImageExtent& e : m_image.extents) {
            if (sector >= e.start && sector < e.start + e.count) {
                extent = &e;
                break;
            }
        }
        LONG run = 1;
        if (!extent) {
            if (!lenient)
                return kCddaErrRange;
            std::memset(out, 0, kCddaFrameBytes);
        } else {
            run = std::min(left, extent->start + extent->count - sector);
            const LONG result = FillFromExtent(*extent, sector, run, out);
            if (result != kCddaOk)
                return result;
        }
        sector += run;
        left -= run;
        out += static_cast<size_t>(run) * kCddaFrameBytes;
    }
    return kCddaOk;
}

// Called with m_lock held.
LONG CImageDrive::FillFromExtent(const ImageExtent& extent, LONG sector, LONG count, BYTE* buffer)
{
    const size_t bytes = static_cast<size_t>(count) * kCddaFrameBytes;
    if (extent.file < 0) {
        std::memset(buffer, 0, bytes);
        return kCddaOk;
    }
    HANDLE file = m_files[static_cast<size_t>(extent.file)].get();
    auto readAt = [file](int64_t offset, BYTE* into, DWORD length) {
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(offset);
        where.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!ReadFile(file, into, length, &got, &where))
            got = 0;
        // A file that shrank since the sheet was read reads as silence past its end.
        if (got < length)
            std::memset(into + got, 0, length - got);
        return got == length;
    };
    const int64_t offset =
        extent.offset + static_cast<int64_t>(sector - extent.start) * extent.sectorBytes;
    if (extent.sectorBytes == kCddaFrameBytes) {
        if (!readAt(offset, buffer, static_cast<DWORD>(bytes)))
            return kCddaErrRead;
    } else {
        // Data sectors of other sizes: what the image holds, cut or padded to a frame.
        for (LONG i = 0; i < count; ++i) {
            BYTE* frame = buffer + static_cast<size_t>(i) * kCddaFrameBytes;
            std::memset(frame, 0, kCddaFrameBytes);
            const DWORD take = static_cast<DWORD>(std::min(extent.sectorBytes, kCddaFrameBytes));
            if (!readAt(offset + static_cast<int64_t>(i) * extent.sectorBytes, frame, take))
                return kCddaErrRead;
        }
    }
    if (extent.bigEndian)
        SwapBytes(buffer, bytes);
    return kCddaOk;
}

} // namespace cdda
