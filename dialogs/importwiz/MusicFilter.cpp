/*
 * Decides which files of the search are worth importing and collects their paths in the shared
 * scan state. The search thread calls in for each entry: folders move the progress bar, files go
 * through a test of their folder and then of their name, size and content. A call without a folder
 * marks the end of the search and is passed to the dialog as IDOK. Messages to the dialog are
 * posted, and found paths go through the scan state's lock.
 */
#include "dialogs/importwiz/MusicFilter.h"

#include "app/App.h"
#include "dialogs/importwiz/ScanState.h"
#include "resources/dialogs/WizardIds.h"

#include <commctrl.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr char kRecycled[] = "\\RECYCLED\\";
constexpr char kRecycler[] = "\\RECYCLER\\";
constexpr char kRootTemp[] = "\\temp\\";
// After the drive letter and its colon.
constexpr size_t kDrivePrefix = 2;
constexpr DWORD kVideoProbeBytes = 512;
constexpr char kVideoMark[] = "-vellvideo";
constexpr char kVideoCheckedExtension[] = "vq";

constexpr const char* kScanExtensions[] = {"mp3", "vq", "pls", "m3u", "vqx", "vqp", "xu", "vqj"};
constexpr const char* kPlaylistExtensions[] = {"m3u", "pls", "vqp"};

// The folders of the environment, each with its trailing backslash; empty
// when the variable is not set, and then no folder matches it.
struct ScanPrefixes
{
    std::string temp;
    std::string internetCache;
    std::string systemTemp;
};

std::string WithBackslash(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

// A variable that is unset or too long for the buffer gives an empty string; for the latter the
// call returns the size needed, which fails the second test.
std::string Environment(const char* name)
{
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return (length > 0 && length < sizeof value) ? value : "";
}

// Made by the first call (static initialisation is thread-safe).
const ScanPrefixes& GetPrefixes()
{
    // The environment is read once for the life of the program, so later changes to it have no
    // effect here.
    static const ScanPrefixes prefixes = [] {
        ScanPrefixes made;
        made.temp = WithBackslash(Environment("TEMP"));
        const std::string profile = Environment("USERPROFILE");
        // Without this test an unset profile would leave the bare "\Temporary Internet Files\" as
        // a prefix.
        if (!profile.empty())
            made.internetCache = profile + "\\Temporary Internet Files\\";
        char system[MAX_PATH] = {};
        const UINT length = GetSystemDirectoryA(system, sizeof system);
        if (length > 0 && length < sizeof system)
            made.systemTemp = WithBackslash(system) + "temp\\";
        return made;
    }();
    return prefixes;
}

// An empty prefix matches nothing. Otherwise an unset variable would make every folder a skipped
// one. The length is tested first because a view need not end with a null.
bool BeginsWith(std::string_view text, std::string_view prefix)
{
    return !prefix.empty() && text.size() >= prefix.size() &&
           _strnicmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// Only the text is raised to upper case, so part must be given in upper case.
bool ContainsUpper(std::string_view text, std::string_view part)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find(part) != std::string::npos;
}

// "Song.Live.MP3" gives "mp3". A name without a dot gives an empty string, which is in neither
// list of extensions.
std::string LowerExtension(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    std::string extension = dot ? dot + 1 : "";
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

template <size_t N> bool IsOneOf(const std::string& extension, const char* const (&list)[N])
{
    for (const char* entry : list) {
        if (extension == entry)
            return true;
    }
    return false;
}

// Whether the file's first bytes hold the mark of a video clip.
bool IsVideoClip(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char bytes[kVideoProbeBytes] = {};
    DWORD read = 0;
    const BOOL ok = ReadFile(file, bytes, sizeof bytes, &read, nullptr);
    CloseHandle(file);
    if (!ok)
        return false;
    // The view is given its length, so zero bytes in the file do not end the search early.
    return std::string_view(bytes, read).find(kVideoMark) != std::string_view::npos;
}

} // namespace

// The folder needs its drive and its trailing backslash: "C:\temp\" is skipped, while
// "C:\temperature\" is not, because the prefixes end with a backslash too.
bool IsSkippedScanFolder(const char* folder, const std::string& tempAudio)
{
    const std::string_view path(folder);
    const ScanPrefixes& prefixes = GetPrefixes();
    // "\RECYCLED\" is looked for at any depth, unlike "\RECYCLER\", which must follow the drive
    // directly. The shortest path that can hold it is "C:\RECYCLED\", 10 + 2 = 12 characters.
    if (path.size() >= std::strlen(kRecycled) + kDrivePrefix && ContainsUpper(path, kRecycled))
        return true;
    const std::string_view afterDrive =
        path.size() > kDrivePrefix ? path.substr(kDrivePrefix) : std::string_view();
    return BeginsWith(afterDrive, kRecycler) || BeginsWith(path, prefixes.temp) ||
           BeginsWith(path, prefixes.internetCache) || BeginsWith(path, prefixes.systemTemp) ||
           BeginsWith(afterDrive, kRootTemp) || BeginsWith(path, tempAudio);
}

// The tests run from cheap to costly, so a file is opened only once its name and size have passed.
// Playlists leave before the size test, which small text files would fail.
bool IsScanFileKept(const char* folder, const WIN32_FIND_DATAA& entry)
{
    const std::string extension = LowerExtension(entry.cFileName);
    if (!IsOneOf(extension, kScanExtensions))
        return false;
    if (IsOneOf(extension, kPlaylistExtensions))
        return true;
    if (!CApp::IsFileSizeAtLeast100KB(entry))
        return false;
    if (extension == kVideoCheckedExtension)
        return !IsVideoClip(std::string(folder) + entry.cFileName);
    return true;
}

void IsMusicFileToImport(const WIN32_FIND_DATAA* entry, const char* folder, void* dialog)
{
    HWND window = static_cast<HWND>(dialog);
    if (!folder) {
        // EndScan waits for the search thread. A sent message would hold that thread inside this
        // call while the dialog waited for it to end.
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        return;
    }
    if (!entry)
        return;
    // Any entry with the directory bit is a folder, whatever else it is.
    if (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // Posted, so that the search never waits for the dialog's thread.
        if (window)
            PostMessageA(GetDlgItem(window, IDC_SCAN_PROGRESS), PBM_STEPIT, 0, 0);
        return;
    }
    CScanState& state = GetScanState();
    // tempAudio is read without a lock; StartScan writes it before it starts the search.
    if (IsSkippedScanFolder(folder, state.tempAudio) || !IsScanFileKept(folder, *entry))
        return;
    char path[MAX_PATH] = {};
    const int length = std::snprintf(path, sizeof path, "%s%s", folder, entry->cFileName);
    // snprintf returns the length that the whole path would have. A path of 259 characters still
    // fits with its null, and a longer one is left out rather than stored cut.
    if (length > 0 && static_cast<size_t>(length) < sizeof path)
        state.AddFound(path);
}
