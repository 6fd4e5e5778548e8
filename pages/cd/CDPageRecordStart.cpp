// The queues of a recording: a record job for every track with its target
// path, play items for listening, the skip flags of what is not recorded,
// the space check, and the start; listening switched on or off meanwhile.
#include "pages/cd/CDPage.h"

#include "pages/cd/CDPageShared.h"
#include "pages/cd/CDRecordRules.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "library/db/MusicDatabase.h"

#include <cstdio>

namespace {

// The library track recorded from each track of the disc, -1 for none.
struct DiscRecordings
{
    int ids[kMaxDiscTracks];
    int counts[kMaxDiscTracks];
};

} // namespace

// Gives the file to hear for a row: the one already recorded, else the target of the row's record
// job, else a newly made target path. The file may therefore not exist yet.
std::string CCDPage::ListenFile(CDiscInfo& disc, int row, const char* toc)
{
    char path[MAX_PATH] = {};
    if (disc.FindTrackFile(row, path, sizeof path, nullptr) > 0 && path[0])
        return path;
    std::string job = m_engine->GetJobFilePath(row);
    if (!job.empty())
        return job;
    disc.MakeUniqueTargetPath(toc, row, path, sizeof path, true);
    return path;
}

// Adds a job for every row, and a play item when a digital recording is to be heard, so that queue
// indexes and row numbers agree. All start as skipped, and the second loop releases the ticked
// ones. firstPlay receives the first ticked row only when listening; otherwise it keeps the
// caller's value.
void CCDPage::RebuildQueues(int choice, bool useStatus, bool listen, int& firstPlay)
{
    // Without listening the play queue is left alone, so another page's playback keeps its items.
    if (listen)
        m_engine->ClearAll();
    else
        m_engine->ClearRecordQueue();
    const LONG drive = m_engine->GetCDDeviceIndex();
    CDiscInfo disc;
    disc.SelectDrive(drive);
    char toc[kTocTextLength] = {};
    disc.GetTOCString(toc, sizeof toc);
    int cd = -1;
    if (!m_database || !toc[0] || !m_database->FindCDByTOC(toc, &cd))
        cd = -1;
    DiscRecordings recordings{};
    // The braces above fill the ids with 0, which would pass the libraryId >= 0 test below, so -1
    // has to be set before the database fills in what it knows.
    for (int i = 0; i < kMaxDiscTracks; ++i)
        recordings.ids[i] = -1;
    if (cd >= 0)
        disc.GetTrackRecordIds(cd, recordings.ids, recordings.counts);

    std::string lastMade;
    for (int row = 0; row < m_rows.Count() && row < kMaxCDRows; ++row) {
        int cdTrack = -1;
        if (cd < 0 || !m_database->FindCDTrack(cd, row, &cdTrack))
            cdTrack = -1;
        char path[MAX_PATH] = {};
        const int libraryId = recordings.ids[row];
        if (choice == static_cast<int>(kRecordOverwrite) && libraryId >= 0 && m_database &&
            m_database->GetTrackField(TRACKS_FILE, libraryId, path, sizeof path) && path[0]) {
            // The encoder replaces the old file only with a whole new one.
        } else {
            disc.MakeUniqueTargetPath(toc, row, path, sizeof path, true);
            lastMade = path;
        }
        m_engine->AddRecordJob(drive, row, cdTrack, path);
        if (!IsAnalog() && listen) {
            char heard[MAX_PATH] = {};
            int heardId = -1;
            // With no recorded file, the item points to a path the recording is to write, and it
            // has no library track yet.
            if (disc.FindTrackFile(row, heard, sizeof heard, &heardId) <= 0 || !heard[0]) {
                std::snprintf(heard, sizeof heard, "%s",
                              lastMade.empty() ? path : lastMade.c_str());
                heardId = -1;
            }
            m_engine->AddFileItem(heard, heardId, this, -1);
        }
        // SetItemSkipped covers the job and the play item of a row together, while SetJobSkipped
        // and SetPlayItemSkipped each change one side. That is how a recorded row can be released
        // below for listening while its job stays skipped.
        if (listen)
            m_engine->SetItemSkipped(row, true);
        else
            m_engine->SetJobSkipped(row, true);
    }

    for (int row = 0; row < m_rows.Count() && row < kMaxCDRows; ++row) {
        if (!m_rows.IsTicked(row))
            continue;
        // A track recorded before and not to be recorded again is heard only.
        if (useStatus && StatusKind(m_rows.GetStatus(row)) == kStatusRecorded) {
            if (listen)
                m_engine->SetPlayItemSkipped(row, false);
        } else if (listen) {
            m_engine->SetItemSkipped(row, false);
        } else {
            m_engine->SetJobSkipped(row, false);
        }
        if (listen && firstPlay < 0)
            firstPlay = row;
    }
}

// The order matters: stop, rebuild the queues, select the item to hear, check the space, then
// start. OnRecordCommand has the queues built anew, while RestartAt keeps them and changes only
// the starting row.
void CCDPage::StartRecording(int choice, bool useStatus, bool rebuild, bool fromCommand)
{
    if (!m_engine)
        return;
    bool listen = m_listenSwitch.GetCheck();
    // While another page plays, a new command leaves its sound alone. A restart goes by the
    // listening flag, not by the switch.
    if (IsOtherPagePlaying())
        listen = fromCommand ? false : (State() & kPlayerListening) != 0;
    if (fromCommand && !IsActive())
        listen = false;
    int firstPlay = -1;

    if (listen) {
        if (m_frame)
            m_frame->SetPlayingPage(this);
        m_engine->StopAll();
    } else {
        m_engine->StopRecording();
    }
    if (rebuild)
        RebuildQueues(choice, useStatus, listen, firstPlay);

    m_engine->SetPlayWhileRecording(listen);
    if (listen) {
        m_engine->GetPlayQueue().SetCDRangeExtension(false);
        m_engine->GetPlayQueue().SetRecordingFollow(true);
    }
    int start = m_rows.GetCursor();
    if (listen) {
        if (IsAnalog() && firstPlay >= 0)
            start = firstPlay;
        if (m_rows.GetHighestTicked() < start)
            m_engine->SelectPlayItem(0, true);
        else if (start >= 0)
            m_engine->SelectPlayItem(start, true);
        // The engine's own index is read back, so that the recording starts at the item really
        // selected: if the cursor was below the last tick, that is no longer the cursor's row.
        if (!IsAnalog())
            start = m_engine->GetCurrentPlayIndex();
    }

    char destination[MAX_PATH] = {};
    if (g_app)
        g_app->GetDestAudioPath(destination, sizeof destination);
    const uint64_t required = GetRequiredBytes();
    const uint64_t available = g_app ? g_app->GetFreeDiskSpace(destination) : 0;
    // Free space at or above kAlwaysEnoughBytes passes whatever the estimate says; below it, the
    // space must cover the required bytes. The queues are already filled at this point, so giving
    // up also means stopping the engine and clearing the busy flags.
    if (g_app && available < cdpage::kAlwaysEnoughBytes && available < required) {
        g_app->ShowDiskSpaceWarning(destination, required, available);
        m_engine->StopAll();
        ApplyState(State() & ~kPlayerBusyMask);
        return;
    }

    if (m_engine->IsPlayWhileRecordingOn() && m_listenSwitch.IsEnabled()) {
        if (IsAnalog())
            MuteCD(false);
        CDiscInfo disc;
        // The start row is passed on only if that track has no file yet. A recorded one is just
        // heard, and no job has to begin there.
        if (start >= 0 && disc.FindTrackFile(start, nullptr, 0, nullptr) == 0) {
            m_engine->SetStartJobIndex(start);
            m_engine->StartRecording();
            m_engine->SetStartJobIndex(-1);
        } else {
            m_engine->StartRecording();
        }
    } else {
        if (IsAnalog())
            MuteCD(true);
        m_engine->StartRecording();
    }
    if (m_frame)
        m_frame->SetRecordingPage(this);
    ApplyState(State() | kPlayerRecording | (listen ? kPlayerListening : 0));
}

// Moves a recording to another row with the queues as they are. Since nothing is rebuilt, the 0
// passed as choice is never looked at. A job stopped on the way is left unmarked by OnJobDone, so
// OnRecordingFinished can come back to it.
void CCDPage::RestartAt(int row)
{
    if (!(IsAnalog() && row < 0))
        m_listenSwitch.SetCheck(true);
    m_engine->SetStartJobIndex(row);
    StartRecording(0, false, false, false);
    m_engine->SetStartJobIndex(-1);
}

// Carries out what the switch shows, so callers set the switch first. In analog mode the CD is
// muted or unmuted; otherwise the play queue is filled with files and started, or playback is
// stopped. The recording itself goes on in both directions.
void CCDPage::OnListenToggled()
{
    if (!m_engine)
        return;
    const bool listen = m_listenSwitch.GetCheck();
    if (IsAnalog()) {
        if (listen) {
            m_engine->StopPlayback();
            m_engine->GetPlayQueue().SetRecordingFollow(true);
        }
        MuteCD(!listen);
    }
    DWORD state = State();
    if (!(state & kPlayerRecording))
        return;
    if (!listen) {
        ApplyState(state & ~kPlayerListening);
        if (!IsAnalog())
            m_engine->StopPlayback();
        return;
    }
    ApplyState(state | kPlayerListening);
    // The queue must be filled before PlayItem below, which selects a row in it.
    QueueListenItems();
    m_engine->SetPlayWhileRecording(listen);
    if (IsAnalog()) {
        // No file item starts in analog mode, so the event is posted by hand to bring the cursor,
        // the indicator and the slider to the track being recorded.
        if (m_frame)
            m_frame->PostWorkerTask(this, EV_ITEM_CD_TRACK_STARTED,
                                    static_cast<WPARAM>(m_engine->GetCDDeviceIndex()),
                                    m_engine->GetCurrentJobIndex());
    } else {
        PlayItem(m_rows.GetCursor(), true);
    }
}

// Replaces only the play queue, so the record jobs keep running. This serves listening that begins
// in the middle of a recording, where RebuildQueues would clear the jobs as well.
void CCDPage::QueueListenItems()
{
    if (!m_engine)
        return;
    m_engine->ClearPlayQueue();
    m_engine->GetPlayQueue().SetCDRangeExtension(false);
    CDiscInfo disc;
    char toc[kTocTextLength] = {};
    disc.GetTOCString(toc, sizeof toc);
    for (int row = 0; row < m_rows.Count() && row < kMaxCDRows; ++row) {
        if (!IsAnalog()) {
            char path[MAX_PATH] = {};
            int id = -1;
            std::string file;
            if (disc.FindTrackFile(row, path, sizeof path, &id) > 0 && path[0]) {
                file = path;
            } else {
                // The track is not in the library yet, hence -1. OnJobResult gives the item its id
                // once the file has been recorded and added.
                file = ListenFile(disc, row, toc);
                id = -1;
            }
            m_engine->AddFileItem(file.c_str(), id, this, -1);
        }
        m_engine->SetPlayItemSkipped(row, true);
    }
    // Skip flags are cleared only after every row has been handled, and only for ticked rows, so
    // playback passes over the others.
    for (int row = 0; row < m_rows.Count(); ++row) {
        if (m_rows.IsTicked(row))
            m_engine->SetPlayItemSkipped(row, false);
    }
}
