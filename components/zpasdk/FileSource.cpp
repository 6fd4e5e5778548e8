#include "components/zpasdk/FileSource.h"

#include "sdk/Playback.h"

#include <cstdio>

namespace {

// Reads are split so that one call never asks the system for more than this.
constexpr DWORD kMaxReadChunk = 1 << 20;
// A file that is held open for writing but has not grown for this long is
// taken as finished: its writer has stalled, or it is no recording at all
// (a program that merely keeps the file open).
constexpr DWORD kWriterStallMs = 15000;

HRESULT OpenErrorResult(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
        return kPlayErrFileNotFound;
    default:
        return kPlayErrFileAccess;
    }
}

} // namespace

HRESULT CFileSource::Open(const std::string& path)
{
    m_path = path;
    // Sharing writing and deleting lets an encoder go on writing the file
    // while it is being listened to, and the user delete it meanwhile.
    m_file.reset(CreateFileA(path.c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!m_file)
        return OpenErrorResult(GetLastError());
    BY_HANDLE_FILE_INFORMATION details{};
    if (!GetFileInformationByHandle(m_file.get(), &details) ||
        (details.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        m_file.reset();
        return kPlayErrFileAccess;
    }
    return S_OK;
}

bool CFileSource::IsBeingWritten() const
{
    // An open that refuses to share writing fails exactly while some other
    // handle has the file open for writing; our own handle only reads.
    UniqueFile probe(CreateFileA(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr));
    return !probe && GetLastError() == ERROR_SHARING_VIOLATION;
}

size_t CFileSource::ReadSome(void* data, size_t size)
{
    DWORD got = 0;
    const DWORD want = size < kMaxReadChunk ? static_cast<DWORD>(size) : kMaxReadChunk;
    if (!m_file || !ReadFile(m_file.get(), data, want, &got, nullptr))
        return 0;
    return got;
}

size_t CFileSource::Read(void* data, size_t size)
{
    auto* bytes = static_cast<BYTE*>(data);
    size_t total = 0;
    bool waited = false;
    while (total < size) {
        const size_t got = ReadSome(bytes + total, size - total);
        if (got > 0) {
            total += got;
            m_lastDataTick = GetTickCount();
            if (waited) {
                waited = false;
                m_waiter->DataArrived();
            }
            continue;
        }
        // At the end of what is on disk now.
        if (!m_waiter || m_writerDone || total > 0)
            break;
        if (!IsBeingWritten()) {
            // The writer has gone; what it wrote last may have come after
            // the read above.
            const size_t last = ReadSome(bytes + total, size - total);
            total += last;
            if (last == 0)
                m_writerDone = true;
            if (waited)
                m_waiter->DataArrived();
            break;
        }
        if (GetTickCount() - m_lastDataTick >= kWriterStallMs) {
            m_writerDone = true;
            if (waited)
                m_waiter->DataArrived();
            break;
        }
        waited = true;
        if (!m_waiter->WaitForData())
            break;
    }
    return total;
}

bool CFileSource::Seek(int64_t offset, int origin)
{
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    const DWORD method = origin == SEEK_CUR   ? FILE_CURRENT
                         : origin == SEEK_END ? FILE_END
                                              : FILE_BEGIN;
    return m_file && SetFilePointerEx(m_file.get(), distance, nullptr, method);
}

int64_t CFileSource::Tell() const
{
    LARGE_INTEGER zero{}, position{};
    if (!m_file || !SetFilePointerEx(m_file.get(), zero, &position, FILE_CURRENT))
        return -1;
    return position.QuadPart;
}

int64_t CFileSource::Size() const
{
    LARGE_INTEGER size{};
    if (!m_file || !GetFileSizeEx(m_file.get(), &size))
        return 0;
    return size.QuadPart;
}
