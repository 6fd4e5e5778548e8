// Files, folders and the choosers that the windows share.
#include "app/App.h"

#include "app/ErrorReporter.h"
#include "common/BoundedCopy.h"
#include "engine/cdinfo/CDInfoClient.h"

#include <shlobj.h>
#include <commdlg.h>
#include <cderr.h>

#include <cstring>
#include <string>

namespace {

constexpr DWORD kFileNameBufferSize = 4096;
constexpr DWORD kHundredKilobytes = 102400;
constexpr HRESULT kErrTooManyFiles = static_cast<HRESULT>(0x800404D2L);
constexpr char kOpenTitle[] = "Open a File";
// Pairs of description and pattern, ended by an empty entry.
constexpr char kAllFilesFilter[] = "All files(*.*)\0*.*\0";
constexpr char kMediaFilter[] = "All Media Files(*.vq,*.xu,*.mp3;*.vqx;*.vqj)\0"
                                "*.vq;*.xu;*.mp3;*.vqx;*.vqj\0";

int CALLBACK BrowseForFolderCallback(HWND window, UINT message, LPARAM lParam, LPARAM data)
{
    if (message == BFFM_INITIALIZED && data) {
        std::string initial = reinterpret_cast<const char*>(data);
        if (initial.size() > 3 && initial.back() == '\\')
            initial.pop_back();
        SendMessageA(window, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(initial.c_str()));
    } else if (message == BFFM_SELCHANGED) {
        char path[MAX_PATH] = {};
        if (SHGetPathFromIDListA(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path))
            SendMessageA(window, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
    }
    return 0;
}

} // namespace

bool CApp::IsDirectory(const char* path)
{
    if (!path || !*path)
        return false;
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CApp::FileExists(const char* path)
{
    if (!path || !*path)
        return false;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

DWORD CApp::GetFileSize(const char* path)
{
    if (!path)
        return static_cast<DWORD>(-1);
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return static_cast<DWORD>(-1);
    const DWORD size = ::GetFileSize(file, nullptr);
    CloseHandle(file);
    return size;
}

bool CApp::IsFileSizeAtLeast100KB(const WIN32_FIND_DATAA& data)
{
    return data.nFileSizeHigh != 0 || data.nFileSizeLow >= kHundredKilobytes;
}

int CApp::BrowseForFolder(HWND owner, const char* title, char* path, const char* initial)
{
    if (!path)
        return 0;
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.lpszTitle = title;
    info.ulFlags = BIF_STATUSTEXT | BIF_RETURNONLYFSDIRS;
    info.lpfn = BrowseForFolderCallback;
    info.lParam = reinterpret_cast<LPARAM>(initial);
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderA(&info);
    if (!chosen)
        return 0;
    char folder[MAX_PATH] = {};
    const bool ok = SHGetPathFromIDListA(chosen, folder) && folder[0];
    CoTaskMemFree(chosen);
    if (!ok)
        return 0;
    const size_t length = std::strlen(folder);
    if (folder[length - 1] != '\\' && length + 1 < sizeof folder)
        folder[length] = '\\';
    CopyTextCut(path, MAX_PATH, folder);
    return 1;
}

int CApp::ChooseFile(HWND owner, char* path, size_t size, const char* filter,
                     const char* initialFolder)
{
    std::string chosen(kFileNameBufferSize, '\0');
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter ? filter : kAllFilesFilter;
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = kFileNameBufferSize;
    dialog.lpstrInitialDir = initialFolder;
    dialog.lpstrTitle = kOpenTitle;
    dialog.Flags = OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
    if (GetOpenFileNameA(&dialog)) {
        CopyTextCut(path, size, chosen.c_str());
        return 1;
    }
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
        ReportError(kErrTooManyFiles);
    return 0;
}

const char* CApp::GetMediaFileFilter()
{
    return kMediaFilter;
}

void CApp::SetMainWindowHandle(HWND window)
{
    m_mainWindow = window;
    std::lock_guard<std::mutex> lock(m_reporterLock);
    if (m_errorReporter) {
        VLxWindow owner{};
        owner.handle = window;
        m_errorReporter->SetOwnerWindow(&owner);
    }
}

HINSTANCE CApp::GetResourceModule() const
{
    return m_instance ? m_instance : GetModuleHandleA(nullptr);
}

bool CApp::RunCdInfoEngineCommand()
{
    CCDInfoClient* client = GetCdInfoClient();
    if (!client)
        return false;
    client->SetParentWindow(m_mainWindow);
    return client->RunEngineAction();
}
