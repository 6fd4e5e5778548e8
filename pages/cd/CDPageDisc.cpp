// The CD page's drives and disc: the drive menu, the choice of a drive,
// filling the track list from the disc, and the timer that follows the CD
// coming and going.
#include "pages/cd/CDPage.h"

#include "pages/cd/CDPageShared.h"
#include "pages/cd/CDRecordRules.h"
#include "pages/list/ListMessages.h"
#include "pages/list/TrackList.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"

#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "engine/drivetest/DriveTest.h"
#include "resources/pages/CDPageIds.h"

#include <cstdio>

namespace {

constexpr int kDriveNameLength = 260;
// The "[D:] " prefix adds 5 characters to a name of at most 259, so 264 characters and the
// terminator fit.
constexpr int kDriveTextLength = 300;

} // namespace

// One drive alone gives no choice, so the button appears from two drives on, or with any count
// when the preference is not 0.
bool CCDPage::DriveButtonWanted() const
{
    return m_driveCount > 1 || UserPref(cdpage::kPrefZundoDebug, 0) != 0;
}

// Each menu id is ID_CD_DRIVE_FIRST plus the drive's index, and OnNotify subtracts the same base
// to get the index back. With no drives m_drive becomes -1, which makes FillTrackList return at
// once.
void CCDPage::FillDriveMenu()
{
    m_driveMenu.CreatePopup();
    CDiscInfo disc;
    m_driveCount = disc.GetDriveCount();
    if (m_driveCount < 0)
        m_driveCount = 0;
    for (LONG i = 0; i < m_driveCount; ++i) {
        char name[kDriveNameLength] = {};
        char letter = '?';
        disc.GetDriveInfo(i, name, sizeof name, &letter);
        char text[kDriveTextLength] = {};
        std::snprintf(text, sizeof text, "[%c:] %s", letter, name);
        m_driveMenu.Append(ID_CD_DRIVE_FIRST + static_cast<UINT>(i), text);
    }
    if (m_driveCount == 0) {
        m_drive = -1;
    } else {
        m_drive = m_engine ? m_engine->GetCDDeviceIndex() : 0;
        // An engine index outside the menu falls back to the first drive: with 2 drives, an index
        // of 2 or -1 gives 0.
        if (m_drive < 0 || m_drive >= m_driveCount)
            m_drive = 0;
        m_driveButton.AttachMenu(m_driveMenu.GetHandle());
        m_driveMenu.RadioCheck(ID_CD_DRIVE_FIRST,
                               ID_CD_DRIVE_FIRST + static_cast<UINT>(m_driveCount) - 1,
                               ID_CD_DRIVE_FIRST + static_cast<UINT>(m_drive));
    }
    // Must follow the count, because DriveButtonWanted reads m_driveCount during the layout.
    LayoutControls();
    FillTrackList(true);
}

void CCDPage::SelectDrive(LONG index)
{
    if (index < 0 || index >= m_driveCount)
        return;
    const DWORD state = State();
    // Playback is handed to the library before the engine changes drives, but only when the page
    // is listening and not recording.
    if ((state & kPlayerListening) && !(state & kPlayerRecording) && m_frame)
        m_frame->MovePlaybackToLibrary();
    m_drive = index;
    m_driveMenu.RadioCheck(ID_CD_DRIVE_FIRST,
                           ID_CD_DRIVE_FIRST + static_cast<UINT>(m_driveCount) - 1,
                           ID_CD_DRIVE_FIRST + static_cast<UINT>(index));
    // Has to come before FillTrackList, which asks the engine, not m_drive, for the drive to read.
    if (m_engine)
        m_engine->SelectCDDevice(index);
    FillTrackList(true);
    SetPlayerState(State() & ~kPlayerNoCD, true);
}

// Rebuilds the rows and disc texts from the current drive. With checkReady true the disc is read
// only if the engine reports it ready; with false it is read without asking. When there is no
// drive or no list, nothing is touched, not even the old rows.
void CCDPage::FillTrackList(bool checkReady)
{
    if (m_drive < 0 || !m_list)
        return;
    m_rows.Clear();
    CDiscInfo disc;
    disc.SelectDrive(m_engine ? m_engine->GetCDDeviceIndex() : m_drive);
    if (!checkReady || (m_engine && m_engine->IsCDReady())) {
        // Noted before the refill so that the cursor is put on the first row only when nothing was
        // playing.
        const bool wasPlaying = (State() & kPlayerPlayingMask) != 0;
        char toc[kTocTextLength] = {};
        disc.GetTOCString(toc, sizeof toc);
        CDiscSummary summary{};
        disc.GetDiscSummary(toc, &summary);
        // Rows past kMaxCDRows are dropped, which keeps row numbers within the limit that
        // IsToRecord tests before it reads m_toRecord.
        const LONG count = summary.trackCount < kMaxCDRows ? summary.trackCount : kMaxCDRows;
        for (LONG i = 0; i < count; ++i) {
            CDTrackInfo info{};
            disc.GetTrackInfo(toc, i, &info);
            m_rows.Add(i, info.type == kCddaTrackAudio, info.name, info.lengthMs);
        }
        if (!wasPlaying && m_rows.Count() > 0)
            m_rows.SetCursor(0);
        UpdateNowPlaying();
        m_titleEdit.SetText(summary.title);
        m_artistEdit.SetText(summary.artist);
        m_genreEdit.SetText(summary.genre);
        // A separate pass, run once all the rows have been added and the cursor is settled.
        for (int row = 0; row < m_rows.Count(); ++row)
            RefreshRowState(row, false);
    } else {
        for (CVLWindow* control :
             {static_cast<CVLWindow*>(m_list.get()), static_cast<CVLWindow*>(&m_titleEdit),
              static_cast<CVLWindow*>(&m_artistEdit), static_cast<CVLWindow*>(&m_genreEdit)}) {
            // Focus is dropped before the texts are emptied. OnDiscEdit stores changes only from
            // an edit that has the focus, so the blanks below are not written over the disc's
            // saved texts.
            if (control->HasFocus())
                ::SetFocus(nullptr);
        }
        m_titleEdit.SetText("");
        m_artistEdit.SetText("");
        m_genreEdit.SetText("");
    }
    UpdateDiskSpaceText();
}

// Updates names and lengths in the existing rows, leaving the rows themselves and the cursor
// alone. An empty TOC string ends it with everything on screen unchanged.
void CCDPage::RereadDiscSummary()
{
    CDiscInfo disc;
    char toc[kTocTextLength] = {};
    disc.GetTOCString(toc, sizeof toc);
    if (!toc[0])
        return;
    CDiscSummary summary{};
    disc.GetDiscSummary(toc, &summary);
    for (int row = 0; row < m_rows.Count(); ++row) {
        CDTrackInfo info{};
        disc.GetTrackInfo(toc, row, &info);
        m_rows.SetName(row, info.name);
        m_rows.SetLengthMs(row, info.lengthMs);
    }
    // An edit the user is typing in keeps its text.
    if (!m_titleEdit.HasFocus())
        m_titleEdit.SetText(summary.title);
    if (!m_artistEdit.HasFocus())
        m_artistEdit.SetText(summary.artist);
    if (!m_genreEdit.HasFocus())
        m_genreEdit.SetText(summary.genre);
}

// Acts only when the presence of a disc changes: m_cdPresent remembers the last result, so a disc
// that stays in is not read again on each tick.
void CCDPage::OnTimer()
{
    cdpage::Shared& shared = cdpage::GetShared();
    if (State() & kPlayerRecording)
        LowerEncoderPriority();
    shared.lastTickMs = GetTickCount();
    // Returning here leaves m_cdPresent as it was, so a change made meanwhile is noticed on a
    // later tick.
    if (CDriveTest::IsTestWindowActive() || shared.recordCommandRunning)
        return;
    // While recording, the disc counts as present and the engine is not asked.
    const bool present = (State() & kPlayerRecording) != 0 || (m_engine && m_engine->IsCDReady());
    if (present && !m_cdPresent) {
        m_cdPresent = true;
        FillTrackList(true);
        SetPlayerState(State() & ~kPlayerNoCD, true);
    } else if (!present && m_cdPresent) {
        m_cdPresent = false;
        // Comes back through OnRawMessage, which sets the track list's end-edit flag.
        PostMsg(WM_CD_REMOVED);
        FillTrackList(true);
        SetPlayerState(State() | kPlayerNoCD, true);
    }
}
