// The bytes of a music file, read as a stream. A file that another program
// still writes (a track being recorded) can be followed: reading at its end
// then waits for more instead of ending.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "kits/toolkit/UniqueHandle.h"

namespace handle_traits {
struct File
{
    using pointer = HANDLE;
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) { CloseHandle(handle); }
};
} // namespace handle_traits
using UniqueFile = UniqueHandle<handle_traits::File>;

// What a followed read does when it has caught up with the writer.
class IFollowWaiter
{
public:
    // Waits a little for the writer. False gives up: the read returns what
    // it has (a stop, a time-out).
    virtual bool WaitForData() = 0;
    // More data came after one or more waits.
    virtual void DataArrived() = 0;

protected:
    ~IFollowWaiter() = default;
};

class CFileSource
{
public:
    CFileSource() = default;
    CFileSource(const CFileSource&) = delete;
    CFileSource& operator=(const CFileSource&) = delete;

    // Opens for reading, sharing it with writers. kPlayErrFileNotFound,
    // kPlayErrFileAccess.
    HRESULT Open(const std::string& path);

    // Whether another handle still holds the file open for writing.
    bool IsBeingWritten() const;

    // Follows the file through the waiter from now on (null: plain reads).
    void Follow(IFollowWaiter* waiter)
    {
        m_waiter = waiter;
        m_lastDataTick = GetTickCount();
    }
    bool IsFollowing() const { return m_waiter != nullptr; }

    // Reads up to size bytes. Returns fewer only at the end of the file (or,
    // when following, at its current end once some bytes were read, or when
    // the waiter gave up). 0 is the end.
    size_t Read(void* data, size_t size);
    bool Seek(int64_t offset, int origin);
    int64_t Tell() const;
    // The size now (it grows while the file is being written).
    int64_t Size() const;
    // The writer has closed the file (or stalled) and everything it wrote
    // has been read.
    bool WriterDone() const { return m_writerDone; }

    const std::string& Path() const { return m_path; }

private:
    size_t ReadSome(void* data, size_t size);

    UniqueFile m_file;
    std::string m_path;
    IFollowWaiter* m_waiter = nullptr;
    bool m_writerDone = false;
    DWORD m_lastDataTick = 0; // when a followed read last found data
};
