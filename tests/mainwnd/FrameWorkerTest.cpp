// The engine's events: taken by the worker thread in order, handled on the
// UI thread and passed on to the pages.
#include "tests/mainwnd/FrameFixture.h"

#include "engine/core/EngineEvents.h"

namespace frametest {
namespace {

// Broadcasts engine events and posts worker tasks, then checks what reaches the fake pages and
// what the frame does with them itself. An event goes from the caller to the worker thread and
// from there to the UI thread, so after a broadcast the tests pump with WaitFor before they look.
// This helper searches a page's record for a code, wherever it stands among the others.
bool HasEvent(FakePage* page, UINT code)
{
    for (const SeenEvent& event : page->events)
        if (event.code == code)
            return true;
    return false;
}

// Each event carries its number as the first parameter, so a lost, doubled or swapped one shows as
// a wrong count or a number out of place.
TEST_F(FrameTest, EngineEventsReachEveryPageInOrder)
{
    MakeFrame();
    for (UINT i = 0; i < 50; ++i)
        m_engine.Broadcast(EV_PLAY_POSITION, i, 100);
    // Broadcast returns before the pages have seen anything, so the test has to pump until the
    // events are in.
    ASSERT_TRUE(WaitFor([] { return Page(CPage::kSearchPage)->events.size() >= 50; }));
    for (int slot = 0; slot < 3; ++slot) {
        const auto& events = Page(slot)->events;
        ASSERT_EQ(events.size(), 50u) << slot;
        for (UINT i = 0; i < 50; ++i)
            EXPECT_EQ(events[i].wParam, i);
    }
}

// The sender already knows what it reports, so it is left out. PostWorkerTask is waited for, while
// RunWorkerTask has reached the pages by the time it returns and is checked without pumping.
TEST_F(FrameTest, AWorkerTaskReachesEveryPageButItsSender)
{
    MakeFrame();
    FakePage* sender = Page(CPage::kCDPage);
    m_frame->PostWorkerTask(sender, EV_RECORD_PROGRESS, 10, 20);
    ASSERT_TRUE(WaitFor([] { return HasEvent(Page(CPage::kSearchPage), EV_RECORD_PROGRESS); }));
    EXPECT_TRUE(HasEvent(Page(CPage::kLibraryPage), EV_RECORD_PROGRESS));
    // Checked after two other pages have the event, so its absence here is not just a matter of
    // time.
    EXPECT_FALSE(HasEvent(sender, EV_RECORD_PROGRESS));
    m_frame->RunWorkerTask(sender, EV_RECORD_FINISHED, 0, 0);
    EXPECT_TRUE(HasEvent(Page(CPage::kLibraryPage), EV_RECORD_FINISHED));
    EXPECT_FALSE(HasEvent(sender, EV_RECORD_FINISHED));
}

// The error ends playing and listening but leaves a recording alone: of the three bits set, only
// the recording one remains.
TEST_F(FrameTest, APlaybackErrorIsReportedAndStopsPlayingEverywhere)
{
    MakeFrame();
    m_frame->SetPlayerState(kPlayerPlaying | kPlayerListening | kPlayerRecording, true);
    const HRESULT code = static_cast<HRESULT>(0x800404C1L);
    m_engine.Broadcast(EV_PLAYBACK_ERROR, static_cast<UINT_PTR>(code), 0);
    ASSERT_TRUE(WaitFor([] { return HasEvent(Page(CPage::kCDPage), EV_PLAYBACK_ERROR); }));
    EXPECT_EQ(m_frame->GetPlayerState(), kPlayerRecording);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_GE(Page(slot)->stateCalls, 1) << slot;
    const std::vector<HRESULT> errors = ReportedErrors();
    ASSERT_FALSE(errors.empty());
    // The last error is compared and not the number of them, so an earlier report does not matter.
    EXPECT_EQ(errors.back(), code);
}

// Positions from the engine move the slider and the time, but between the grab and the release the
// slider belongs to the user.
TEST_F(FrameTest, PositionsMoveTheSliderUnlessItIsDragged)
{
    MakeFrame();
    m_frame->SetPlayerState(kPlayerPlaying | kPlayerSeekable, true);
    m_frame->GetPositionSlider().SetRange(0, 200000);
    m_frame->GetPlayStatus().SetTrack(1, "Title", "Artist", 200000);
    m_engine.Broadcast(EV_ITEM_POSITION, 5000, 200000);
    ASSERT_TRUE(WaitFor([&] { return m_frame->GetPositionSlider().GetPosition() == 5000; }));
    EXPECT_EQ(m_frame->GetPlayStatus().GetTime(), 5000u);

    // The slider's notices are made by hand and given straight to the frame, so no mouse is
    // needed.
    CVLEvent grab(kEventNotify, kNotifySliderDragStart, &m_frame->GetPositionSlider());
    m_frame->HandleEvent(grab);
    EXPECT_TRUE(m_frame->IsSliderDragging());
    m_engine.Broadcast(EV_ITEM_POSITION, 9000, 200000);
    // Waits until the page has the second event. Without this the slider could still stand at 5000
    // only because 9000 had not come yet.
    ASSERT_TRUE(WaitFor([] { return Page(CPage::kCDPage)->events.size() >= 2; }));
    EXPECT_EQ(m_frame->GetPositionSlider().GetPosition(), 5000);
    CVLEvent release(kEventNotify, kNotifySliderReleased, &m_frame->GetPositionSlider());
    m_frame->HandleEvent(release);
    EXPECT_FALSE(m_frame->IsSliderDragging());
}

TEST_F(FrameTest, AMinimisedRecordingShowsItsProgressInTheTitle)
{
    MakeFrame();
    m_frame->SetPlayerState(kPlayerRecording, true);
    m_frame->Minimize();
    Pump();
    // 37 of 100 gives the 37% expected in the title.
    m_engine.Broadcast(EV_RECORD_PROGRESS, 37, 100);
    char title[64] = {};
    ASSERT_TRUE(WaitFor([&] {
        m_frame->GetTitle(title, sizeof title);
        return std::string(title) == "37% Recorded";
    }));
    // Ending the recording gives the title back, even with the window still minimised.
    m_frame->SetPlayerState(0, true);
    m_frame->GetTitle(title, sizeof title);
    EXPECT_STREQ(title, "Cantaro");
}

// Each case gives a kind and a detail of a read failure, the error that must be reported and
// whether the work stops. Within kind 0 the detail decides: 1 and 2 stop everything, 0 does not.
TEST_F(FrameTest, ReadFailuresSayWhyAndStopTheRecordingUnlessOneTrackFailed)
{
    MakeFrame();
    struct Case
    {
        WPARAM kind;
        LPARAM detail;
        HRESULT code;
        bool stops;
    };
    // A track that cannot be read fails alone; the others are still recorded.
    for (const Case& test : {Case{0, 1, static_cast<HRESULT>(0x800404E8L), true},
                             Case{0, 2, static_cast<HRESULT>(0x800404E9L), true},
                             Case{0, 0, static_cast<HRESULT>(0x800404C9L), false},
                             Case{1, 0, static_cast<HRESULT>(0x800404CBL), true},
                             Case{2, 0, static_cast<HRESULT>(0x800404E1L), true}}) {
        // Set anew in each round, because the case before may have cleared both bits.
        m_frame->SetPlayerState(kPlayerRecording | kPlayerPlaying, true);
        // Reports add up over the rounds, so the wait is for the list to grow and the newest entry
        // is the one compared.
        const size_t before = ReportedErrors().size();
        m_engine.Broadcast(EV_JOB_READ_STATE, test.kind, test.detail);
        ASSERT_TRUE(WaitFor([&] { return ReportedErrors().size() > before; })) << test.kind;
        EXPECT_EQ(ReportedErrors().back(), test.code);
        // Only the busy bits are compared: none may be left after a failure that stops, and both
        // must remain when a single track failed.
        EXPECT_EQ(m_frame->GetPlayerState() & kPlayerBusyMask,
                  test.stops ? 0u : kPlayerRecording | kPlayerPlaying)
            << test.kind << " " << test.detail;
    }
}

} // namespace
} // namespace frametest
