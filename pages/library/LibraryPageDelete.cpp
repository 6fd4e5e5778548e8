// Deleting on the Library page: tracks (with the "Delete Tracks" dialog,
// which may also delete their files), playlists from the list or the tree,
// and the queued items of the rows of the list that plays.
#include "pages/library/LibraryPage.h"

#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTree.h"

#include "mainwnd/DrawHelpers.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"

#include "app/App.h"
#include "engine/core/Engine.h"
#include "kits/toolkit/VLGui.h"
#include "library/db/MusicDatabase.h"
#include "resources/pages/LibraryIds.h"

#include <cstdio>
#include <vector>

namespace {

constexpr HRESULT kErrDeletePlaying = static_cast<HRESULT>(0x800404DAL);
constexpr HRESULT kErrDeleteFile = static_cast<HRESULT>(0x800404DBL);
constexpr HRESULT kErrPlaylistPlaying = static_cast<HRESULT>(0x800404E5L);
constexpr char kConfirmDeleteTitle[] = "Confirm Delete";
constexpr char kConfirmDeleteText[] = "Are you sure you want to delete the playlist \"%s\"?";
// Longest path taken from a record; the buffer adds one byte for the terminator.
constexpr int kFileLength = 512;

} // namespace

// Runs when OK is pressed, while the dialog still exists, because it reads the dialog's check box.
// It deletes files at most: the records go later, through EditDelete in DeleteSelection. A false
// result becomes IDCANCEL, which makes DeleteSelection stop.
bool CLibraryPage::DeleteTracksConfirmed(HWND dialog)
{
    CTrackList* list = m_trackList;
    if (!list)
        return false;
    // All paths are gathered before anything is deleted. The check for the playing track can then
    // cover the whole selection, and a refusal leaves every file in place.
    std::vector<std::string> files;
    for (int row = list->GetFirstSelected(); row >= 0; row = list->GetNextSelected(row)) {
        char file[kFileLength + 1] = {};
        m_database->GetTrackField(TRACKS_FILE, RowTrackId(*list, row), file, sizeof file);
        files.emplace_back(file);
    }
    if (m_engine && (State() & kPlayerPlaying)) {
        const std::string playing = m_engine->GetPlayQueue().GetCurrentItemPath();
        for (const std::string& file : files) {
            // Compared without regard to case, as Windows file names are. The empty test keeps a
            // row without a file from matching an empty playing path.
            if (!file.empty() && lstrcmpiA(file.c_str(), playing.c_str()) == 0) {
                if (g_app)
                    g_app->ReportError(kErrDeletePlaying);
                // The playing track stays, and so do all the records.
                return false;
            }
        }
    }
    if (IsDlgButtonChecked(dialog, IDC_DELETE_FILES) == BST_CHECKED) {
        for (const std::string& file : files) {
            if (file.empty() || !CApp::FileExists(file.c_str()))
                continue;
            // A file that cannot be deleted is reported by its path and the loop goes on with the
            // next one. The result stays true.
            if (!DeleteFileA(file.c_str()) && g_app)
                g_app->ReportErrorText(kErrDeleteFile, file.c_str());
        }
    }
    list->SetFocus();
    return true;
}

// The page arrives as the lParam of WM_INITDIALOG and is kept in DWLP_USER. Messages sent before
// that find a null page, hence the test at IDOK.
INT_PTR CALLBACK CLibraryPage::DeleteTracksDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                                      LPARAM lParam)
{
    auto* page = reinterpret_cast<CLibraryPage*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        CheckDlgButton(dialog, IDC_DELETE_FROM_LIBRARY, BST_CHECKED);
        CenterWindow(dialog, nullptr);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_DELETE_FROM_LIBRARY: {
            const bool on = IsDlgButtonChecked(dialog, IDC_DELETE_FROM_LIBRARY) == BST_CHECKED;
            // The file box depends on the library box: unticking the library box greys the file
            // box and clears it, so DeleteTracksConfirmed then deletes no file.
            EnableWindow(GetDlgItem(dialog, IDC_DELETE_FILES), on);
            if (!on)
                CheckDlgButton(dialog, IDC_DELETE_FILES, BST_UNCHECKED);
            return TRUE;
        }
        case IDC_DELETE_SHOW_ME:
            if (g_app)
                g_app->ShowHelp(IDH_DELETE_TRACKS);
            return TRUE;
        case IDOK:
            EndDialog(dialog, page && page->DeleteTracksConfirmed(dialog) ? IDOK : IDCANCEL);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

// Asks and checks first, then takes the rows out of the play queue, and leaves the deletion itself
// to the frame's EditDelete. Entries of a playlist go without a question here; library tracks,
// playlists in the list and a playlist node in the tree are confirmed first.
void CLibraryPage::DeleteSelection()
{
    CTrackList* list = m_trackList;
    if (!list || !m_frame)
        return;
    HWND owner = m_frame->GetWindowHandle();
    // Read once, before any dialog opens, so that the later steps all judge by the same answer.
    const bool listTarget = ListIsEditTarget();
    if (listTarget && IsCursorRowSelectedWhilePlaying()) {
        if (g_app)
            g_app->ReportError(kErrDeletePlaying);
        return;
    }
    const int kind = list->GetKind();
    if ((kind == LIST_VALUE_TRACKS || kind == LIST_ALL_TRACKS) && listTarget) {
        if (DialogBoxParamA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDD_DELETE_TRACKS), owner,
                            &CLibraryPage::DeleteTracksDialogProc,
                            reinterpret_cast<LPARAM>(this)) != IDOK)
            return;
    }
    if (kind == LIST_PLAYLISTS && listTarget &&
        !CTrackListEditTarget::ConfirmPlaylistDelete(owner, *list))
        return;
    if (TreeIsEditTarget()) {
        CLibraryNode* node = m_tree->GetNode();
        // While a label is being edited, Delete must not take away the node whose name is being
        // typed.
        if (!node || m_tree->IsLabelEditing())
            return;
        if (node->GetKind() == NODE_PLAYLIST) {
            if (IsPlayingPlaylist(node->GetId())) {
                if (g_app)
                    g_app->ReportError(kErrPlaylistPlaying);
                return;
            }
            char name[kNodeNameLength + 1] = {};
            node->GetDisplayName(name, sizeof name);
            // Large enough for the longest name: the size of the format already counts the
            // terminator, and the name takes the place of the two characters of %s.
            char text[sizeof kConfirmDeleteText + kNodeNameLength] = {};
            std::snprintf(text, sizeof text, kConfirmDeleteText, name);
            if (MessageBoxA(owner, text, kConfirmDeleteTitle, MB_YESNO | MB_ICONWARNING) != IDYES)
                return;
        }
    }
    // When this list is the one that plays, its row numbers serve as positions in the play queue,
    // so the selected rows have to leave the queue too.
    if (listTarget && m_engine && m_shownNode && (State() & kPlayerPlayingMask) &&
        IsPlayingList(m_shownNode)) {
        std::vector<int> rows;
        for (int row = list->GetFirstSelected(); row >= 0; row = list->GetNextSelected(row))
            rows.push_back(row);
        // Goes from the last row to the first, because each removal moves the later items up. With
        // rows 2 and 5, removing 2 first would turn 5 into 4, and the wrong item would go next.
        for (auto at = rows.rbegin(); at != rows.rend(); ++at)
            m_engine->GetPlayQueue().RemoveItem(*at);
    }
    // Comes last: the selection and its row numbers, which the steps above read, may no longer
    // hold after it.
    m_frame->EditDelete();
}
