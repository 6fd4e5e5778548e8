// The Library page's edit commands, renaming, new playlists, moving rows and
// the in-place edits of list cells with the lock on the playing group.
#include "pages/library/LibraryPage.h"

#include "pages/library/LibraryColumns.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTree.h"

#include "mainwnd/DrawHelpers.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"

#include "app/App.h"
#include "kits/toolkit/VLGui.h"
#include "library/db/MusicDatabase.h"
#include "resources/pages/LibraryIds.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr HRESULT kErrDeletePlaying = static_cast<HRESULT>(0x800404DAL);
// The bits of the mask that UpdateButtons takes.
constexpr DWORD kMaskCut = 0x01;
constexpr DWORD kMaskCopy = 0x02;
constexpr DWORD kMaskPaste = 0x04;
constexpr DWORD kMaskDelete = 0x08;
constexpr char kNewPlaylistName[] = "New Playlist";
constexpr char kNewPlaylistNumbered[] = "New Playlist(%d)";
// The plain name counts as the first, so numbering starts at 2.
constexpr int kFirstNumber = 2;
// The library keeps "no group" as an empty GROUP, which it reads as -1.
constexpr int kNoGroup = -1;
constexpr char kCreateErrorTitle[] = "Error Creating Playlist";
constexpr char kCreateExists[] = "Cannot create playlist: A playlist with the name you specified "
                                 "already exists.  Specify a different name.";
constexpr char kCreateEmpty[] = "A playlist name must have at least one character.";
constexpr char kRenameErrorTitle[] = "Error Renaming Playlist";
constexpr char kRenameExists[] = "Cannot rename playlist: A playlist with the name you specified "
                                 "already exists.  Specify a different name.";
constexpr char kEditLockTitle[] = "Error";
constexpr char kLockAlbum[] = "You are currently playing the group of tracks from this CD. To "
                              "edit the CD title, press stop.";
constexpr char kLockArtist[] = "You are currently playing the group of tracks by this artist. To "
                               "edit the artist name, press stop.";
constexpr char kLockGenre[] = "You are currently playing the group of tracks in this genre. To "
                              "edit the genre, press stop.";
// Upper bound for walking the playing group's trackFields, whatever its trackCount says.
constexpr int kGroupFields = 4;

} // namespace

// Tries names until the database finds no playlist that has one. With "New Playlist" and "New
// Playlist(2)" taken the answer is "New Playlist(3)"; if only the (2) has been deleted since, it
// is proposed again, as the lowest free number wins. The id found is not used.
std::string CLibraryPage::ProposePlaylistName(CMusicDatabase& database)
{
    std::string name = kNewPlaylistName;
    int id = -1;
    for (int number = kFirstNumber; database.FindPlaylistInGroup(kNoGroup, name.c_str(), &id);
         ++number) {
        // The 16 extra characters leave room for any int in place of the %d.
        char numbered[sizeof kNewPlaylistNumbered + 16];
        std::snprintf(numbered, sizeof numbered, kNewPlaylistNumbered, number);
        name = numbered;
    }
    return name;
}

// Compares addresses: the frame's edit target must be the very object inside the current list, not
// just one of the same type.
bool CLibraryPage::ListIsEditTarget() const
{
    return m_frame && m_trackList && m_frame->GetEditTarget() == &m_trackList->GetEditTarget();
}

bool CLibraryPage::TreeIsEditTarget() const
{
    return m_frame && m_tree && m_frame->GetEditTarget() == &m_tree->GetEditTarget();
}

// Tells whether the row with the play cursor is among the selected rows. False when nothing plays
// or no row has the cursor.
bool CLibraryPage::IsCursorRowSelectedWhilePlaying() const
{
    if (!(State() & kPlayerPlaying) || !m_trackList)
        return false;
    const int cursor = m_trackList->GetCursorRow(false);
    return cursor >= 0 && (m_trackList->GetRowFlags(cursor) & ROW_SELECTED);
}

// Sets all four buttons both ways: 0x0A enables Copy and Delete and disables Cut and Paste. The
// move, new playlist and add buttons are not touched.
void CLibraryPage::UpdateButtons(DWORD mask)
{
    m_cut.Enable((mask & kMaskCut) != 0);
    m_copy.Enable((mask & kMaskCopy) != 0);
    m_paste.Enable((mask & kMaskPaste) != 0);
    m_delete.Enable((mask & kMaskDelete) != 0);
}

// The focus decides what is renamed: the tree's node if the tree has it, else the focus row of the
// list. A list with an open cell edit counts as focused, because the focus may then be in the edit
// control. Lists of grouping values have no name to edit, so nothing happens there.
void CLibraryPage::Rename()
{
    CTrackList* list = m_trackList;
    if (!list || (!list->HasFocus() && !list->IsEditing())) {
        if (m_tree && m_tree->HasFocus())
            if (HTREEITEM item = m_tree->ItemOf(m_tree->GetNode()))
                m_tree->SendMsg(TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(item));
        return;
    }
    if (IsTrackKind(list->GetKind()))
        list->EditFocusCell(kTrackColumnName);
    else if (list->GetKind() == LIST_PLAYLISTS)
        list->EditFocusCell(kPlaylistColumnName);
}

void CLibraryPage::Cut()
{
    // The guard applies only when the cut would act on the list; with another edit target the
    // selected rows don't matter. A refused cut returns before the state and the focus are
    // touched.
    if (ListIsEditTarget() && IsCursorRowSelectedWhilePlaying()) {
        if (g_app)
            g_app->ReportError(kErrDeletePlaying);
        return;
    }
    if (m_frame)
        m_frame->EditCut();
    // Applies the unchanged player state again, so that what depends on the rows is brought up to
    // date after the cut.
    ApplyState();
    if (m_trackList)
        m_trackList->SetFocus();
}

void CLibraryPage::Copy()
{
    if (m_frame)
        m_frame->EditCopy();
    ApplyState();
    if (m_trackList)
        m_trackList->SetFocus();
}

void CLibraryPage::Paste()
{
    if (m_frame)
        m_frame->EditPaste();
    if (m_trackList)
        m_trackList->SetFocus();
}

void CLibraryPage::SelectAll(bool select)
{
    CTrackList* list = m_trackList;
    if (!list)
        return;
    // The flags are set in the rows' nodes and the list is drawn once, not
    // row by row: a list of the whole library has tens of thousands of rows.
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (CLibraryNode* node = list->GetRowNode(row)) {
            const DWORD flags = node->GetRowFlags();
            // Only the selection bit changes; the row's other flags are kept.
            node->SetRowFlags(select ? flags | ROW_SELECTED : flags & ~ROW_SELECTED);
        }
    }
    list->SetFocus();
    list->Invalidate(false);
    // The target stays the same; it is set again so that the frame gets a call after the selection
    // has changed.
    if (m_frame)
        m_frame->SetEditTarget(m_frame->GetEditTarget());
}

void CLibraryPage::MoveUp()
{
    CTrackList* list = m_trackList;
    if (!list)
        return;
    // Only the first selected row moves, even when several are selected. Row 0 and -1 for no
    // selection both stop at the next test. Row 3 goes after row 1 and so becomes row 2; row 1
    // goes after -1, to the top.
    const int row = list->GetFirstSelected();
    if (row <= 0)
        return;
    // The row goes after the row at the second index: two up is one up.
    list->MoveRow(row, row - 2);
    list->SetFocus();
    ApplyState();
    // Saved last, so that the stored order is the one after the move.
    list->SaveEntryOrder();
}

void CLibraryPage::MoveDown()
{
    CTrackList* list = m_trackList;
    if (!list)
        return;
    const int row = list->GetFirstSelected();
    // Stops for no selection and for the last row: with 5 rows, row 4 gives 5 >= 5.
    if (row < 0 || row + 1 >= list->GetItemCount())
        return;
    // Here one step is enough: row 3 goes after row 4 and takes its place.
    list->MoveRow(row, row + 1);
    list->SetFocus();
    ApplyState();
    list->SaveEntryOrder();
}

// Only playlists can be renamed in the tree; other nodes get a beep and false. The label editing
// mark set here is taken back by RenamePlaylist.
bool CLibraryPage::BeginLabelEdit(const NMTVDISPINFOA& info)
{
    const CLibraryNode* node = m_tree->GetNode(info.item.hItem);
    if (!node || node->GetKind() != NODE_PLAYLIST) {
        MessageBeep(MB_OK);
        return false;
    }
    m_tree->SetLabelEditing(true);
    return true;
}

bool CLibraryPage::RenamePlaylist(const NMTVDISPINFOA& info)
{
    // Cleared before any test, so that each way out, a cancelled edit included, ends the editing
    // state.
    m_tree->SetLabelEditing(false);
    CLibraryNode* node = m_tree->GetNode(info.item.hItem);
    if (!node || node->GetKind() != NODE_PLAYLIST) {
        MessageBeep(MB_OK);
        return false;
    }
    const char* text = info.item.pszText;
    if (!text)
        return false; // cancelled
    if (!text[0]) {
        MessageBeep(MB_OK);
        return false;
    }
    // An unchanged name needs no write. The comparison is exact, so a change of case alone goes on
    // as a rename.
    if (std::strcmp(text, node->GetName()) == 0)
        return false;
    int other = -1;
    // Finding the playlist itself is no clash; only another id blocks the name.
    if (m_database->FindPlaylistInGroup(kNoGroup, text, &other) && other != node->GetId()) {
        MessageBoxA(GetWindowHandle(), kRenameExists, kRenameErrorTitle, MB_OK | MB_ICONERROR);
        return false;
    }
    if (!m_database->SetPlaylistField(PLAYLIST_NAME, node->GetId(), text))
        return false;
    // The node takes the name only after the database has accepted it, so a failed write leaves
    // the tree with the old one.
    node->SetName(text);
    return true;
}

INT_PTR CALLBACK CLibraryPage::NewPlaylistDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                                     LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the page, and some messages arrive before that; hence
    // the test of page at IDOK.
    auto* page = reinterpret_cast<CLibraryPage*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        page = reinterpret_cast<CLibraryPage*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        const std::string name = ProposePlaylistName(*page->m_database);
        // The limit matches the buffer read at IDOK, which has one more byte for the terminator.
        SendDlgItemMessageA(dialog, IDC_NEW_PLAYLIST_NAME, EM_LIMITTEXT, kNewPlaylistNameLength, 0);
        SetDlgItemTextA(dialog, IDC_NEW_PLAYLIST_NAME, name.c_str());
        CenterWindow(dialog, nullptr);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && page) {
            char name[kNewPlaylistNameLength + 1] = {};
            GetDlgItemTextA(dialog, IDC_NEW_PLAYLIST_NAME, name, sizeof name);
            int id = -1;
            const char* problem = nullptr;
            if (!name[0])
                problem = kCreateEmpty;
            else if (page->m_database->FindPlaylistInGroup(kNoGroup, name, &id))
                problem = kCreateExists;
            // The dialog stays open with the typed name, and the focus returns to the field for
            // another try.
            if (problem) {
                MessageBoxA(dialog, problem, kCreateErrorTitle, MB_OK | MB_ICONERROR);
                ::SetFocus(GetDlgItem(dialog, IDC_NEW_PLAYLIST_NAME));
                return TRUE;
            }
            // The name must be in the page before the dialog's controls are gone, since
            // NewPlaylist reads it from there.
            page->SetNewPlaylistName(name);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void CLibraryPage::NewPlaylist()
{
    HWND owner = m_frame ? m_frame->GetWindowHandle() : GetWindowHandle();
    // Anything but IDOK ends here, both a cancel and the -1 of a dialog that could not be created.
    if (DialogBoxParamA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDD_NEW_PLAYLIST), owner,
                        &CLibraryPage::NewPlaylistDialogProc,
                        reinterpret_cast<LPARAM>(this)) != IDOK)
        return;
    // The playlists root is marked as having children before the playlist is added, as it may have
    // been empty until now.
    if (CLibraryNode* playlists = GetPlaylistsRoot())
        m_tree->SetHasChildren(playlists, true);
    m_database->AddPlaylist(m_newPlaylistName, true);
}

// Refuses edits of the fields by which the playing group is defined. If it plays by artist and
// album, both columns are locked while the genre stays editable. The row does not count: the lock
// holds for the whole column, also for tracks outside the group. Lists that don't show tracks are
// not restricted.
bool CLibraryPage::CanEditCell(int row, int column)
{
    (void)row;
    if (!m_frame || !m_trackList || !IsTrackKind(m_trackList->GetKind()))
        return true;
    // The column is passed on unshifted, which is right only for a list built with the cursor
    // column.
    const int field = TrackColumnField(column);
    const CPlayingGroup& group = m_frame->GetPlayingGroup();
    for (int level = 0; level < group.trackCount && level < kGroupFields; ++level) {
        if (group.trackFields[level] != field)
            continue;
        MessageBeep(MB_ICONWARNING);
        const char* text = field == TRACKS_ALBUMTITLE ? kLockAlbum
                           : field == TRACKS_ARTIST   ? kLockArtist
                           : field == TRACKS_GENRE    ? kLockGenre
                                                      : nullptr;
        // A locked field without a text of its own still beeps and is refused, just without a
        // message box.
        if (text)
            MessageBoxA(GetWindowHandle(), text, kEditLockTitle, MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// Writes an edited cell to the database, by the kind of the row's node. False is returned only for
// a refused playlist name; true does not prove a write, since a missing node, a vanished record or
// a column without a field also ends in true.
bool CLibraryPage::OnCellEdited(CTrackList* list, int row, int column, const char* text)
{
    if (!list)
        return true;
    const CLibraryNode* node = list->GetRowNode(row);
    if (!node)
        return true;
    const int field = TrackColumnField(column);
    switch (node->GetKind()) {
    case NODE_TRACK:
        // The track is looked up again first; if it no longer exists, the edit is dropped without
        // a message.
        if (field >= 0 && m_database->HasTrack(node->GetId()))
            m_database->SetTrackField(field, node->GetId(), text);
        break;
    case NODE_ENTRY:
        // The node's id is the entry's, so the write goes to the track that the entry refers to.
        // The edit thus changes the track itself, not just this playlist's view of it.
        if (field >= 0 && m_database->SeekPlaylistEntry(node->GetId()))
            m_database->SetTrackField(field, node->GetKeys().track, text);
        break;
    case NODE_PLAYLIST: {
        // Only the name column of a playlist can be written; edits of the others are dropped.
        if (column != kPlaylistColumnName || !m_database->SeekPlaylist(node->GetId()))
            break;
        // As in the tree: two playlists without a group never share a name.
        int other = -1;
        if (!text || !text[0] ||
            (m_database->FindPlaylistInGroup(kNoGroup, text, &other) && other != node->GetId())) {
            MessageBoxA(GetWindowHandle(), kRenameExists, kRenameErrorTitle, MB_OK | MB_ICONERROR);
            return false;
        }
        m_database->SetPlaylistField(PLAYLIST_NAME, node->GetId(), text);
        break;
    }
    default:
        break;
    }
    return true;
}
