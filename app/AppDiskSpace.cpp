// Free space at the recording destination, and the warning when it is short.
#include "app/App.h"

#include "common/BoundedCopy.h"
#include "common/PlatformInfo.h"
#include "resources/app/AppIds.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr WORD kFirstBuildWithFreeSpaceEx = 1001;
constexpr uint64_t kAssumedUncFreeBytes = 681574400; // 650 MB
constexpr double kBytesPerMegabyte = 1048576.0;
constexpr int kMegabyteShift = 20;

using GetDiskFreeSpaceExFunction = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER,
                                                 PULARGE_INTEGER);

// Lives on the stack of ShowDiskSpaceWarning; the dialog may point to it because DialogBoxParamA
// returns only after the dialog has ended.
struct DiskSpaceRecord
{
    char location[MAX_PATH];
    uint64_t needed;
    uint64_t available;
};

// "\\server\share\" for a UNC path, "C:\" for any other.
std::string RootOf(const char* path)
{
    if (path[0] == '\\') {
        char server[MAX_PATH] = {};
        char share[MAX_PATH] = {};
        SplitUncPath(path, server, share, nullptr, nullptr, nullptr);
        // The share part brings its own leading backslash: "\\srv" and "\music" give
        // "\\srv\music\". The disk functions want the closing backslash on a share.
        return std::string(server) + share + "\\";
    }
    // The first character is taken as the drive letter, so the path has to begin with one.
    return std::string(1, path[0]) + ":\\";
}

uint64_t FreeSpaceOld(const std::string& root)
{
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD clusters = 0;
    if (!GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                           &clusters))
        return 0;
    // Widening the first factor makes the whole product 64-bit: 2,000,000 clusters of 8 sectors of
    // 512 bytes are 8,192,000,000 bytes, more than a DWORD holds.
    return static_cast<uint64_t>(freeClusters) * sectorsPerCluster * bytesPerSector;
}

uint64_t FreeSpaceEx(const std::string& root)
{
    HMODULE kernel = LoadLibraryA("kernel32.dll");
    if (!kernel)
        return 0;
    // Looked up at run time, so the program still loads on a system whose kernel32 lacks this
    // export.
    auto function = reinterpret_cast<GetDiskFreeSpaceExFunction>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "GetDiskFreeSpaceExA")));
    uint64_t result = 0;
    ULARGE_INTEGER available = {};
    ULARGE_INTEGER total = {};
    ULARGE_INTEGER free = {};
    // The older call steps in only when the export is missing; if the function is there but fails,
    // the result stays 0. The figure used is the space available to the calling user, which a
    // quota can make smaller than the total free space.
    if (function && function(root.c_str(), &available, &total, &free))
        result = available.QuadPart;
    else if (!function)
        result = FreeSpaceOld(root);
    FreeLibrary(kernel);
    return result;
}

void SetMegabytes(HWND dialog, int id, uint64_t bytes)
{
    char text[64] = {};
    // One decimal is shown: 681574400 bytes divided by 1048576 reads "650.0MB".
    std::snprintf(text, sizeof text, "%.1fMB", static_cast<double>(bytes) / kBytesPerMegabyte);
    SetDlgItemTextA(dialog, id, text);
}

INT_PTR CALLBACK DiskSpaceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const auto* record = reinterpret_cast<const DiskSpaceRecord*>(lParam);
        HWND owner = GetWindow(dialog, GW_OWNER);
        RECT area = {};
        // The dialog is centred over its owner, or over the desktop's work area when it has none.
        // For an area 1024 wide starting at 0 and a dialog 300 wide, the left edge is (1024 - 300)
        // / 2 = 362.
        if (owner)
            GetWindowRect(owner, &area);
        else
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        RECT own = {};
        GetWindowRect(dialog, &own);
        SetWindowPos(dialog, nullptr,
                     area.left + ((area.right - area.left) - (own.right - own.left)) / 2,
                     area.top + ((area.bottom - area.top) - (own.bottom - own.top)) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetDlgItemTextA(dialog, IDC_DISK_LOCATION, record->location);
        SetMegabytes(dialog, IDC_DISK_NEEDED, record->needed);
        SetMegabytes(dialog, IDC_DISK_AVAILABLE, record->available);
        return TRUE;
    }
    // Escape and the close box arrive as IDCANCEL, so they end the dialog just as the button does.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

} // namespace

void SplitUncPath(const char* path, char* server, char* share, char* directory, char* name,
                  char* extension)
{
    // Clearing the outputs first lets each early return below leave the missing parts as empty
    // strings.
    for (char* part : {server, share, directory, name, extension}) {
        if (part)
            part[0] = '\0';
    }
    if (!path || path[0] != '\\' || path[1] != '\\')
        return;
    const char* serverEnd = std::strchr(path + 2, '\\');
    if (!serverEnd)
        serverEnd = path + std::strlen(path);
    // For "\\srv\music\cd\a.mp3" serverEnd stands on the backslash after "srv", so the server is
    // "\\srv". The share then starts at that same backslash and becomes "\music", and the rest
    // splits into "\cd\", "a" and ".mp3".
    if (server)
        CopyTextCut(server, MAX_PATH, path, static_cast<size_t>(serverEnd - path));
    if (!*serverEnd)
        return;
    const char* shareEnd = std::strchr(serverEnd + 1, '\\');
    if (!shareEnd)
        shareEnd = serverEnd + std::strlen(serverEnd);
    if (share)
        CopyTextCut(share, MAX_PATH, serverEnd, static_cast<size_t>(shareEnd - serverEnd));
    if (!*shareEnd)
        return;
    char drive[_MAX_DRIVE] = {};
    char dir[_MAX_DIR] = {};
    char file[_MAX_FNAME] = {};
    char ext[_MAX_EXT] = {};
    _splitpath(shareEnd, drive, dir, file, ext);
    if (directory)
        CopyTextCut(directory, MAX_PATH, dir);
    if (name)
        CopyTextCut(name, MAX_PATH, file);
    if (extension)
        CopyTextCut(extension, MAX_PATH, ext);
}

uint64_t CApp::GetFreeDiskSpace(const char* path)
{
    char destination[MAX_PATH] = {};
    // An empty path means the recording destination; if that is empty too, the answer is 0 bytes.
    if (!path || !*path) {
        GetDestAudioPath(destination, sizeof destination);
        path = destination;
    }
    if (!*path)
        return 0;
    const std::string root = RootOf(path);
    PlatformInfo platform = {};
    const LONG code = GetPlatformInfo(&platform);
    const bool windows95Family = code == kPlatformWin95 || code == kPlatformWin98;
    // Only a Windows 95 or 98 build below 1001 takes the older route; other systems go through
    // FreeSpaceEx, which has its own fallback.
    if (windows95Family && platform.build < kFirstBuildWithFreeSpaceEx) {
        // The share is not asked here: the caller gets a fixed amount, which says nothing about
        // the real space.
        if (path[0] == '\\')
            return kAssumedUncFreeBytes;
        return FreeSpaceOld(root);
    }
    return FreeSpaceEx(root);
}

DWORD CApp::GetFreeDiskSpaceMB(const char* path)
{
    // Shifting by 20 bits divides by 1048576 and rounds down, so anything under one megabyte
    // becomes 0.
    return static_cast<DWORD>(GetFreeDiskSpace(path) >> kMegabyteShift);
}

int CApp::ShowDiskSpaceWarning(const char* path, uint64_t needed, uint64_t available)
{
    char destination[MAX_PATH] = {};
    if (!path || !*path) {
        GetDestAudioPath(destination, sizeof destination);
        path = destination;
    }
    DiskSpaceRecord record = {};
    if (path[0] == '\\') {
        char server[MAX_PATH] = {};
        char share[MAX_PATH] = {};
        SplitUncPath(path, server, share, nullptr, nullptr, nullptr);
        CopyTextCut(record.location, sizeof record.location, (std::string(server) + share).c_str());
    } else if (path[0]) {
        // The record starts zeroed, which supplies the terminator after "C:". With no destination
        // at all the location stays empty.
        record.location[0] = path[0];
        record.location[1] = ':';
    }
    record.needed = needed;
    record.available = available;
    DialogBoxParamA(GetResourceModule(), MAKEINTRESOURCEA(IDD_DISK_SPACE), m_mainWindow,
                    DiskSpaceDialogProc, reinterpret_cast<LPARAM>(&record));
    return 0;
}
