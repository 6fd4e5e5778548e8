#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace xbase {

// One open file with positioned reads and writes. Tables hold their files
// open with write access and let others only read, so a second writer (say,
// a second instance of the program) gets an error instead of a torn table.
class File
{
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    int Open(const std::string& path, bool writable);
    int CreateNew(const std::string& path);    // fails with kErrExists when there
    int CreateAlways(const std::string& path); // for scratch files written beside a table
    void Close();
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

    int ReadAt(std::uint64_t offset, void* data, std::size_t size) const;
    int WriteAt(std::uint64_t offset, const void* data, std::size_t size);
    int GetSize(std::uint64_t& size) const;
    int Truncate(std::uint64_t size);
    int Flush();

private:
    int CreateWith(const std::string& path, DWORD disposition);

    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

bool FileExists(const std::string& path);

// Replaces target by source in one rename, so a reader sees either file whole.
int ReplaceFile(const std::string& source, const std::string& target);

// Test seam: the write after the next `count` writes fails as a full disk
// would, and with keepFailing so does every write after it; a negative count
// turns this off. Counts every write of every table.
void FailWriteAfter(long count, bool keepFailing = false);
long WritesSoFar();

} // namespace xbase
