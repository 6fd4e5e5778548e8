// Where the window opens, what it keeps of its place, and Compact mode.
#include "tests/mainwnd/FrameFixture.h"

#include "mainwnd/BitmapToRegion.h"

#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"
#include "resources/mainwnd/MainWndIds.h"

namespace frametest {
namespace {

// Checks where the frame opens, what it writes to the registry about its place, and how it changes
// between Normal and Compact mode. This helper gives the primary display's area without the
// taskbar, against which the centred and the brought-back window are measured. Tests that need
// stored values write them before MakeFrame, or call RestorePlacement to have them read again.
// Size changes can arrive late, so the mode test waits for the width before it compares.
RECT WorkArea()
{
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

TEST_F(FrameTest, AFirstStartIsCentredAtItsDefaultSize)
{
    MakeFrame();
    const CVLxRect outer = m_frame->GetScreenRect();
    EXPECT_EQ(outer.Width(), 640);
    EXPECT_EQ(outer.Height(), 440);
    const RECT work = WorkArea();
    // Halves are kept by dividing by 2.0, and one pixel is allowed because an odd difference
    // cannot be split evenly.
    EXPECT_NEAR((outer.left + outer.right) / 2.0, (work.left + work.right) / 2.0, 1);
    EXPECT_NEAR((outer.top + outer.bottom) / 2.0, (work.top + work.bottom) / 2.0, 1);
}

// The place is stored as a centre and a size. A centre of 400, 300 with 700 by 480 puts the left
// edge at 50 and the top at 60.
TEST_F(FrameTest, TheSavedPlaceComesBackAndAnOffScreenOneIsBroughtBack)
{
    SetUserDword("InitFrameHCenter", 400);
    SetUserDword("InitFrameVCenter", 300);
    SetUserDword("InitFrameWidth", 700);
    SetUserDword("InitFrameHeight", 480);
    MakeFrame();
    CVLxRect outer = m_frame->GetScreenRect();
    EXPECT_EQ(outer.Width(), 700);
    EXPECT_EQ(outer.Height(), 480);
    EXPECT_EQ((outer.left + outer.right) / 2, 400);

    // A display that has gone: the centre lies far beyond every screen.
    SetUserDword("InitFrameHCenter", 20000);
    // The registry value is unsigned, so -5000 is stored as 4294962296, the same 32 bits.
    SetUserDword("InitFrameVCenter", static_cast<DWORD>(-5000));
    // The frame is already open here: the call reads the new values and moves the window within
    // the work area.
    m_frame->RestorePlacement();
    outer = m_frame->GetScreenRect();
    const RECT work = WorkArea();
    EXPECT_GE(outer.left, work.left);
    EXPECT_GE(outer.top, work.top);
    EXPECT_LE(outer.right, work.right);
    EXPECT_LE(outer.bottom, work.bottom);
}

TEST_F(FrameTest, MovingSavesThePlaceButAMinimisedWindowSavesNone)
{
    MakeFrame();
    m_frame->Move(100, 120, 660, 450);
    Pump();
    EXPECT_EQ(UserDword("InitFrameWidth"), 660u);
    // The left edge plus half the width: 100 + 660 / 2 = 430.
    EXPECT_EQ(UserDword("InitFrameHCenter"), 100u + 330u);
    EXPECT_EQ(UserDword("CompactMode"), 0u);
    m_frame->Show(SW_MINIMIZE);
    Pump();
    // A width that no real window here has. If SavePlacement wrote anything for the minimised
    // window, the 1 would be gone.
    SetUserDword("InitFrameWidth", 1);
    m_frame->SavePlacement();
    EXPECT_EQ(UserDword("InitFrameWidth"), 1u);
}

// Goes into Compact mode and back, and checks the size, menu, caption, page, window shape and
// controls on the way.
TEST_F(FrameTest, CompactModeIsTheSkinsShapeAndNormalModeComesBack)
{
    MakeFrame();
    // Starts away from the library page, so that the switch to it in Compact mode can be seen.
    m_frame->SelectPage(CPage::kSearchPage);
    m_frame->SetCompactMode(true, true);
    Pump();
    EXPECT_TRUE(m_frame->IsCompactMode());
    // The display may answer an earlier size change late, for a moment.
    WaitFor([&] { return m_frame->GetScreenRect().Width() == 420; });
    const CVLxRect outer = m_frame->GetScreenRect();
    EXPECT_EQ(outer.Width(), 420);
    EXPECT_EQ(outer.Height(), 69);
    EXPECT_EQ(m_frame->GetMenu(), nullptr);
    EXPECT_EQ(m_frame->GetStyle() & WS_CAPTION, 0u);
    EXPECT_EQ(m_frame->GetNavBar().GetSelectedIndex(), CPage::kLibraryPage);
    // The library's tree is saved on the way into Compact mode; the matching restore is checked
    // after the way back.
    EXPECT_GE(Page(CPage::kLibraryPage)->treeSaves, 1);

    // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
    // ERROR for a window without a region, so the assertion also proves that one was set.
    UniqueRegion shown(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(m_frame->GetWindowHandle(), shown.get()), ERROR);
    // The expected shape is built from the skin the frame has loaded, so no outline has to be
    // written down here.
    UniqueRegion skin(BitmapToRegion(m_frame->GetSkinBitmap(), RGB(255, 0, 255), 0));
    EXPECT_TRUE(EqualRgn(shown.get(), skin.get()));
    EXPECT_TRUE(m_frame->GetButton(kButtonSource).IsShown());
    EXPECT_FALSE(m_frame->GetNavBar().IsShown());

    m_frame->SetCompactMode(false, true);
    Pump();
    WaitFor([&] { return m_frame->GetScreenRect().Width() == 640; });
    EXPECT_NE(m_frame->GetMenu(), nullptr);
    EXPECT_EQ(m_frame->GetStyle() & WS_CAPTION, static_cast<DWORD>(WS_CAPTION));
    EXPECT_EQ(m_frame->GetScreenRect().Width(), 640);
    EXPECT_GE(Page(CPage::kLibraryPage)->treeRestores, 1);
    EXPECT_FALSE(m_frame->GetButton(kButtonSource).IsShown());
    EXPECT_TRUE(m_frame->GetNavBar().IsShown());
}

// Schemes run from 0 to 4, and a stored value beyond them falls back to 0. The frame is then
// started with 7 in the registry to show that it applies the same rule.
TEST_F(FrameTest, ASchemeIsKeptAndAStoredOneOutOfRangeMeansTheFirst)
{
    for (DWORD value : {0u, 4u})
        EXPECT_EQ(SchemeForPreference(value), static_cast<int>(value));
    // As a signed number 0xFFFFFFFF is -1, which a check of the upper limit alone would let
    // through.
    for (DWORD value : {5u, 99u, 0xFFFFFFFFu})
        EXPECT_EQ(SchemeForPreference(value), 0) << value;

    SetUserDword("BkColor", 7);
    MakeFrame();
    EXPECT_EQ(m_frame->GetColorScheme(), 0);
    m_frame->SendMsg(WM_COMMAND, ID_COLOR_RED);
    // The command both applies the scheme and stores it, here as 3.
    EXPECT_EQ(m_frame->GetColorScheme(), 3);
    EXPECT_EQ(UserDword("BkColor"), 3u);
    ASSERT_NE(m_frame->GetSkinBitmap(), nullptr);
    EXPECT_EQ(m_frame->GetSkinSize().cx, 420);
}

// The same menu resource is prepared once in each mode: the mode command changes its text, and the
// third item is greyed in Normal mode only.
TEST_F(FrameTest, TheContextMenuFollowsTheMode)
{
    MakeFrame();
    CVLMenu menu;
    ASSERT_TRUE(menu.Load(VLTagResource(IDR_CONTEXT_MENU), VLGuiGetInstance()));
    HMENU popup = menu.GetSubMenu(0);
    m_frame->PrepareContextMenu(popup);
    char text[64] = {};
    GetMenuStringA(popup, ID_VIEW_COMPACT, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "Compac&t Mode");
    EXPECT_TRUE(GetMenuState(popup, 2, MF_BYPOSITION) & MF_GRAYED);

    // A second copy, since the first has already been changed by PrepareContextMenu and would not
    // show what Compact mode does to a fresh one.
    CVLMenu compactMenu;
    ASSERT_TRUE(compactMenu.Load(VLTagResource(IDR_CONTEXT_MENU), VLGuiGetInstance()));
    m_frame->SetCompactMode(true, true);
    HMENU compactPopup = compactMenu.GetSubMenu(0);
    m_frame->PrepareContextMenu(compactPopup);
    GetMenuStringA(compactPopup, ID_VIEW_COMPACT, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Normal Mode");
    EXPECT_FALSE(GetMenuState(compactPopup, 2, MF_BYPOSITION) & MF_GRAYED);
}

} // namespace
} // namespace frametest
