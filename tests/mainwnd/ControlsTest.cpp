// The frame's controls: the navigation bar, the status windows, the
// retailer link, the Edit routing and the page base's defaults.
#include "tests/mainwnd/FrameFixture.h"

#include "mainwnd/FrameMessages.h"
#include "mainwnd/SharedBitmaps.h"

#include "resources/mainwnd/MainWndIds.h"

#include <string>

namespace frametest {
namespace {

// Packs client coordinates the way mouse messages carry them in lParam: x in the low word, y in
// the high word.
LPARAM ClientPoint(int x, int y)
{
    return MAKELPARAM(x, y);
}

// The clicks are sent to the bar's own window with SendMessageA, which returns once the click is
// handled, so each result can be checked on the next line. The fake pages log each Activate call
// in activations.
TEST_F(FrameTest, NavigationBarClicksOnlyChangeToAnotherItem)
{
    MakeFrame();
    CNavBar& bar = m_frame->GetNavBar();
    ASSERT_EQ(bar.GetItemCount(), 3);
    ASSERT_EQ(bar.GetSelectedIndex(), CPage::kCDPage);
    // Taken after the frame is up, so activations logged while it was being created do not count
    // as an effect of the clicks.
    const size_t before = Page(CPage::kLibraryPage)->activations.size();
    HWND window = bar.GetWindowHandle();
    // Below the last item, and on the selected one: nothing changes.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(10, 3 * kNavItemHeight + 5));
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(10, 5));
    EXPECT_EQ(bar.GetSelectedIndex(), CPage::kCDPage);
    EXPECT_EQ(Page(CPage::kLibraryPage)->activations.size(), before);

    // One item height plus 5 lands in the second item, index 1, which is the library page.
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(10, kNavItemHeight + 5));
    EXPECT_EQ(bar.GetSelectedIndex(), CPage::kLibraryPage);
    ASSERT_FALSE(Page(CPage::kLibraryPage)->activations.empty());
    EXPECT_TRUE(Page(CPage::kLibraryPage)->activations.back());
    // A change of page reaches both sides: the new page's last entry is true, the old page's is
    // false.
    EXPECT_FALSE(Page(CPage::kCDPage)->activations.back());
    EXPECT_EQ(UserDword("NavPage"), 1u);
    EXPECT_EQ(m_frame->GetCurrentPage(), m_frame->GetPage(CPage::kLibraryPage));

    // In Compact mode a change is not kept.
    bar.SetCompact(true);
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(10, 2 * kNavItemHeight + 5));
    EXPECT_EQ(bar.GetSelectedIndex(), CPage::kSearchPage);
    // The Compact click did select the search page, yet the stored preference still holds the 1
    // written by the library click.
    EXPECT_EQ(UserDword("NavPage"), 1u);
    // A page without an item does not leave the old selection standing: the call returns -1 and
    // the selected index becomes -1 too.
    EXPECT_EQ(bar.SelectPage(7), -1) << "no item has that page";
    EXPECT_EQ(bar.GetSelectedIndex(), -1);
}

// Times go in as milliseconds and come out as minutes and seconds: 65000 gives 1:05 and the length
// of 125000 gives 2:05. The compact form differs only by the blanks around the slash.
TEST_F(FrameTest, PlayStatusTimesAndItsCompactForm)
{
    MakeFrame();
    CPlayStatusWnd& status = m_frame->GetPlayStatus();
    status.SetTrack(3, "Title", "", 125000);
    status.SetTime(65000);
    EXPECT_EQ(status.FormatTime(), "1:05/2:05");
    status.SetTime(130000); // beyond the length: ignored
    EXPECT_EQ(status.GetTime(), 65000u);
    status.SetCompact(true);
    EXPECT_EQ(status.FormatTime(), "1:05 / 2:05");
    status.ResetTime();
    EXPECT_EQ(status.GetTime(), 0u);
    const int mode = status.GetDisplayMode();
    SendMessageA(status.GetWindowHandle(), WM_STATUS_TOGGLE_TIME, 0, 0);
    EXPECT_NE(status.GetDisplayMode(), mode);
    // A click on the window toggles the same mode as the message before it, so the two toggles
    // together restore the starting mode.
    SendMessageA(status.GetWindowHandle(), WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(status.GetDisplayMode(), mode);
}

// Paused wins over playing when both bits are set, so the first icon is the paused one. In the off
// phase of the blink the icon is null, which is what the two waits look for.
TEST_F(FrameTest, PauseBlinksAndResumeShowsThePlayingIcon)
{
    MakeFrame();
    CPlayStatusWnd& status = m_frame->GetPlayStatus();
    status.SetState(kPlayerPlaying | kPlayerPaused);
    EXPECT_EQ(status.GetStateIcon(), GetSharedBitmap(kSharedPaused));
    // WaitFor dispatches messages between its checks, so the blink can go on while the test waits
    // for each phase.
    EXPECT_TRUE(WaitFor([&] { return status.GetStateIcon() == nullptr; }, 1000));
    EXPECT_TRUE(WaitFor([&] { return status.GetStateIcon() != nullptr; }, 1000));
    status.SetState(kPlayerPlaying);
    EXPECT_EQ(status.GetStateIcon(), GetSharedBitmap(kSharedPlaying));
    Pump(400);
    EXPECT_EQ(status.GetStateIcon(), GetSharedBitmap(kSharedPlaying)) << "the blink has stopped";
}

TEST_F(FrameTest, AShortLookupKeepsItsAnimationForTwoSeconds)
{
    MakeFrame();
    m_frame->SetPlayerState(kPlayerLookup, true);
    CRecStatusWnd& status = m_frame->GetRecStatus();
    EXPECT_TRUE(status.IsLookupShown());
    Pump(500);
    // The moment the look-up state ends, not the moment the animation goes away. The look-up has
    // then lasted about 500 ms.
    const DWORD hidden = GetTickCount();
    m_frame->SetPlayerState(0, true);
    EXPECT_TRUE(status.IsLookupShown());
    ASSERT_TRUE(WaitFor([&] { return !status.IsLookupShown(); }, 4000));
    // Of the two seconds about 1500 ms are left after the 500 ms look-up. The bound of 1300 leaves
    // some slack for timer and clock steps.
    EXPECT_GE(GetTickCount() - hidden, 1300u);
}

TEST_F(FrameTest, RecordStatusCountsAndItsMessages)
{
    MakeFrame();
    CRecStatusWnd& status = m_frame->GetRecStatus();
    // Without any jobs the current number is still 1. With 5 jobs and 2 pending, below, it is 5 -
    // 2 = 3.
    EXPECT_EQ(status.FormatJobCount(), "1 of 0");
    status.SetJobTotal(5);
    status.SetPendingCount(2);
    EXPECT_EQ(status.FormatJobCount(), "3 of 5");
    status.SetTrack(1, "Song", "Band", 1000);
    // 2000 lies beyond the track's length of 1000 and is ignored, so the progress stays at 0. 500
    // lies within it and is taken.
    status.SetJobProgress(2000);
    EXPECT_EQ(status.GetJobProgress(), 0u);
    status.SetJobProgress(500);
    EXPECT_EQ(status.GetJobProgress(), 500u);
    // Every second speed counts, the first one too.
    status.SetSpeed(2.5f);
    // The second call, so 3.5 is dropped and 2.5 stays. The third call, with 4.5, counts again.
    status.SetSpeed(3.5f);
    EXPECT_FLOAT_EQ(status.GetSpeed(), 2.5f);
    status.SetSpeed(4.5f);
    EXPECT_FLOAT_EQ(status.GetSpeed(), 4.5f);

    m_frame->SetPlayerState(kPlayerNoCD, true);
    EXPECT_EQ(status.GetMessage(), "CD not loaded");
    // The fake's answer has to be in place before the state changes, because the change to 0 picks
    // the message from it.
    Page(CPage::kCDPage)->recordListState = RecordListState::kNothingToRecord;
    m_frame->SetPlayerState(0, true);
    EXPECT_EQ(status.GetMessage(), "Recording Complete");
    Page(CPage::kCDPage)->recordListState = RecordListState::kTracksToRecord;
    // The player state stays 0 here, so the text is brought up to date by a direct call.
    m_frame->UpdateRecordStatusText();
    EXPECT_EQ(status.GetMessage(), "Ready to Record");
}

// Plain encoding would give Simon%20%26%20Garfunkel%20%26%20Co. Dropping the first %20 and the
// first %26 leaves a single %20 between the first two words, while the second ampersand stays
// encoded.
TEST(RetailerLink, TheKeywordDropsItsFirstEncodedBlankAndAmpersand)
{
    EXPECT_EQ(EncodeRetailerKeyword("Simon & Garfunkel & Co"), "Simon%20Garfunkel%20%26%20Co");
    EXPECT_EQ(EncodeRetailerKeyword("AC/DC"), "AC%2FDC");
    // The letter a needs no encoding, so the 300 characters are cut by the limit of 260 alone.
    EXPECT_EQ(EncodeRetailerKeyword(std::string(300, 'a')).size(), 260u);
}

// An edit target with a fixed command mask that counts the calls routed to it. Paste keeps the
// source pointer without owning it, so a test can tell which target the frame named.
class FakeTarget : public IEditTarget
{
public:
    explicit FakeTarget(DWORD mask) : m_mask(mask) {}
    int Paste(HWND, IEditTarget* source) override
    {
        pastedFrom = source;
        return 1;
    }
    int Copy(HWND) override { return ++copies; }
    int Cut(HWND) override { return ++cuts; }
    int Delete() override { return ++deletes; }
    DWORD GetCommandMask() override { return m_mask; }
    HRESULT RenderFormat(HGLOBAL*, UINT) override { return E_NOTIMPL; }
    bool GetPreferredFormat(UINT*) override { return false; }

    IEditTarget* pastedFrom = nullptr;
    int copies = 0;
    int cuts = 0;
    int deletes = 0;

private:
    DWORD m_mask;
};

// GetMenuState returns -1 for an id the menu lacks. That value has the MF_GRAYED bit set, so a
// missing item counts as disabled.
bool EditItemEnabled(CMainFrame& frame, UINT id)
{
    return !(GetMenuState(frame.GetMainMenu().GetHandle(), id, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(FrameTest, EditCommandsFollowTheTargetsMask)
{
    MakeFrame();
    m_frame->SetEditTarget(nullptr);
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE})
        EXPECT_FALSE(EditItemEnabled(*m_frame, id)) << id;
    m_frame->EditCopy(); // nothing to do it on

    FakeTarget list(kEditCopy | kEditDelete);
    FakeTarget tree(kEditPaste);
    m_frame->SetEditTarget(&list);
    EXPECT_FALSE(EditItemEnabled(*m_frame, ID_EDIT_CUT));
    EXPECT_TRUE(EditItemEnabled(*m_frame, ID_EDIT_COPY));
    EXPECT_FALSE(EditItemEnabled(*m_frame, ID_EDIT_PASTE));
    EXPECT_TRUE(EditItemEnabled(*m_frame, ID_EDIT_DELETE));
    m_frame->EditCopy();
    EXPECT_EQ(list.copies, 1);
    // The new target has not copied anything itself, so the paste must be handed the earlier one,
    // list.
    m_frame->SetEditTarget(&tree);
    m_frame->EditPaste();
    EXPECT_EQ(tree.pastedFrom, &list) << "the paste source is the last target that copied";
    // Dispatches what is still queued, so that the page's message log is complete before it is
    // read.
    Pump();
    const auto& got = Page(CPage::kLibraryPage)->messages;
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got.back().code, WM_EDIT_TARGET_CHANGED);
    // The message carries the new target's command mask in wParam.
    EXPECT_EQ(got.back().wParam, kEditPaste);
    // Both targets are locals, while the frame lives until TearDown, so it must let go of the
    // current one before they go out of scope.
    m_frame->SetEditTarget(nullptr);
}

TEST_F(FrameTest, PageBaseDefaults)
{
    MakeFrame();
    FakePage* cd = Page(CPage::kCDPage);
    FakePage* library = Page(CPage::kLibraryPage);
    m_frame->SetPlayingPage(cd);
    m_frame->SetPlayerState(0, true);
    m_frame->SetPlayingPage(cd); // the state word says nothing plays
    EXPECT_FALSE(library->IsOtherPagePlaying());
    m_frame->SetPlayerState(kPlayerPlaying, true);
    // The same call as before, but with the playing bit set first. Now the library page sees
    // another page playing, and the CD page does not count itself.
    m_frame->SetPlayingPage(cd);
    EXPECT_TRUE(library->IsOtherPagePlaying());
    EXPECT_FALSE(cd->IsOtherPagePlaying());

    cd->cursorRow = 5;
    cd->OnPlaybackEnded(1, 0);
    EXPECT_EQ(cd->cursorRow, 5) << "a user's stop leaves the cursor";
    EXPECT_EQ(m_frame->GetPlayerState() & kPlayerPlayingMask, 0u);
    // With 0 as the first argument the playback ended by itself, and the cursor moves from row 5
    // back to row 0.
    cd->OnPlaybackEnded(0, 0);
    EXPECT_EQ(cd->cursorRow, 0);
    EXPECT_EQ(cd->GetPlayerState(), m_frame->GetPlayerState());

    // The volume pop-up opens as from a click on the volume button.
    cd->OpenVolumeControl();
    EXPECT_NE(m_frame->GetVolumeButton().GetPopup(), nullptr);
}

TEST_F(FrameTest, FocusIsRememberedOnlyWhenTheListHadIt)
{
    MakeFrame();
    FakePage* cd = Page(CPage::kCDPage);
    HWND list = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20,
                                cd->GetWindowHandle(), nullptr, nullptr, nullptr);
    HWND other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 30, 50, 20,
                                 cd->GetWindowHandle(), nullptr, nullptr, nullptr);
    cd->list = list;
    SetFocus(other);
    // The qualified call goes straight to the base class and skips FakePage's override, which also
    // counts restores.
    cd->CPage::OnRestore(false);
    // Takes the focus away, so that if the list had it afterwards, only the restore could have put
    // it there.
    SetFocus(nullptr);
    cd->CPage::OnRestore(true);
    EXPECT_NE(GetFocus(), list);
    SetFocus(list);
    cd->CPage::OnRestore(false);
    // Moves the focus elsewhere, so that finding it on the list again proves the restore gave it
    // back.
    SetFocus(other);
    cd->CPage::OnRestore(true);
    EXPECT_EQ(GetFocus(), list);
    cd->list = nullptr;
    DestroyWindow(list);
    DestroyWindow(other);
}

} // namespace
} // namespace frametest
