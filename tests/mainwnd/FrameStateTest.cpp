// The player state word and what follows it on the frame's controls.
#include "tests/mainwnd/FrameFixture.h"

#include "resources/mainwnd/MainWndIds.h"

#include <string>
#include <thread>

namespace frametest {
namespace {

// Sets the player state word and checks the buttons, menu items, title, navigation marks and
// slider that follow from it. SetPlayerState replaces the whole word and works the controls out
// again, also from the page's cursor row and the playing page, so these are set before the call.
// The helpers read the menu and the title as the user would see them. One test makes the call from
// another thread, where the change arrives only when the UI thread pumps.
bool MenuEnabled(CMainFrame& frame, UINT id)
{
    // An id that is not in the menu gives 0xFFFFFFFF, which has the grey bit set, so a missing
    // item counts as disabled.
    return !(GetMenuState(frame.GetMainMenu().GetHandle(), id, MF_BYCOMMAND) & MF_GRAYED);
}

std::string MenuText(CMainFrame& frame, UINT id)
{
    char text[128] = {};
    frame.GetMainMenu().GetText(id, text, sizeof text);
    return text;
}

std::string Title(CMainFrame& frame)
{
    char title[MAX_PATH] = {};
    frame.GetTitle(title, sizeof title);
    return title;
}

// The fake page starts without a cursor row, so the five play controls are off, while Eject,
// Continuous, Shuffle and Record do not depend on it.
TEST_F(FrameTest, PlayControlsNeedAListWithACursorRow)
{
    MakeFrame();
    m_frame->SetPlayerState(0, true);
    for (FrameButton button :
         {kButtonPlay, kButtonPrevious, kButtonNext, kButtonPause, kButtonStop})
        EXPECT_FALSE(m_frame->GetButton(button).IsEnabled()) << button;
    for (UINT id : {ID_PLAY_PLAY, ID_PLAY_STOP, ID_PLAY_PREVIOUS, ID_PLAY_NEXT, ID_PLAY_PAUSE})
        EXPECT_FALSE(MenuEnabled(*m_frame, id)) << id;
    for (FrameButton button : {kButtonEject, kButtonContinuous, kButtonShuffle, kButtonRecord})
        EXPECT_TRUE(m_frame->GetButton(button).IsEnabled()) << button;

    Page(CPage::kCDPage)->hasCursorRow = true;
    // The state is still 0, but the call is needed: changing the page's flag tells the frame
    // nothing.
    m_frame->SetPlayerState(0, true);
    for (FrameButton button :
         {kButtonPlay, kButtonPrevious, kButtonNext, kButtonPause, kButtonStop})
        EXPECT_TRUE(m_frame->GetButton(button).IsEnabled()) << button;
    EXPECT_TRUE(m_frame->GetPlayStatus().IsShowingMessage() == false);

    // No CD: nothing to record.
    m_frame->SetPlayerState(kPlayerNoCD, true);
    EXPECT_FALSE(m_frame->GetButton(kButtonRecord).IsEnabled());
    EXPECT_FALSE(MenuEnabled(*m_frame, ID_PLAY_RECORD));
}

// Recording turns the Record command into its opposite and greys the three settings commands. When
// it ends, texts, buttons and marks must all return to what they were.
TEST_F(FrameTest, RecordingLocksSettingsAndGivesTheTitleBackAtTheEnd)
{
    MakeFrame();
    m_frame->SetPlayerState(kPlayerRecording, true);
    EXPECT_EQ(MenuText(*m_frame, ID_PLAY_RECORD), "Stop &Record\tCtrl+R");
    for (UINT id : {ID_OPTIONS_PREFERENCES, ID_OPTIONS_WIZARD, ID_RECORDING_OPTIONS})
        EXPECT_FALSE(MenuEnabled(*m_frame, id)) << id;
    EXPECT_TRUE(m_frame->GetButton(kButtonRecord).IsPushed());
    // Stop stays on while recording, even without a list to play.
    EXPECT_TRUE(m_frame->GetButton(kButtonStop).IsEnabled());
    EXPECT_TRUE(m_frame->GetRecStatus().IsPreparing());
    // Masked, because the mark is a set of bits and only the recording one matters here.
    EXPECT_EQ(m_frame->GetNavBar().GetItemMark(CPage::kCDPage) & kNavMarkRecording,
              kNavMarkRecording);

    // Stands for the progress that a recording writes into the title; ending the recording must
    // put the program's name back.
    m_frame->SetTitle("37% Recorded");
    m_frame->SetPlayerState(0, true);
    EXPECT_EQ(Title(*m_frame), "Cantaro");
    EXPECT_EQ(MenuText(*m_frame, ID_PLAY_RECORD), "&Record\tCtrl+R");
    EXPECT_TRUE(MenuEnabled(*m_frame, ID_OPTIONS_PREFERENCES));
    EXPECT_FALSE(m_frame->GetButton(kButtonRecord).IsPushed());
    EXPECT_EQ(m_frame->GetNavBar().GetItemMark(CPage::kCDPage), 0u);
}

// Seekable has a meaning only while something plays. The frame drops the bit when it comes alone,
// and forgets the playing page along with it.
TEST_F(FrameTest, StoppingClearsSeekableAndThePlayingPage)
{
    MakeFrame();
    CPage* library = m_frame->GetPage(CPage::kLibraryPage);
    m_frame->SetPlayingPage(library);
    m_frame->SetPlayerState(kPlayerPlaying | kPlayerSeekable, true);
    EXPECT_TRUE(m_frame->GetPositionSlider().IsEnabled());
    EXPECT_EQ(m_frame->GetNavBar().GetItemMark(CPage::kLibraryPage), kNavMarkPlaying);
    EXPECT_EQ(MenuText(*m_frame, ID_PLAY_PLAY), "Stop &Play\tCtrl+P");
    EXPECT_TRUE(m_frame->GetButton(kButtonPlay).IsPushed());
    // Moved off 0, so that the reset by the stop can be seen.
    m_frame->GetPositionSlider().SetPosition(40);

    // Asks for seekable without playing; the word that is kept must not have the bit.
    m_frame->SetPlayerState(kPlayerSeekable, true);
    EXPECT_EQ(m_frame->GetPlayerState() & kPlayerSeekable, 0u);
    EXPECT_EQ(m_frame->GetPlayingPage(), nullptr);
    EXPECT_FALSE(m_frame->GetPositionSlider().IsEnabled());
    EXPECT_EQ(m_frame->GetPositionSlider().GetPosition(), 0);
    EXPECT_FALSE(m_frame->GetButton(kButtonReturn).IsEnabled());
    EXPECT_EQ(m_frame->GetNavBar().GetItemMark(CPage::kLibraryPage), 0u);
}

// While paused, Play is offered again in the menu and its button is not pushed, but the button
// shows the hot face to tell that a track is still under way.
TEST_F(FrameTest, PausedPlayingShowsResumeAndTheHotPlayButton)
{
    MakeFrame();
    m_frame->SetPlayerState(kPlayerPlaying | kPlayerPaused, true);
    EXPECT_EQ(MenuText(*m_frame, ID_PLAY_PAUSE), "Res&ume\tPause");
    EXPECT_EQ(MenuText(*m_frame, ID_PLAY_PLAY), "&Play\tCtrl+P");
    EXPECT_TRUE(m_frame->GetButton(kButtonPause).IsPushed());
    EXPECT_FALSE(m_frame->GetButton(kButtonPlay).IsPushed());
    EXPECT_TRUE(m_frame->GetButton(kButtonPlay).IsPlayingWhilePaused());
    EXPECT_EQ(m_frame->GetButton(kButtonPlay).GetShownFace(), kFaceHot);
    // The icon is null in the dark half of its blinking, so seeing null once within the second is
    // enough.
    EXPECT_TRUE(WaitFor([&] { return m_frame->GetPlayStatus().GetStateIcon() == nullptr; }, 1000))
        << "the paused icon blinks";
}

TEST_F(FrameTest, StateChangesFromAnotherThreadReachTheUiThread)
{
    MakeFrame();
    std::thread other([&] { m_frame->SetPlayerState(kPlayerRecording, true); });
    // Joined before anything is pumped, so SetPlayerState must return without waiting for the UI
    // thread; if it waited, this would never end.
    other.join();
    // The change takes effect only once the queue is served, which WaitFor does.
    EXPECT_TRUE(WaitFor([&] { return m_frame->GetPlayerState() == kPlayerRecording; }));
    EXPECT_TRUE(m_frame->GetButton(kButtonRecord).IsPushed());
}

// The group describes what is playing, so a state without the playing bit must empty it.
TEST_F(FrameTest, GroupIsClearedWhenNothingPlays)
{
    MakeFrame();
    CPlayingGroup group;
    group.trackCount = 1;
    group.trackFields[0] = 4;
    m_frame->SetPlayingGroup(group);
    EXPECT_EQ(m_frame->GetPlayingGroup().trackCount, 1);
    m_frame->SetPlayerState(0, true);
    EXPECT_EQ(m_frame->GetPlayingGroup().trackCount, 0);
}

} // namespace
} // namespace frametest
