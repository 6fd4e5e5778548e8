// The Library page's work with files and windows of its own: moving the
// selected tracks' files, files dropped from the shell, exporting a
// playlist, the tree's context menu and the Add Tracks window.
#include "pages/library/LibraryPage.h"

#include "pages/addtracks/AddTracksWindow.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTree.h"

#include "mainwnd/DrawHelpers.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"

#include "app/App.h"
#include "common/ResourceStrings.h"
#include "library/db/MusicDatabase.h"
#include "library/export/PlaylistPackage.h"
#include "library/import/ImportContext.h"
#include "resources/mainwnd/MainWndIds.h"
#include "resources/pages/LibraryIds.h"

#include <commdlg.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr char kMoveTitle[] = "Select destination folder for files";
constexpr char kMovedText[] = "%d file(s) successfully moved";
constexpr char kMovedTitle[] = "Success";
// The ull suffix makes this a 64-bit product; with plain ints, 4 * 1024 * 1024 * 1024 would
// overflow.
constexpr std::uint64_t kEnoughSpace = 4ull * 1024 * 1024 * 1024;
constexpr int kFileLength = 512;
// DragQueryFile's index that asks for the number of files dropped.
constexpr UINT kDropFileCount = 0xFFFFFFFF;
constexpr char kWarningTitle[] = "Warning";
constexpr char kImportWarning[] =
    "Importing files while recording sometimes causes glitches in the track being recorded, "
    "especially on slower machines.  Continue import?";
constexpr char kGroupingsMenu[] = "Groupings";
constexpr char kPrefGrouping[] = "TrackGrouping";
constexpr int kAddTracksWidth = 426;
constexpr int kAddTracksHeight = 264;
// Pairs of description and pattern, each ended by a null. The literal's own terminator supplies
// the second null that closes the list.
constexpr char kExportFilter[] = "Vell Media Package File(*.VQP)\0*.VQP\0";
constexpr char kExportTitle[] = "Export Playlist to File ...";
constexpr char kExportExtension[] = "vqp";
// Bits of the edit target's command mask; the tree's context menu greys an edit command whose bit
// is missing.
constexpr DWORD kMaskCut = 0x01;
constexpr DWORD kMaskCopy = 0x02;
constexpr DWORD kMaskPaste = 0x04;
constexpr DWORD kMaskDelete = 0x08;

// Returns what follows the last backslash, slash or colon: "C:\Music\a.mp3" and "C:a.mp3" both
// give "a.mp3". A path that ends in a separator gives an empty name. The path must not be null.
std::string FileNameOf(const char* path)
{
    const char* name = path;
    for (const char* at = path; *at; ++at)
        if (*at == '\\' || *at == '/' || *at == ':')
            name = at + 1;
    return name;
}

} // namespace

// Works in two passes. The first collects the track ids and adds up the file sizes before the user
// picks a folder; the second moves the files and updates their records. It does nothing while a
// track plays.
void CLibraryPage::MoveFilesToFolder()
{
    CTrackList* list = m_trackList;
    if (!list || !g_app || (State() & kPlayerPlaying))
        return;
    std::vector<int> tracks;
    std::uint64_t needed = 0;
    for (int row = list->GetFirstSelected(); row >= 0; row = list->GetNextSelected(row)) {
        const int track = RowTrackId(*list, row);
        if (track < 0)
            continue;
        char file[kFileLength + 1] = {};
        m_database->GetTrackField(TRACKS_FILE, track, file, sizeof file);
        // A file that cannot be opened has no size to move; it is skipped below.
        const DWORD size = CApp::GetFileSize(file);
        // All bits set is the mark of a failed size query. Added as a number, it would raise the
        // total by almost 4 GB.
        if (size != static_cast<DWORD>(-1))
            needed += size;
        tracks.push_back(track);
    }
    if (tracks.empty())
        return;
    char initial[MAX_PATH] = {};
    g_app->GetDestAudioPath(initial, sizeof initial);
    char folder[MAX_PATH] = {};
    HWND owner = m_frame ? m_frame->GetWindowHandle() : GetWindowHandle();
    if (!g_app->BrowseForFolder(owner, kMoveTitle, folder, initial))
        return;
    const std::uint64_t free = g_app->GetFreeDiskSpace(folder);
    // Warns when both tests hold: with 2 GB free, 3 GB of files are refused and 1 GB goes ahead.
    if (free < kEnoughSpace && free < needed) {
        g_app->ShowDiskSpaceWarning(folder, needed, free);
        return;
    }
    const size_t length = std::strlen(folder);
    // A drive root such as "D:\" already ends in a backslash, while "D:\Music" needs one before
    // the file name.
    const char* separator = (length > 0 && folder[length - 1] != '\\') ? "\\" : "";
    int moved = 0;
    for (int track : tracks) {
        char file[kFileLength + 1] = {};
        // Read again from the database, because the first pass kept just the ids.
        m_database->GetTrackField(TRACKS_FILE, track, file, sizeof file);
        char target[MAX_PATH * 2] = {};
        std::snprintf(target, sizeof target, "%s%s%s", folder, separator, FileNameOf(file).c_str());
        // Skips a track without a file, a file that is already in the folder, and a failed move.
        // MoveFileA also fails when the target name is taken, so an existing file is not
        // overwritten. The record of a skipped track keeps its old path.
        if (!file[0] || lstrcmpiA(file, target) == 0 || !MoveFileA(file, target))
            continue;
        // Written after the move has succeeded, so the record does not point to a place the file
        // never reached.
        m_database->SetTrackField(TRACKS_FILE, track, target);
        ++moved;
    }
    if (moved > 0) {
        char text[sizeof kMovedText + 16];
        std::snprintf(text, sizeof text, kMovedText, moved);
        MessageBoxA(owner, text, kMovedTitle, MB_OK | MB_ICONINFORMATION);
    }
}

// Imports the dropped files into the library and, if they landed on a list of playlist entries,
// also pastes them there. Once the handle is known to be non-null, each way out calls DragFinish,
// which frees the memory of the drop.
void CLibraryPage::OnDropFiles(HDROP drop)
{
    if (!drop)
        return;
    CWaitCursor wait;
    CTrackList* list = m_trackList;
    POINT point = {};
    DragQueryPoint(drop, &point);
    const UINT count = DragQueryFileA(drop, kDropFileCount, nullptr, 0);
    if (count == 0 || !list) {
        DragFinish(drop);
        return;
    }
    HWND owner = m_frame ? m_frame->GetWindowHandle() : GetWindowHandle();
    if (State() & kPlayerRecording) {
        char text[512] = {};
        // The built-in text steps in when the resource string cannot be loaded, so the question is
        // not empty.
        if (!LoadResString(MakeResourceId(IDS_IMPORT_WHILE_RECORDING), text, sizeof text))
            std::snprintf(text, sizeof text, "%s", kImportWarning);
        if (MessageBoxA(owner, text, kWarningTitle, MB_YESNO | MB_ICONWARNING) != IDYES) {
            DragFinish(drop);
            return;
        }
    }
    CImportContext::ShowProgress(owner, static_cast<int>(count));
    std::vector<int> ids;
    {
        // The inner block ends the import context before the progress window is hidden and before
        // the list is touched.
        CImportContext import;
        for (UINT i = 0; i < count; ++i) {
            char path[MAX_PATH] = {};
            if (DragQueryFileA(drop, i, path, sizeof path) == 0)
                continue;
            // Set to -1 for each file, so an id from the file before cannot be taken for this
            // one's.
            int track = -1;
            int playlist = -1;
            import.ImportFile(path, &track, &playlist, false);
            // Only tracks go into a list of tracks: a playlist's id is no track's.
            if (track != -1)
                ids.push_back(track);
        }
    }
    CImportContext::HideProgress();
    list->SetFocus();
    const CVLxRect area = list->GetRectInParent();
    // The drop point and the list's rectangle are both in the page's client coordinates, so they
    // compare directly. Files dropped elsewhere on the page, or on another kind of list, are
    // imported but join no playlist.
    if (PtInRect(&area, point) && !ids.empty() && list->GetKind() == LIST_ENTRIES) {
        POINT screen = point;
        // UpdateDropMark is given screen coordinates, unlike the test above.
        ClientToScreen(GetWindowHandle(), &screen);
        const int insertion = list->UpdateDropMark(screen.x, screen.y);
        list->UpdateDropMark(-1, -1);
        // The shown list takes them, whichever control had the edit commands.
        list->GetEditTarget().PasteTrackIds(static_cast<int>(ids.size()), ids.data(),
                                            insertion >= 0 ? insertion - 1 : -1);
    }
    DragFinish(drop);
    ApplyState();
    UpdateNowPlaying();
}

// Selects the clicked node, builds a menu to suit its kind and then runs the choice. Commands that
// need the node or the grouping run here; the others are posted to the frame.
void CLibraryPage::ShowTreeContextMenu(HTREEITEM item, int x, int y)
{
    if (!m_tree || !item)
        return;
    CLibraryNode* node = m_tree->GetNode(item);
    if (!node)
        return;
    // Done before the menu is built, so the choices act on the node under the mouse and not on the
    // one selected before.
    m_tree->SelectNode(node, true);
    // Together with the WM_NULL posted after the menu closes, this makes Windows dismiss the menu
    // when the user clicks outside it.
    if (m_frame)
        ::SetForegroundWindow(m_frame->GetWindowHandle());
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    const bool isPlaylist = node->GetKind() == NODE_PLAYLIST;
    DWORD grouping = kDefaultGroupingMask;
    CApp::GetUserPrefDWORD(kPrefGrouping, kDefaultGroupingMask, &grouping);
    if (node->GetKind() == NODE_LIBRARY) {
        HMENU groupings = CreatePopupMenu();
        const UINT ids[] = {ID_GROUPING_ARTIST, ID_GROUPING_ALBUM, ID_GROUPING_GENRE};
        const char* names[] = {"Artist", "Album", "Genre"};
        // The position in the table is also the bit in the mask: Artist 0, Album 1, Genre 2. A
        // mask of 5 therefore ticks Artist and Genre. Keep both arrays in this order.
        for (int at = 0; at < static_cast<int>(std::size(ids)); ++at)
            AppendMenuA(groupings, MF_STRING | ((grouping >> at) & 1 ? MF_CHECKED : 0), ids[at],
                        names[at]);
        // The submenu now belongs to the menu, so the one DestroyMenu call below frees both.
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(groupings), kGroupingsMenu);
    } else {
        IEditTarget* target = m_frame ? m_frame->GetEditTarget() : nullptr;
        const DWORD mask = target ? target->GetCommandMask() : 0;
        const struct
        {
            UINT id;
            const char* text;
            DWORD bit;
        } edits[] = {{ID_EDIT_CUT, "Cu&t", kMaskCut},
                     {ID_EDIT_COPY, "&Copy", kMaskCopy},
                     {ID_EDIT_PASTE, "&Paste", kMaskPaste},
                     {ID_EDIT_DELETE, "&Delete", kMaskDelete}};
        for (const auto& edit : edits)
            AppendMenuA(menu, MF_STRING | ((mask & edit.bit) ? 0 : MF_GRAYED), edit.id, edit.text);
        AppendMenuA(menu, MF_STRING | (isPlaylist ? 0 : MF_GRAYED), ID_EDIT_RENAME, "&Rename");
    }
    AppendMenuA(menu, MF_STRING | (node->GetKind() == NODE_PLAYLISTS ? 0 : MF_GRAYED),
                ID_LIBRARY_NEW_PLAYLIST, "&New Playlist");
    AppendMenuA(menu, MF_STRING | (isPlaylist ? 0 : MF_GRAYED), ID_LIBRARY_EXPORT, "E&xport");
    AppendMenuA(menu, MF_STRING | (isPlaylist ? 0 : MF_GRAYED), ID_LIBRARY_ADD_TRACKS,
                "&Add Tracks");
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command; 0 means that
    // nothing was chosen.
    const UINT choice = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, 0, GetWindowHandle(), nullptr));
    DestroyMenu(menu);
    PostMessageA(m_tree->GetWindowHandle(), WM_NULL, 0, 0);
    switch (choice) {
    case 0:
        return;
    case ID_LIBRARY_NEW_PLAYLIST:
        NewPlaylist();
        return;
    case ID_LIBRARY_EXPORT:
        ExportPlaylist(node->GetId());
        return;
    case ID_GROUPING_ARTIST:
    case ID_GROUPING_ALBUM:
    case ID_GROUPING_GENRE:
        // Flips the one bit of the chosen grouping. With a mask of 5, choosing Genre gives 5 ^ 4 =
        // 1, which leaves Artist. The subtraction needs the three command ids to be consecutive,
        // in the order of the menu.
        CApp::SetUserPrefDWORD(kPrefGrouping, grouping ^ (1u << (choice - ID_GROUPING_ARTIST)));
        OnGroupingChanged();
        return;
    default:
        if (m_frame)
            m_frame->PostMsg(WM_COMMAND, choice, 0);
        return;
    }
}

// Proposes a file name made from the playlist's name, asks where to save and writes the package
// there. Cancelling the dialog ends it without a message.
void CLibraryPage::ExportPlaylist(int playlistId)
{
    char name[kNodeNameLength + 1] = {};
    m_database->GetPlaylistField(PLAYLIST_NAME, playlistId, name, sizeof name);
    // The name proposes a file name only: no folder or drive of it counts.
    char path[MAX_PATH] = {};
    std::snprintf(path, sizeof path, "%s", FileNameOf(name).c_str());
    // Replaces the other characters that Windows bars from file names; FileNameOf has already cut
    // at slashes and colons. "AC/DC: Live?" first becomes " Live?" and then " Live_".
    for (char* at = path; *at; ++at)
        if (std::strchr("*?\"<>|", *at))
            *at = '_';
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = m_frame ? m_frame->GetWindowHandle() : GetWindowHandle();
    dialog.lpstrFilter = kExportFilter;
    dialog.lpstrTitle = kExportTitle;
    // The same buffer holds the proposed name on the way in and the full chosen path on the way
    // out.
    dialog.lpstrFile = path;
    dialog.nMaxFile = sizeof path;
    dialog.lpstrDefExt = kExportExtension;
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetSaveFileNameA(&dialog))
        return;
    const HRESULT result = ExportPlaylistPackage(*m_database, playlistId, path);
    if (FAILED(result) && g_app)
        g_app->ReportError(result);
}

// Shows the Add Tracks window as if it were modal: the frame is disabled and a message loop of its
// own runs here until the window is done. It needs a playlist node selected in the tree, as that
// playlist receives the tracks.
void CLibraryPage::RunAddTracks()
{
    CLibraryNode* node = m_tree ? m_tree->GetNode() : nullptr;
    if (!m_frame || !node || node->GetKind() != NODE_PLAYLIST)
        return;
    CAddTracksWindow window;
    if (!window.Create(m_frame, 0, 0, kAddTracksWidth, kAddTracksHeight))
        return;
    window.EnableLayout(true);
    window.SetOwnerThread(GetCurrentThreadId());
    window.SetTargetPlaylist(node->GetId());
    window.LayoutControls();
    window.Show(SW_SHOW);
    m_frame->Enable(false);
    MSG message;
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; the comparison with 0 ends the loop on
    // both.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // A WM_CLOSE without a window is a message posted to the thread itself, and here it ends
        // the loop. A WM_CLOSE meant for a window is dispatched as usual.
        if (!message.hwnd && message.message == WM_CLOSE)
            break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // This loop has swallowed the WM_QUIT, so it is posted again with its exit code; otherwise the
    // program's main loop would not learn that it should end.
    if (message.message == WM_QUIT)
        PostQuitMessage(static_cast<int>(message.wParam));
    // Enabled before the window is destroyed. With the frame still disabled at that moment,
    // Windows would activate some other program's window instead.
    m_frame->Enable(true);
    m_frame->SetZOrderPosition(kZOrderForeground);
    window.Destroy();
}
