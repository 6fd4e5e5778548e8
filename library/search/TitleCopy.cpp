#include "library/search/TitleCopy.h"

#include "library/import/ImportPaths.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

constexpr char kTitleExtension[] = ".xu";
constexpr int kMaxCandidates = 1000;
constexpr std::size_t kBlock = std::size_t{64} * 1024;

class CReadFile
{
public:
    explicit CReadFile(const std::string& path)
        : m_handle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, nullptr))
    {}
    ~CReadFile()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    CReadFile(const CReadFile&) = delete;
    CReadFile& operator=(const CReadFile&) = delete;
    bool Ok() const { return m_handle != INVALID_HANDLE_VALUE; }
    // Bytes read, -1 on failure.
    long Read(char* buffer, std::size_t size)
    {
        DWORD read = 0;
        if (!ReadFile(m_handle, buffer, static_cast<DWORD>(size), &read, nullptr))
            return -1;
        return static_cast<long>(read);
    }

private:
    HANDLE m_handle;
};

std::string Candidate(const std::string& folder, const std::string& base, int number)
{
    if (number == 1)
        return folder + base + kTitleExtension;
    return folder + base + " (" + std::to_string(number) + ")" + kTitleExtension;
}

// Copies beside the target and renames, so the target appears only whole;
// never replaces a file that appeared meanwhile.
bool CopyWhole(const std::string& source, const std::string& target)
{
    const std::string temp = target + ".part";
    if (!CopyFileA(source.c_str(), temp.c_str(), FALSE))
        return false;
    if (FileSizeOf(temp) != FileSizeOf(source) ||
        !MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

bool SameFileContents(const std::string& a, const std::string& b)
{
    if (FileSizeOf(a) < 0 || FileSizeOf(a) != FileSizeOf(b))
        return false;
    CReadFile first(a);
    CReadFile second(b);
    if (!first.Ok() || !second.Ok())
        return false;
    std::vector<char> one(kBlock);
    std::vector<char> two(kBlock);
    for (;;) {
        const long got = first.Read(one.data(), kBlock);
        if (got < 0 || second.Read(two.data(), kBlock) != got)
            return false;
        if (got == 0)
            return true;
        if (std::char_traits<char>::compare(one.data(), two.data(), static_cast<std::size_t>(got)))
            return false;
    }
}

bool IsSameFile(const std::string& a, const std::string& b)
{
    auto identify = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        HANDLE handle =
            CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return false;
        const bool ok = GetFileInformationByHandle(handle, &info) != FALSE;
        CloseHandle(handle);
        return ok;
    };
    if (_stricmp(a.c_str(), b.c_str()) == 0)
        return true;
    BY_HANDLE_FILE_INFORMATION one = {};
    BY_HANDLE_FILE_INFORMATION two = {};
    return identify(a, one) && identify(b, two) &&
           one.dwVolumeSerialNumber == two.dwVolumeSerialNumber &&
           one.nFileIndexHigh == two.nFileIndexHigh && one.nFileIndexLow == two.nFileIndexLow;
}

std::string CopyTitleFile(const std::string& source, const std::string& targetFolder,
                          const std::string& baseName)
{
    if (FileSizeOf(source) < 0)
        return std::string();
    for (int number = 1; number <= kMaxCandidates; ++number) {
        const std::string target = Candidate(targetFolder, baseName, number);
        if (target.size() > kMaxTrackPath)
            return std::string();
        if (PathExists(target)) {
            if (SameFileContents(source, target))
                return target;
            continue;
        }
        return CopyWhole(source, target) ? target : std::string();
    }
    return std::string();
}
