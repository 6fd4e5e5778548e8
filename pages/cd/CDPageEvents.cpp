// The CD page's events: its own window messages, its controls'
// notifications and keys, the disc's texts and track names the user edits,
// the frame's menu commands and the command line's play requests.
#include "pages/cd/CDPage.h"

#include "pages/cd/CDPageShared.h"
#include "pages/cd/CDRecordRules.h"
#include "pages/list/TrackList.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "library/LibraryNotices.h"
#include "library/db/MusicDatabase.h"
#include "resources/mainwnd/MainWndIds.h"
#include "resources/pages/CDPageIds.h"

#include <iterator>

namespace {

constexpr int kDiscFieldLength = 261;
constexpr WPARAM kTabCharacter = '\t';
constexpr WPARAM kEnterCharacter = '\r';

} // namespace

// Takes the page's own events, while HandleEvent takes those of the objects it observes. Both pass
// router commands to OnCommand only while the page is active, so a hidden page does not act on the
// shared Edit commands.
bool CCDPage::OnEvent(CVLEvent& event)
{
    switch (event.GetKind()) {
    case kEventWindow:
        return OnPageWindowEvent(event);
    case kEventRawMessage:
        return OnRawMessage(event);
    case kEventRouter:
        if (event.GetCode() == kRouterCommand && IsActive())
            return OnCommand(event.GetCommandId());
        return false;
    default:
        return CPage::OnEvent(event);
    }
}

bool CCDPage::OnRawMessage(CVLEvent& event)
{
    const WPARAM wParam = event.GetWParam();
    const LPARAM lParam = event.GetLParam();
    switch (event.GetRawMessage()) {
    case WM_TIMER:
        OnTimer();
        return true;
    case WM_CHAR:
        if (wParam == kTabCharacter) {
            // The list's Tab: on to the first disc text.
            (GetKeyState(VK_SHIFT) < 0 ? m_genreEdit : m_artistEdit).SetFocus();
            (GetKeyState(VK_SHIFT) < 0 ? m_genreEdit : m_artistEdit).SelectAll();
            return true;
        }
        return false;
    case WM_DROPFILES:
        if (m_frame)
            m_frame->ImportDroppedFiles(reinterpret_cast<HDROP>(wParam));
        return true;
    case WM_CDINFO_CHANGED:
        RereadDiscSummary();
        return true;
    case WM_CDINFO_BUSY:
        // A wParam other than 0 sets the lookup flag and 0 clears it; the other state bits are
        // kept.
        SetPlayerState(wParam ? (State() | kPlayerLookup) : (State() & ~kPlayerLookup), true);
        return true;
    case WM_TRACKLIST_CAN_EDIT:
        event.SetResult(1);
        return true;
    case WM_TRACKLIST_CHECK_TOGGLED:
        OnCheckToggled(static_cast<int>(lParam));
        return true;
    case WM_TRACKLIST_SELCHANGE:
        OnSelectionChanged();
        return true;
    case WM_TRACKLIST_ACTIVATE:
        OnRowActivated();
        return true;
    case WM_CD_REMOVED:
        CTrackList::SetEndEditFlag(true);
        return true;
    case EV_PLAY_NEXT_ITEM:
    case EV_PLAY_TRACK_INDEX:
        // The message number goes along because two different requests share this handler.
        OnNextItem(event.GetRawMessage(), lParam);
        return true;
    case EV_JOB_DONE:
        OnJobDone(wParam);
        return true;
    case EV_JOB_RESULT:
        OnJobResult(wParam, lParam);
        return true;
    case WM_CMDLINE_PLAY:
    case WM_CMDLINE_PLAY_REMOTE:
        OnCommandLinePlay(wParam, lParam);
        return true;
    case WM_LIBRARY_TRACK_DELETED:
    case WM_LIBRARY_TRACKS_DELETED:
        // The rows' states are worked out again after a deletion from the library. This case then
        // returns false, unlike the other handled messages.
        for (int row = 0; row < m_rows.Count(); ++row)
            RefreshRowState(row, false);
        return false;
    default:
        return false;
    }
}

bool CCDPage::HandleEvent(CVLEvent& event)
{
    switch (event.GetKind()) {
    case kEventNotify:
        return OnNotify(event);
    case kEventKeyboard:
        return OnKey(event);
    case kEventWindow:
        // The source is compared as a CVLRouter pointer, so the list is cast to that base first.
        // Only the list's loss of focus counts here.
        if (event.GetCode() == kWindowFocusLost && m_list &&
            event.GetSource() == static_cast<CVLRouter*>(m_list.get()))
            OnRestore(false);
        return false;
    case kEventRouter:
        if (event.GetCode() == kRouterCommand && IsActive())
            return OnCommand(event.GetCommandId());
        return false;
    default:
        return CPage::HandleEvent(event);
    }
}

// Tells the controls apart by address. Clicks and the drive choice return true; notifications from
// the three edits return false even when the change has been stored.
bool CCDPage::OnNotify(CVLEvent& event)
{
    CVLRouter* source = event.GetSource();
    if (source == &m_checkAll) {
        CheckAll();
        return true;
    }
    if (source == &m_checkNone) {
        CheckNone();
        return true;
    }
    if (source == &m_listenSwitch) {
        OnListenToggled();
        return true;
    }
    if (source == &m_driveButton && event.GetCode() == kNotifyMenuChoice) {
        // Turns the menu id back into a drive index; SelectDrive ignores one that is out of range.
        SelectDrive(static_cast<LONG>(event.GetCommandId()) - ID_CD_DRIVE_FIRST);
        return true;
    }
    for (CVLEdit* edit : {&m_titleEdit, &m_artistEdit, &m_genreEdit}) {
        if (source == edit) {
            if (event.GetCode() == kNotifyEditChanged)
                OnDiscEdit(edit);
            return false;
        }
    }
    return false;
}

// Moves the focus round a ring of list, artist, title and genre. A key from any other source, or
// one that is neither Tab nor a usable Enter, returns false.
bool CCDPage::OnKey(CVLEvent& event)
{
    const WPARAM key = event.GetKey();
    CVLWindow* order[] = {m_list.get(), &m_artistEdit, &m_titleEdit, &m_genreEdit};
    const int count = static_cast<int>(std::size(order));
    int at = -1;
    for (int i = 0; i < count; ++i) {
        if (event.GetSource() == static_cast<CVLRouter*>(order[i]))
            at = i;
    }
    if (at < 0)
        return false;
    if (key == kTabCharacter) {
        // Going back one place is done as three steps forward, which avoids a negative remainder:
        // from artist at 1, (1 + 3) % 4 is 0, the list. From genre at 3, a plain Tab gives (3 + 1)
        // % 4, also the list.
        const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
        CVLWindow* next = order[(at + step) % count];
        next->SetFocus();
        // The cast gives null for the list, so only a text edit has its contents selected.
        if (auto* edit = dynamic_cast<CVLEdit*>(next))
            edit->SelectAll();
        event.SetResult(0);
        return true;
    }
    // Position 0 is the list, whose Enter is left unhandled here.
    if (key == kEnterCharacter && at > 0) {
        // Taking the focus away ends the editing of the text.
        if (m_list)
            m_list->SetFocus();
        event.SetResult(0);
        return true;
    }
    return false;
}

bool CCDPage::OnCommand(UINT id)
{
    switch (id) {
    case ID_EDIT_RENAME:
        m_rows.EditFocusName();
        return true;
    case ID_EDIT_SELECT_ALL:
        CheckAll();
        return true;
    case ID_EDIT_SELECT_NONE:
        CheckNone();
        return true;
    default:
        return false;
    }
}

// Stores a disc text on each change while the user types. The focus test tells typing from the
// SetText calls that fill the edits from the disc.
void CCDPage::OnDiscEdit(CVLEdit* edit)
{
    if (!edit->HasFocus() || !m_database)
        return;
    CDiscInfo disc;
    char toc[kTocTextLength] = {};
    disc.GetTOCString(toc, sizeof toc);
    int cd = -1;
    // The database must already know the disc by its TOC. If it doesn't, the typed text stays on
    // screen and is not stored.
    if (!toc[0] || !m_database->FindCDByTOC(toc, &cd))
        return;
    char text[kDiscFieldLength] = {};
    edit->GetText(text, sizeof text);
    const int field = edit == &m_titleEdit    ? CD_TITLE
                      : edit == &m_artistEdit ? CD_ARTIST
                                              : CD_GENRE;
    m_database->SetCDField(field, cd, text);
}

// Stores an edited track name for the disc in the drive. Column 0, a missing database or an
// unknown disc is refused with false. Columns other than the name are accepted with true, but
// nothing is stored for them. A null text counts as empty.
bool CCDPage::OnCellEdited(CTrackList*, int row, int column, const char* text)
{
    if (column <= 0 || !m_database)
        return false;
    CDiscInfo disc;
    char toc[kTocTextLength] = {};
    disc.GetTOCString(toc, sizeof toc);
    int cd = -1;
    if (!toc[0] || !m_database->FindCDByTOC(toc, &cd))
        return false;
    if (column != kColumnName)
        return true;
    int track = -1;
    // A track without a database entry gets one here, and a negative result from that ends the
    // edit as refused.
    if (!m_database->FindCDTrack(cd, row, &track))
        track = m_database->AddCDTrack(cd, row, text ? text : "");
    if (track < 0)
        return false;
    m_database->SetCDTrackField(CDTRAX_TITLE, track, text ? text : "");
    // The cell takes the text before the play status reads it back.
    if (row == m_rows.GetCursor()) {
        m_rows.SetName(row, text ? text : "");
        UpdateNowPlaying();
    }
    return true;
}

// Uses the first selected row, or the cursor row if none is selected, and does nothing if there is
// neither.
void CCDPage::OnRowActivated()
{
    int row = m_rows.GetFirstSelected();
    if (row < 0)
        row = m_rows.GetCursor();
    if (row < 0)
        return;
    // During playback the row is passed to PlayItem directly. Otherwise Play is given no row, so
    // the cursor has to be set before it is called.
    if (State() & kPlayerPlayingMask) {
        m_rows.SetCursor(row);
        PlayItem(row, true);
    } else {
        m_rows.SetCursor(row);
        Play(false);
    }
}

void CCDPage::OnSelectionChanged()
{
    // During playback a selection does not move the cursor, so it stays where playback put it.
    // When idle, a single selected row becomes the cursor; several selected rows leave it alone.
    if (!(State() & kPlayerPlayingMask) && m_rows.GetSelectedCount() == 1) {
        m_rows.SetCursor(m_rows.GetFirstSelected());
        UpdateNowPlaying();
    }
    SetPlayerState(State(), true);
}

// Switches to the drive with the given letter, points the cursor at the requested track, then
// plays, records or does both as the preferences say. Nothing happens if no drive has that letter
// or the main frame is disabled.
void CCDPage::OnCommandLinePlay(WPARAM track, LPARAM letter)
{
    if (!m_engine)
        return;
    const LONG drive = m_engine->FindCDDeviceByLetter(static_cast<char>(letter));
    if (drive < 0 || (m_frame && !m_frame->IsEnabled()))
        return;
    m_drive = drive;
    if (m_driveCount > 0)
        m_driveMenu.RadioCheck(ID_CD_DRIVE_FIRST,
                               ID_CD_DRIVE_FIRST + static_cast<UINT>(m_driveCount) - 1,
                               ID_CD_DRIVE_FIRST + static_cast<UINT>(drive));
    m_engine->SelectCDDevice(drive);
    // The engine already has the new drive at this point, so the refill reads the right disc. It
    // is done only if the page was marked as having no CD.
    if (State() & kPlayerNoCD) {
        FillTrackList(true);
        SetPlayerState(State() & ~kPlayerNoCD, true);
    }
    // The request names tracks from 1 ("Track03.cda" is the third).
    const int row = static_cast<int>(track) - 1;
    // Track 3 becomes row 2. Track 0 becomes -1 and fails the range test, which leaves the cursor
    // where it was, as does playback in progress.
    if (!(State() & kPlayerPlayingMask) && row >= 0 && row < m_rows.Count())
        m_rows.SetCursor(row);

    bool autoPlay = UserPref(cdpage::kPrefAutoPlay, 1) != 0;
    bool autoRecord = UserPref(cdpage::kPrefAutoRecord, 0) != 0;
    const DWORD playWhenRecording = UserPref(cdpage::kPrefPlayWhenRecording, 1);
    // What is already running is not started again, so if both are under way none of the branches
    // below runs.
    if (State() & kPlayerPlaying)
        autoPlay = false;
    if (State() & kPlayerRecording)
        autoRecord = false;
    if (autoPlay && m_frame && m_frame->IsCompactMode())
        m_frame->RunCommand(ID_VIEW_CD);
    if (autoPlay && !autoRecord) {
        Play(false);
    } else if (autoPlay && autoRecord) {
        // The page is flagged active around the record command, and the earlier flag is put back
        // afterwards.
        const bool wasActive = IsActive();
        SetActiveFlag(true);
        SetUserPref(cdpage::kPrefPlayWhenRecording, 1);
        OnRecordCommand(kRecordSkip);
        // The preference was forced to 1 for this one command, so a user's setting of 0 is written
        // back.
        if (playWhenRecording == 0)
            SetUserPref(cdpage::kPrefPlayWhenRecording, 0);
        SetActiveFlag(wasActive);
    } else if (autoRecord) {
        // The reverse of the branch above: recording without playing holds the preference at 0
        // during the command, then returns it to 1 if it was on.
        SetUserPref(cdpage::kPrefPlayWhenRecording, 0);
        OnRecordCommand(kRecordSkip);
        if (playWhenRecording != 0)
            SetUserPref(cdpage::kPrefPlayWhenRecording, 1);
    }
}
