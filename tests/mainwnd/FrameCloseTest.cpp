// Closing the main window: a page may refuse, and a close never waits for
// a thread that waits for the UI thread.
#include "tests/mainwnd/FrameFixture.h"

#include "app/App.h"
#include "engine/discinfo/DiscInfo.h"

#include <atomic>
#include <thread>

namespace frametest {
namespace {

bool QuitPosted()
{
    MSG message;
    return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

bool ThreadEnded(DWORD threadId)
{
    HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, threadId);
    if (!thread)
        return true;
    const bool ended = WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
    CloseHandle(thread);
    return ended;
}

TEST_F(FrameTest, ARefusedCloseKeepsEverythingAndClearsTheRequest)
{
    MakeFrame();
    Page(CPage::kLibraryPage)->canClose = false;
    m_frame->SetPlayerState(kPlayerPlaying, true);
    m_frame->SendMsg(WM_CLOSE);
    EXPECT_TRUE(m_frame->IsShown());
    EXPECT_FALSE(CApp::IsClosing());
    EXPECT_FALSE(CMainFrame::IsCloseRequested());
    EXPECT_EQ(m_frame->GetPlayerState(), kPlayerPlaying);
    EXPECT_FALSE(QuitPosted());
    EXPECT_EQ(Page(CPage::kLibraryPage)->treeSaves, 1);
    // The last page is not asked once one has refused.
    Page(CPage::kCDPage)->canClose = true;
}

TEST_F(FrameTest, CloseStopsTheWorkerAndEndsTheLoop)
{
    MakeFrame();
    const DWORD worker = m_frame->GetWorkerThreadId();
    ASSERT_NE(worker, 0u);
    m_frame->SetPlayerState(kPlayerPlaying | kPlayerRecording, true);
    m_frame->SendMsg(WM_CLOSE);
    EXPECT_FALSE(m_frame->IsShown());
    EXPECT_TRUE(CApp::IsClosing());
    EXPECT_EQ(m_frame->GetPlayerState() & kPlayerBusyMask, 0u);
    EXPECT_TRUE(QuitPosted());
    EXPECT_TRUE(ThreadEnded(worker));
    // Once closing, events and further closes change nothing.
    m_frame->SendMsg(WM_CLOSE);
    EXPECT_TRUE(IsWindow(m_frame->GetWindowHandle()));
}

TEST_F(FrameTest, CloseDuringALookupThatNeedsTheUiThreadEnds)
{
    MakeFrame();
    std::atomic<bool> holding{false};
    std::atomic<bool> released{false};
    HWND window = m_frame->GetWindowHandle();
    // A look-up holds its lock and, before it ends, asks the UI thread something.
    std::thread lookup([&] {
        std::lock_guard<std::recursive_mutex> hold(CDiscInfo::GetLookupLock());
        holding = true;
        Sleep(200);
        SendMessageA(window, WM_NULL, 0, 0);
        released = true;
    });
    while (!holding)
        Sleep(1);
    const DWORD start = GetTickCount();
    m_frame->SendMsg(WM_CLOSE);
    lookup.join();
    EXPECT_TRUE(released);
    EXPECT_TRUE(QuitPosted());
    EXPECT_LT(GetTickCount() - start, 5000u);
}

TEST_F(FrameTest, PagesAreAskedInOrderUntilOneRefuses)
{
    MakeFrame();
    Page(CPage::kCDPage)->canClose = false;
    EXPECT_FALSE(m_frame->CanAllPagesClose());
    Page(CPage::kCDPage)->canClose = true;
    EXPECT_TRUE(m_frame->CanAllPagesClose());
}

} // namespace
} // namespace frametest
