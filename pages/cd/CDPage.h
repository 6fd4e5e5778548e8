// CCDPage: the "Play / Record CD" page. It lists the tracks of the audio CD
// in the selected drive, shows and edits the disc's title, artist and genre
// and the track names, lets the user tick tracks, plays the ticked tracks,
// switches drives, follows the CD coming and going, and records.
//
// The class is split by topic: CDPageCreate.cpp (life, controls),
// CDPageLayout.cpp, CDPageDisc.cpp (drives, filling, the timer),
// CDPageEvents.cpp (the toolkit's events, keys, edits, command-line play),
// CDPagePlayback.cpp, CDPageState.cpp (activation, state, now playing),
// CDPageRecord.cpp (the Record command), CDPageRecordStart.cpp (the queues
// of a recording, listening), CDPageTicks.cpp (ticks, record status, space)
// and CDPageRecordEvents.cpp.
//
// Threads: the UI thread. The frame hands the engine's events over on it.
#pragma once

#include "pages/Page.h"
#include "pages/cd/CDTrackRows.h"

#include "kits/toolkit/Button.h"
#include "kits/toolkit/Edit.h"
#include "kits/toolkit/ImageButton.h"
#include "kits/toolkit/ImageControl.h"
#include "kits/toolkit/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDiscInfo;

class CCDPage : public CPage
{
public:
    CCDPage();
    ~CCDPage() override;

    // The maker the frame is given for the CD page's slot.
    static std::unique_ptr<CPage> Make();

    // ----- The page protocol.
    bool CreatePage(CMainFrame* parent, int x, int y, int width, int height) override;
    void OnEngineEvent(UINT code, WPARAM wParam, LPARAM lParam) override;
    void SetPlayerState(DWORD state, bool update) override;
    void LayoutControls() override;
    void Activate(bool active) override;
    bool OnCellEdited(CTrackList* list, int row, int column, const char* text) override;
    void OnRecordButtonMouseMove() override;
    void OnRecordButtonEnter() override;
    void OnRecordButtonLeave() override;
    void OnRecordButtonDown() override;
    int Play(bool fromUser) override;
    void Pause() override;
    void Stop() override;
    void PreviousTrack() override;
    void NextTrack() override;
    void Eject() override;
    int PlayItem(int row, bool start) override;
    void UpdateNowPlaying() override;

    // ----- What the frame asks of the CD page.
    void RefreshTrackStates() override;
    void ShowRecordTrackInfo() override;
    int CountPendingTracks() override;
    // how: 0 asks the user; 1, 2 and 3 as "RecordPrefs".
    void OnRecordCommand(int how) override;
    // choice as OnRecordCommand's; useStatus: tracks recorded before follow
    // their status; rebuild: the queues are made anew; fromCommand: the
    // Record command starts it.
    void StartRecording(int choice, bool useStatus, bool rebuild, bool fromCommand) override;
    void SelectDrive(LONG index) override;
    RecordListState GetRecordListState() override;

    // The current list, for the frame and the base.
    HWND GetListWindow() const override;
    bool ListHasCursorRow() const override;
    int ListGetRowCount() const override;
    void ListSetCursorRow(int row) override;

    // ----- Others.
    int PlayFromStart() { return Play(true); }
    void GetTitleText(char* buffer, int length) const;
    void CheckAll();
    void CheckNone();
    void OnCheckToggled(int row);
    void OnListenToggled();
    void QueueListenItems();
    void RefreshRowState(int row, bool force);
    int CollectRecordedRows(int max, int* rows);
    uint64_t GetRequiredBytes();
    void UpdateDiskSpaceText();
    bool IsMixedModeCD() const;
    int SetAnalogCDVolume(bool restore);

    // What tests look at.
    CCDTrackRows& Rows() { return m_rows; }
    bool IsListenChecked() const { return m_listenSwitch.GetCheck(); }
    std::string GetDiskSpaceText() const { return m_diskSpace.GetText(); }
    LONG GetCurrentDrive() const { return m_drive; }
    LONG GetDriveCount() const { return m_driveCount; }
    bool IsDriveButtonShown() const;
    bool IsToRecord(int row) const;

protected:
    bool OnEvent(CVLEvent& event) override;
    bool HandleEvent(CVLEvent& event) override;

private:
    // Creation (CDPageCreate.cpp).
    bool CreateControls();
    void ObserveControls();

    // Drives, filling and the timer (CDPageDisc.cpp).
    void FillDriveMenu();
    void FillTrackList(bool checkReady);
    void RereadDiscSummary();
    void OnTimer();
    bool DriveButtonWanted() const;

    // Events (CDPageEvents.cpp).
    bool OnRawMessage(CVLEvent& event);
    bool OnNotify(CVLEvent& event);
    bool OnKey(CVLEvent& event);
    bool OnCommand(UINT id);
    void OnDiscEdit(CVLEdit* edit);
    void OnCommandLinePlay(WPARAM track, LPARAM letter);
    void OnRowActivated();
    void OnSelectionChanged();

    // Playback (CDPagePlayback.cpp).
    void QueueTicked();
    void OnItemStartedEvent(UINT_PTR item, LONG index);
    void OnCDTrackStartedEvent(LONG index);
    void OnNextItem(UINT code, LPARAM index);
    void PlayItemWhileRecording(int row, bool otherWasPlaying);
    void MuteCD(bool mute);

    // Recording (CDPageRecord*.cpp).
    // The window that the Record command's questions are modal over.
    HWND DialogOwner() const;
    void StopBranch();
    void ResumeBranch();
    bool RunRecordChecks(bool interactive, int& choice, bool& nothingTicked);
    void RebuildQueues(int choice, bool useStatus, bool listen, int& firstPlay);
    std::string ListenFile(CDiscInfo& disc, int row, const char* toc);
    void RestartAt(int row);
    void OnJobProgress(UINT_PTR done, UINT_PTR length);
    void OnJobDone(WPARAM wParam);
    void OnJobResult(WPARAM wParam, LPARAM lParam);
    void OnRecordingFinished();
    void LowerEncoderPriority();
    bool RecordHoverActive() const;
    void SkipRow(int row, bool skip);
    bool PlaysWhileOtherPage() const { return IsOtherPagePlaying(); }

    // State helpers.
    DWORD State() const { return GetPlayerState(); }
    void ApplyState(DWORD state) { SetPlayerState(state, true); }
    bool IsAnalog() const;
    static DWORD UserPref(const char* name, DWORD fallback);
    static void SetUserPref(const char* name, DWORD value);

    CVLCheckButton m_listenSwitch;
    CVLImageButton m_checkAll;
    CVLImageButton m_checkNone;
    CVLText m_titleLabel;
    CVLText m_artistLabel;
    CVLText m_genreLabel;
    CVLText m_diskSpace;
    CVLEdit m_titleEdit;
    CVLEdit m_artistEdit;
    CVLEdit m_genreEdit;
    CVLImageButton m_driveButton;
    CVLImageControl m_diskImage;
    CVLMenu m_driveMenu;
    std::unique_ptr<CTrackList> m_list;
    CCDTrackRows m_rows;
    UINT_PTR m_timer = 0;
    bool m_cdPresent = true;
    LONG m_drive = -1;
    LONG m_driveCount = 0;
    bool m_toRecord[kMaxCDRows] = {};
    // Rows whose job ran in this recording (EV_JOB_STARTED): the end of the
    // recording does not record them again, whether they failed or their
    // status has not arrived yet.
    bool m_attempted[kMaxCDRows] = {};
    int m_recordingRow = -1;
    bool m_driveButtonShown = false;
};
