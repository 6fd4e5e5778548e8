// What the main window's tests share: the toolkit and a CApp for the run, a
// private registry per test, pages that note what the frame asks of them,
// and a frame made over an engine and a library of the test's own.
#pragma once

#include "mainwnd/MainFrame.h"
#include "pages/Page.h"

#include "engine/core/Engine.h"
#include "library/db/MusicDatabase.h"
#include "tests/common/RegistrySandbox.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

namespace frametest {

// Serves the thread's queue until it is empty (and at least ms have passed).
void Pump(DWORD ms = 0);
// Pumps until the condition holds; false when it did not within the time.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 5000);

struct SeenEvent
{
    UINT code;
    WPARAM wParam;
    LPARAM lParam;
};

class FakePage : public CPage
{
public:
    explicit FakePage(int slot) : m_slot(slot) {}

    bool CreatePage(CMainFrame* parent, int x, int y, int width, int height) override;
    void OnEngineEvent(UINT code, WPARAM wParam, LPARAM lParam) override;
    void SetPlayerState(DWORD state, bool update) override;
    void LayoutControls() override {}
    void Activate(bool active) override;
    int PlayItem(int row, bool start) override;
    int Play(bool fromUser) override;
    void Stop() override
    {
        ++stops;
        if (onStop)
            onStop();
    }
    void Pause() override { ++pauses; }
    void PreviousTrack() override { ++previousTracks; }
    void NextTrack() override { ++nextTracks; }
    void Eject() override { ++ejects; }
    void StartRecording(int, bool, bool, bool) override { ++recordings; }
    bool CanClose() override { return canClose; }
    void SaveTreeState() override { ++treeSaves; }
    void RestoreTreeState() override { ++treeRestores; }
    void OnRestore(bool activated) override;
    bool ListHasCursorRow() const override { return hasCursorRow; }
    int ListGetRowCount() const override { return hasCursorRow ? 3 : 0; }
    void ListSetCursorRow(int row) override { cursorRow = row; }
    HWND GetListWindow() const override { return list; }
    RecordListState GetRecordListState() override { return recordListState; }

    // Run by Stop, as a command that opens a dialog would.
    std::function<void()> onStop;
    // The window messages the page received.
    std::vector<SeenEvent> messages;
    std::vector<SeenEvent> events;
    std::vector<bool> activations;
    int stateCalls = 0;
    int plays = 0;
    int stops = 0;
    int pauses = 0;
    int previousTracks = 0;
    int nextTracks = 0;
    int ejects = 0;
    int recordings = 0;
    int itemPlays = 0;
    int treeSaves = 0;
    int treeRestores = 0;
    int restores = 0;
    int cursorRow = -1;
    bool canClose = true;
    bool hasCursorRow = false;
    HWND list = nullptr;
    RecordListState recordListState = RecordListState::kNoList;

protected:
    bool OnEvent(CVLEvent& event) override;

private:
    int m_slot;
};

// The page the frame made for a slot in the running test.
FakePage* Page(int slot);

class FrameTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the frame (hidden, as the application does) and shows it.
    void MakeFrame(bool startCompact = false);
    // Error codes the frame reported since the test began.
    std::vector<HRESULT> ReportedErrors() const;
    static DWORD UserDword(const char* name, DWORD fallback = 0xFFFFFFFF);
    static void SetUserDword(const char* name, DWORD value);

    std::unique_ptr<RegistrySandbox> m_sandbox;
    CEngine m_engine;
    CMusicDatabase m_database;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace frametest
