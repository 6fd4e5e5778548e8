/*
 * Wraps a Win32 file handle for reads and writes at explicit offsets, turning system errors into
 * the library's status codes. A File owns its handle: moving transfers it, and opening, creating
 * or destroying closes the one held before. Each WriteAt on an open file and each ReplaceFile
 * first passes a process-wide failure counter held in atomics, which lets tests make a chosen
 * write fail.
 */
#include "kits/xbase/File.h"

#include "kits/xbase/Status.h"

#include <atomic>
#include <utility>

namespace xbase {
namespace {

std::atomic<long> g_writesBeforeFailure{-1};
std::atomic<bool> g_keepFailing{false};
std::atomic<long> g_writeCount{0};

// Windows reads and writes at most a DWORD at a time; stay well below it.
constexpr std::size_t kMaxChunk = 1u << 30;

// Must run straight after the failed call, before another API call can change the thread's last
// error.
int OpenError()
{
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return kErrNotFound;
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
        return kErrExists;
    return kErrOpen;
}

// Counts the write, then uses up one step of the countdown. After FailWriteAfter(2), two writes
// take it from 2 to 0, the third fails and leaves -1, which switches it off. With keepFailing it
// stays at 0, so later writes fail too.
bool InjectedFailure()
{
    g_writeCount.fetch_add(1);
    long left = g_writesBeforeFailure.load();
    while (left >= 0) {
        if (left == 0 && g_keepFailing.load())
            return true;
        // A failed exchange reloads left, so the loop decides again on the current count and two
        // threads cannot use up the same step.
        if (g_writesBeforeFailure.compare_exchange_weak(left, left - 1))
            return left == 0;
    }
    return false;
}

// Splits a 64-bit offset into the two halves Win32 expects: 0x140000000 becomes OffsetHigh 1 and
// Offset 0x40000000.
OVERLAPPED At(std::uint64_t offset)
{
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

} // namespace

File::~File()
{
    Close();
}

File::File(File&& other) noexcept : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        Close();
        m_handle = std::exchange(other.m_handle, INVALID_HANDLE_VALUE);
    }
    return *this;
}

int File::Open(const std::string& path, bool writable)
{
    // The old file is closed even if the new one then fails to open.
    Close();
    DWORD access = GENERIC_READ | (writable ? GENERIC_WRITE : 0);
    m_handle = CreateFileA(path.c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    return IsOpen() ? kOk : OpenError();
}

int File::CreateWith(const std::string& path, DWORD disposition)
{
    Close();
    m_handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return IsOpen() ? kOk : OpenError();
}

int File::CreateNew(const std::string& path)
{
    return CreateWith(path, CREATE_NEW);
}

int File::CreateAlways(const std::string& path)
{
    return CreateWith(path, CREATE_ALWAYS);
}

void File::Close()
{
    if (IsOpen()) {
        CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }
}

// All or nothing: a read that reaches past the end of the file returns kErrRead, though part of
// the buffer may already be filled.
int File::ReadAt(std::uint64_t offset, void* data, std::size_t size) const
{
    if (!IsOpen())
        return kErrClosed;
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        DWORD want = static_cast<DWORD>(size < kMaxChunk ? size : kMaxChunk);
        DWORD got = 0;
        OVERLAPPED at = At(offset);
        if (!ReadFile(m_handle, bytes, want, &got, &at) || got != want)
            return kErrRead;
        bytes += got;
        offset += got;
        size -= got;
    }
    return kOk;
}

int File::WriteAt(std::uint64_t offset, const void* data, std::size_t size)
{
    if (!IsOpen())
        return kErrClosed;
    // One call counts as one write, however many chunks it takes.
    if (InjectedFailure())
        return kErrWrite;
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        DWORD want = static_cast<DWORD>(size < kMaxChunk ? size : kMaxChunk);
        DWORD put = 0;
        OVERLAPPED at = At(offset);
        if (!WriteFile(m_handle, bytes, want, &put, &at) || put != want)
            return kErrWrite;
        bytes += put;
        offset += put;
        size -= put;
    }
    return kOk;
}

int File::GetSize(std::uint64_t& size) const
{
    LARGE_INTEGER value = {};
    if (!IsOpen() || !GetFileSizeEx(m_handle, &value))
        return kErrRead;
    size = static_cast<std::uint64_t>(value.QuadPart);
    return kOk;
}

// Moves the handle's file pointer, which does not disturb ReadAt and WriteAt because they pass
// their own offsets. A size beyond the current end extends the file.
int File::Truncate(std::uint64_t size)
{
    LARGE_INTEGER to = {};
    to.QuadPart = static_cast<LONGLONG>(size);
    if (!IsOpen() || !SetFilePointerEx(m_handle, to, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(m_handle))
        return kErrWrite;
    return kOk;
}

int File::Flush()
{
    if (!IsOpen() || !FlushFileBuffers(m_handle))
        return kErrWrite;
    return kOk;
}

bool FileExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int ReplaceFile(const std::string& source, const std::string& target)
{
    if (InjectedFailure())
        return kErrWrite;
    // Without the flag that allows copying, the move fails when the two paths are on different
    // volumes.
    if (!MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return kErrWrite;
    return kOk;
}

void FailWriteAfter(long count, bool keepFailing)
{
    // The flag is stored before the count, so a write that sees the new count also sees its flag.
    g_keepFailing.store(keepFailing);
    g_writesBeforeFailure.store(count < 0 ? -1 : count);
}

long WritesSoFar()
{
    return g_writeCount.load();
}

} // namespace xbase
