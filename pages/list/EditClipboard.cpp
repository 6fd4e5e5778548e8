/*
 * Looks for formats on the clipboard, stores blocks there, and exports playlists to files that a
 * drag can carry. Each clipboard function opens and closes the clipboard itself, so a caller must
 * not hold it open. ExportPlaylistForDrag joins the folder from DragFolder with the cleaned name
 * from PlaylistFileName.
 */
#include "pages/list/EditClipboard.h"

#include "pages/list/LibraryNode.h"

#include "app/App.h"
#include "library/db/MusicDatabase.h"
#include "library/export/PlaylistPackage.h"

#include <cstring>

namespace {

const char kErrorTitle[] = "Error";
const char kCannotEmptyText[] = "Couldn't empty clipboard";
const char kCannotSetText[] = "Couldn't set clipboard data";
const char kCannotCloseText[] = "Couldn't close clipboard";
const char kUnnamedFile[] = "Playlist";
const char kPackageExtension[] = ".vqp";
// The part of a playlist's name that its file name takes.
constexpr int kDragNameLength = 82;
constexpr char kReplacement = '_';
const char kForbidden[] = "\\/:*?\"<>|";

std::string g_dragFolder;

// The first folder that is not empty wins: the one set by SetPlaylistDragFolder, the app's temp
// audio path, then the Windows temp folder. A closing separator is added, since the file name is
// appended directly.
std::string DragFolder()
{
    std::string folder = g_dragFolder;
    if (folder.empty() && g_app) {
        char buffer[MAX_PATH] = {};
        g_app->GetTempAudioPath(buffer, sizeof buffer);
        folder = buffer;
    }
    if (folder.empty()) {
        char buffer[MAX_PATH] = {};
        GetTempPathA(sizeof buffer, buffer);
        folder = buffer;
    }
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder;
}

void FailClipboard(HWND window, const char* text)
{
    MessageBoxA(window, text, kErrorTitle, MB_OK | MB_ICONERROR);
    CloseClipboard();
}

} // namespace

bool ClipboardHasFormat(HWND window, UINT first, UINT second)
{
    if (!OpenClipboard(window))
        return false;
    bool found = false;
    // The enumeration ends with 0, so passing 0 as second asks for first alone.
    for (UINT format = EnumClipboardFormats(0); format && !found;
         format = EnumClipboardFormats(format))
        found = format == first || format == second;
    CloseClipboard();
    return found;
}

// Takes the block over in every case: it is freed on a failure up to SetClipboardData and belongs
// to the system after that, which is why a failed close does not free it.
bool PutOnClipboard(HWND window, UINT format, HGLOBAL block)
{
    if (!OpenClipboard(window)) {
        GlobalFree(block);
        return false;
    }
    if (!EmptyClipboard()) {
        GlobalFree(block);
        FailClipboard(window, kCannotEmptyText);
        return false;
    }
    if (!SetClipboardData(format, block)) {
        GlobalFree(block);
        FailClipboard(window, kCannotSetText);
        return false;
    }
    if (!CloseClipboard()) {
        FailClipboard(window, kCannotCloseText);
        return false;
    }
    return true;
}

// Rock/Pop: Live... becomes Rock_Pop_ Live, and a name of dots alone becomes Playlist.
std::string PlaylistFileName(const char* name)
{
    std::string file;
    for (const char* at = name ? name : ""; *at; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        const bool bad = byte < 0x20 || std::strchr(kForbidden, *at) != nullptr;
        file += bad ? kReplacement : *at;
    }
    // Windows drops trailing dots and blanks, and a name of only those is none.
    while (!file.empty() && (file.back() == '.' || file.back() == ' '))
        file.pop_back();
    if (file.empty())
        file = kUnnamedFile;
    return file;
}

std::string ExportPlaylistForDrag(int playlist, std::set<std::string>* taken)
{
    CMusicDatabase& db = CLibraryNode::Database();
    char name[kDragNameLength + 1] = {};
    if (!db.GetPlaylistField(PLAYLIST_NAME, playlist, name, sizeof name))
        return std::string();
    const std::string folder = DragFolder();
    // The result is not checked, as the call also fails for a folder that exists already.
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string base = folder + PlaylistFileName(name);
    std::string path = base + kPackageExtension;
    // Numbering starts at 2 and looks at the set, not at the disk: a second Mix becomes Mix
    // (2).vqp. Without a set the plain name is used.
    for (int copy = 2; taken && taken->count(path); ++copy)
        path = base + " (" + std::to_string(copy) + ")" + kPackageExtension;
    if (FAILED(ExportPlaylistPackage(db, playlist, path.c_str())))
        return std::string();
    // Recorded only after the export worked, so a failed one leaves its name free.
    if (taken)
        taken->insert(path);
    return path;
}

void SetPlaylistDragFolder(const char* folder)
{
    g_dragFolder = folder ? folder : "";
}
