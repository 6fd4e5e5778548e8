// Ticks and what follows from them: the skip flags of a running recording,
// each row's record status, and the space the ticked tracks need.
#include "pages/cd/CDPage.h"

#include "pages/cd/CDPageShared.h"
#include "pages/cd/CDRecordRules.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "engine/encode/Encoder.h"

namespace {

// "AnalogRecVol" when it cannot be read.
constexpr DWORD kDefaultAnalogPercent = 70;

} // namespace

// Sets a row's skip flag in the engine, by job while another page plays and by item otherwise. The
// engine must exist: OnCheckToggled returns early without one, and CheckAll and CheckNone call
// this only when their busy flag has confirmed it.
void CCDPage::SkipRow(int row, bool skip)
{
    if (IsOtherPagePlaying())
        m_engine->SetJobSkipped(row, skip);
    else
        m_engine->SetItemSkipped(row, skip);
}

// Follows a tick the user changed. On an idle player only the row's status and the texts change;
// on a busy one the skip flag is set too, and unticking the row being recorded or played moves the
// engine to another row or stops it.
void CCDPage::OnCheckToggled(int row)
{
    // The kMaxCDRows bound guards m_toRecord and m_attempted, which are indexed by row below.
    if (row < 0 || row >= m_rows.Count() || row >= kMaxCDRows || !m_engine)
        return;
    const DWORD state = State();
    if (!(state & kPlayerBusyMask)) {
        RefreshRowState(row, false);
        UpdateDiskSpaceText();
        if (m_frame)
            m_frame->UpdateRecordStatusText();
        return;
    }
    const bool ticked = m_rows.IsTicked(row);
    // Unticking always takes the row out. Ticking puts it in only if the choice allows: under
    // kRecordSkip a row already recorded stays out after an untick and a new tick, though its box
    // is checked.
    if (!ticked)
        m_toRecord[row] = false;
    else if (RecordsTickedRow(m_rows.GetStatus(row), g_app ? g_app->GetRecordPrefs() : kRecordSkip))
        m_toRecord[row] = true;
    // A row ticked again after its job ran gets its chance once more.
    if (ticked && m_toRecord[row])
        m_attempted[row] = false;
    SkipRow(row, !m_toRecord[row]);

    // The row being recorded has lost its tick. Without play-while-recording it is enough to stop
    // the job; with it, recording has to be restarted on another row.
    if ((state & kPlayerRecording) && row == m_engine->GetCurrentJobIndex() && !ticked) {
        const bool playingRow = row == m_engine->GetCurrentPlayIndex();
        if (m_engine->IsPlayWhileRecordingOn()) {
            LONG next = m_engine->GetNextJobIndex();
            // With no later job the search wraps to the top of the list. If rows 1, 3 and 5 were
            // ticked and 5 is unticked, recording goes on at row 1.
            if (next < 0)
                next = m_rows.LowestTickedBefore(row);
            if (next < 0) {
                if (playingRow)
                    m_engine->StopPlayback();
                m_engine->StopCurrentJob();
            } else {
                // If the same row is also playing, both stop and playback moves to the next row as
                // well. If a different row plays, only the recording stops and the playback is
                // left alone.
                if (playingRow) {
                    m_engine->StopAll();
                    m_engine->SelectPlayItem(next, true);
                } else {
                    m_engine->StopRecording();
                }
                m_engine->SetStartJobIndex(next);
                m_engine->SetPlayWhileRecording(playingRow);
                m_engine->StartRecording();
                // The start index serves this one start and is cleared again so that it does not
                // steer a later one.
                m_engine->SetStartJobIndex(-1);
            }
        } else {
            m_engine->StopCurrentJob();
        }
    }
    // The steps above may have stopped or restarted the engine, so the state is read again before
    // playback is handled.
    DWORD now = State();
    if (!IsOtherPagePlaying() && !ticked && row == m_engine->GetCurrentPlayIndex()) {
        if (now & kPlayerPlaying) {
            const LONG next = m_engine->GetNextPlayIndex();
            // Plain playback does not wrap: with no later row, or one that cannot be selected, it
            // ends. The playing bit is taken out of the local copy so that ApplyState below gets
            // the stopped state.
            if (next < 0 || m_engine->SelectPlayItem(next, true) == E_FAIL) {
                m_engine->StopPlayback();
                now &= ~kPlayerPlaying;
            }
        } else if (now & kPlayerListening) {
            LONG next = m_engine->GetNextPlayIndex();
            // Listening does wrap, to the lowest ticked row before this one, and ends only when
            // none is left.
            if (next < 0)
                next = m_rows.LowestTickedBefore(row);
            if (next < 0)
                m_engine->StopPlayback();
            else
                m_engine->SelectPlayItem(next, true);
        }
    }
    // The state goes in before the row is refreshed, because RefreshRowState reads State().
    ApplyState(now);
    RefreshRowState(row, false);
    UpdateDiskSpaceText();
    if (m_frame) {
        m_frame->UpdateRecordCount();
        m_frame->UpdateRecordStatusText();
    }
}

void CCDPage::CheckAll()
{
    const bool busy = (State() & kPlayerBusyMask) != 0 && m_engine;
    const DWORD choice = g_app ? g_app->GetRecordPrefs() : kRecordSkip;
    for (int row = 0; row < m_rows.Count() && row < kMaxCDRows; ++row) {
        // Data tracks cannot be recorded, so they are unticked and skipped even by Check All.
        if (m_rows.IsDisabled(row)) {
            m_rows.SetTicked(row, false);
            if (busy)
                SkipRow(row, true);
            continue;
        }
        m_rows.SetTicked(row, true);
        if (busy) {
            // A recorded row that the choice leaves out still gets its tick, but its m_toRecord
            // flag is not raised here, and the skip flag follows m_toRecord.
            if (RecordsTickedRow(m_rows.GetStatus(row), choice))
                m_toRecord[row] = true;
            SkipRow(row, !m_toRecord[row]);
        }
    }
    RefreshTrackStates();
    UpdateDiskSpaceText();
}

// Stops the engine before it removes the ticks, so no job is running on a row as its tick goes.
// Playback that belongs to another page is kept and only the recording ends.
void CCDPage::CheckNone()
{
    if (m_engine) {
        if (IsOtherPagePlaying()) {
            ApplyState(State() & ~kPlayerRecording);
            m_engine->StopRecording();
        } else {
            ApplyState(State() & ~kPlayerBusyMask);
            m_engine->StopAll();
        }
    }
    // Read after the stop: the player can still be busy with the other page's playback, and then
    // the rows must be marked as skipped too.
    const bool busy = (State() & kPlayerBusyMask) != 0 && m_engine;
    for (int row = 0; row < m_rows.Count(); ++row) {
        m_rows.SetTicked(row, false);
        if (busy)
            SkipRow(row, true);
    }
    RefreshTrackStates();
    UpdateDiskSpaceText();
}

// Works out a row's status afresh from the library, the player state and the tick, and leaves the
// decision to ComputeRowStatus. With force false, a row that shows its recording percent keeps it
// while the recording runs.
void CCDPage::RefreshRowState(int row, bool force)
{
    if (row < 0 || row >= m_rows.Count())
        return;
    CDiscInfo disc;
    RowStatusInput input;
    input.recordings = disc.FindTrackFile(row, nullptr, 0, nullptr);
    input.recording = (State() & kPlayerRecording) != 0;
    input.toRecord = IsToRecord(row);
    input.ticked = m_rows.IsTicked(row);
    input.current = m_rows.GetStatus(row);
    input.force = force;
    m_rows.SetStatus(row, ComputeRowStatus(input));
}

void CCDPage::RefreshTrackStates()
{
    for (int row = 0; row < m_rows.Count(); ++row)
        RefreshRowState(row, false);
    if (m_frame) {
        m_frame->UpdateRecordCount();
        m_frame->UpdateRecordStatusText();
    }
}

int CCDPage::CountPendingTracks()
{
    int pending = 0;
    for (int row = 0; row < m_rows.Count(); ++row) {
        if (StatusKind(m_rows.GetStatus(row)) == kStatusPending)
            ++pending;
    }
    return pending;
}

// Goes by the library's files, not by the status cell. With rows null it only counts, still up to
// max.
int CCDPage::CollectRecordedRows(int max, int* rows)
{
    CDiscInfo disc;
    int count = 0;
    for (int row = 0; row < m_rows.Count() && count < max; ++row) {
        if (m_rows.IsTicked(row) && disc.FindTrackFile(row, nullptr, 0, nullptr) > 0) {
            if (rows)
                rows[count] = row;
            ++count;
        }
    }
    return count;
}

uint64_t CCDPage::GetRequiredBytes()
{
    uint64_t lengthMs = 0;
    for (int row = 0; row < m_rows.Count(); ++row) {
        // Lengths of zero or less are left out; a negative one would become a huge number in the
        // unsigned sum.
        if (m_rows.IsTicked(row) && m_rows.GetLengthMs(row) > 0)
            lengthMs += static_cast<uint64_t>(m_rows.GetLengthMs(row));
    }
    CEncoder encoder;
    if (!encoder.IsLoaded()) {
        char name[MAX_PATH] = {};
        CApp::GetPrefString(cdpage::kPrefDefEADll, cdpage::kDefaultEncoderDll, name, sizeof name);
        encoder.Load(name);
    }
    EACodecInfo codec{};
    // Without codec data there is no bit rate to reckon with, so the need is given as 0 and the
    // label shows 0.0MB.
    if (encoder.GetCodecInfo(encoder.GetCodecID(), encoder.GetFlavor(), &codec) != S_OK)
        return 0;
    return RequiredBytesFor(lengthMs, static_cast<uint64_t>(codec.bitsPerSecond));
}

void CCDPage::UpdateDiskSpaceText()
{
    char destination[MAX_PATH] = {};
    if (g_app)
        g_app->GetDestAudioPath(destination, sizeof destination);
    const DWORD freeMB = g_app ? g_app->GetFreeDiskSpaceMB(destination) : 0;
    const std::string text =
        DiskSpaceText(GetRequiredBytes(), DestinationDrive(destination), freeMB);
    // An unchanged text ends here, which spares a new layout on the many calls that alter nothing.
    if (m_diskSpace.GetText() == text)
        return;
    m_diskSpace.SetText(text.c_str());
    LayoutControls();
}

// True only if row 0 is a data track and some later row is audio. Data, audio, audio gives true;
// audio followed by data, or data alone, gives false.
bool CCDPage::IsMixedModeCD() const
{
    if (m_rows.Count() == 0 || !m_rows.IsDisabled(0))
        return false;
    for (int row = 1; row < m_rows.Count(); ++row) {
        if (!m_rows.IsDisabled(row))
            return true;
    }
    return false;
}

// Call it with false before the recording and with true after it: the first call saves the raw
// volume that the second puts back. The result is 1 in every case, also without a mixer.
int CCDPage::SetAnalogCDVolume(bool restore)
{
    if (!m_mixer)
        return 1;
    cdpage::Shared& shared = cdpage::GetShared();
    if (restore) {
        m_mixer->SetCDVolume(shared.savedCDVolume);
        return 1;
    }
    // Saved before the percent is applied, or the restore would bring back the recording level.
    shared.savedCDVolume = m_mixer->GetCDVolume();
    DWORD percent = kDefaultAnalogPercent;
    if (g_app)
        g_app->GetAnalogRecVol(&percent);
    m_mixer->SetCDVolumePercent(percent);
    return 1;
}
