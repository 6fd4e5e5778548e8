#include "library/search/FileSearch.h"

#include "common/BoundedCopy.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>

namespace {

constexpr char kDriveLetters[] = "abcdefghijklmnopqrstuvwxyz";
constexpr int kDriveLetterCount = sizeof kDriveLetters - 1;
// "C:\": a drive's root.
constexpr std::size_t kDriveRootLength = 3;

// Waits for the thread, serving the messages that other threads send to
// this one: a search callback may send to a window of this thread.
bool WaitServingSentMessages(HANDLE thread, DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    for (;;) {
        DWORD left = INFINITE;
        if (milliseconds != INFINITE) {
            const DWORD elapsed = GetTickCount() - start;
            left = elapsed >= milliseconds ? 0 : milliseconds - elapsed;
        }
        const DWORD result = MsgWaitForMultipleObjects(1, &thread, FALSE, left, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0)
            return true;
        if (result != WAIT_OBJECT_0 + 1)
            return false;
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

bool IsDots(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

bool IsFolder(const WIN32_FIND_DATAA& entry)
{
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool VolumeReadable(const std::string& path)
{
    char volume[MAX_PATH] = {};
    if (!GetVolumePathNameA(path.c_str(), volume, sizeof volume))
        CopyTextCut(volume, sizeof volume, path.c_str(), std::min(path.size(), kDriveRootLength));
    return GetVolumeInformationA(volume, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0) !=
           FALSE;
}

std::string UpperCased(const char* text)
{
    std::string upper = text ? text : "";
    if (!upper.empty())
        CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}

class CFind
{
public:
    explicit CFind(const std::string& pattern) : m_handle(FindFirstFileA(pattern.c_str(), &m_entry))
    {}
    ~CFind()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            FindClose(m_handle);
    }
    CFind(const CFind&) = delete;
    CFind& operator=(const CFind&) = delete;
    bool Ok() const { return m_handle != INVALID_HANDLE_VALUE; }
    const WIN32_FIND_DATAA& Entry() const { return m_entry; }
    bool Next() { return FindNextFileA(m_handle, &m_entry) != FALSE; }

private:
    WIN32_FIND_DATAA m_entry = {};
    HANDLE m_handle;
};

} // namespace

// The folders met so far by their file-system identity, so that a link
// (or a mount) leading back up the tree is not followed in circles.
class CFileSearch::CVisited
{
public:
    // False when the folder was met before.
    bool Enter(const std::string& folder)
    {
        HANDLE handle =
            CreateFileA(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return true; // listing it will tell
        BY_HANDLE_FILE_INFORMATION info = {};
        const bool known = GetFileInformationByHandle(handle, &info) != FALSE;
        CloseHandle(handle);
        if (!known || (info.nFileIndexHigh == 0 && info.nFileIndexLow == 0))
            return true;
        return m_seen.emplace(info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow)
            .second;
    }

private:
    std::set<std::tuple<DWORD, DWORD, DWORD>> m_seen;
};

CFileSearch::CFileSearch() = default;

CFileSearch::~CFileSearch()
{
    m_cancel = true;
    WaitForThread(INFINITE);
}

bool CFileSearch::IsRunning() const
{
    return m_thread && WaitForSingleObject(m_thread.get(), 0) == WAIT_TIMEOUT;
}

void CFileSearch::WaitForThread(DWORD milliseconds)
{
    if (m_thread && WaitServingSentMessages(m_thread.get(), milliseconds))
        m_thread.reset();
}

bool CFileSearch::StopAndWait(bool cancel)
{
    m_cancel = cancel;
    if (GetCurrentThreadId() == m_threadId)
        return false; // a thread cannot wait for itself
    WaitForThread(kStopWaitMs);
    return !m_thread;
}

bool CFileSearch::Launch(bool allDrives, const char* pattern, FileSearchCallback callback,
                         void* user)
{
    // One search at a time: the one before ends first.
    WaitForThread(INFINITE);
    if (pattern)
        CopyTextCut(m_pattern, sizeof m_pattern, pattern);
    if (callback)
        m_callback = callback;
    m_user = user;
    m_allDrives = allDrives;
    m_cancel = false;
    DWORD id = 0;
    m_thread.reset(CreateThread(nullptr, 0, &CFileSearch::ThreadMain, this, CREATE_SUSPENDED, &id));
    if (!m_thread)
        return false;
    m_threadId = id;
    ResumeThread(m_thread.get());
    return true;
}

bool CFileSearch::Start(const char* root, const char* pattern, FileSearchCallback callback,
                        void* user)
{
    if (IsRunning())
        WaitForThread(INFINITE);
    if (root)
        CopyTextCut(m_root, sizeof m_root, root);
    return Launch(false, pattern, callback, user);
}

bool CFileSearch::StartAllDrives(const char* pattern, FileSearchCallback callback, void* user)
{
    return Launch(true, pattern, callback, user);
}

DWORD WINAPI CFileSearch::ThreadMain(void* self)
{
    auto* search = static_cast<CFileSearch*>(self);
    try {
        if (search->m_allDrives)
            search->SearchAllDrives();
        else
            search->SearchRoot();
    } catch (...) {
        // Nothing leaves the thread; the end call below still comes.
        search->Found(nullptr, nullptr);
    }
    return 0;
}

void CFileSearch::Found(const WIN32_FIND_DATAA* entry, const char* folder)
{
    if (m_callback)
        m_callback(entry, folder, m_user);
}

void CFileSearch::SearchRoot()
{
    const std::string root = UpperCased(m_root);
    if (!root.empty() && VolumeReadable(root)) {
        CVisited visited;
        visited.Enter(root);
        SearchFolder(root, std::string(), visited);
    }
    Found(nullptr, nullptr);
}

void CFileSearch::SearchAllDrives()
{
    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < kDriveLetterCount; ++letter) {
        if (!(drives & (1u << letter)))
            continue;
        if (m_cancel)
            break;
        const std::string root =
            UpperCased((std::string(1, kDriveLetters[letter]) + ":\\").c_str());
        if (GetDriveTypeA(root.c_str()) != DRIVE_FIXED || !VolumeReadable(root))
            continue;
        CVisited visited;
        visited.Enter(root);
        if (!SearchFolder(root, std::string(), visited))
            break;
    }
    Found(nullptr, nullptr);
}

bool CFileSearch::SearchFolder(const std::string& root, const std::string& relative,
                               CVisited& visited)
{
    if (m_cancel)
        return false;
    const std::string folder = relative.empty() ? root : root + relative + "\\";
    if (folder.size() + std::strlen(m_pattern) < MAX_PATH) {
        for (CFind find(folder + m_pattern); find.Ok();) {
            if (!IsFolder(find.Entry())) {
                if (m_cancel)
                    return false;
                Found(&find.Entry(), folder.c_str());
            }
            if (!find.Next())
                break;
        }
    }
    const bool top = relative.empty();
    for (CFind find(folder + "*"); find.Ok();) {
        const WIN32_FIND_DATAA entry = find.Entry();
        if (IsFolder(entry) && !IsDots(entry.cFileName)) {
            if (m_cancel)
                return false;
            if (top)
                Found(&entry, folder.c_str());
            const std::string below =
                relative.empty() ? std::string(entry.cFileName) : relative + "\\" + entry.cFileName;
            // Links are followed like folders; a folder met before (through
            // a link back up) is not searched again.
            if (root.size() + below.size() + 2 < MAX_PATH && visited.Enter(root + below) &&
                !SearchFolder(root, below, visited))
                return false;
        }
        if (!find.Next())
            break;
    }
    return !m_cancel;
}

int CFileSearch::CountSubfolders(const char* path)
{
    if (!path || !*path)
        return 0;
    std::string pattern = path;
    if (pattern.back() != '\\')
        pattern += '\\';
    pattern += '*';
    int count = 0;
    for (CFind find(pattern); find.Ok();) {
        if (IsFolder(find.Entry()) && !IsDots(find.Entry().cFileName))
            ++count;
        if (!find.Next())
            break;
    }
    return count;
}

int CFileSearch::CountFolders(const char* root)
{
    if (!root || GetDriveTypeA(root) != DRIVE_FIXED ||
        !GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0))
        return 0;
    return CountSubfolders(root);
}

int CFileSearch::CountFoldersAllDrives()
{
    const DWORD drives = GetLogicalDrives();
    int total = 0;
    for (int letter = 0; letter < kDriveLetterCount; ++letter) {
        if (drives & (1u << letter))
            total += CountFolders((std::string(1, kDriveLetters[letter]) + ":\\").c_str());
    }
    return total;
}
