// Normal and Compact mode, the skin of Compact mode and its colour schemes.
#include "mainwnd/MainFrame.h"

#include "mainwnd/BitmapToRegion.h"
#include "mainwnd/DrawHelpers.h"
#include "pages/Page.h"

#include "app/App.h"
#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"

namespace {

constexpr char kPrefScheme[] = "BkColor";
constexpr char kPrefNavPage[] = "NavPage";
constexpr COLORREF kSkinKey = RGB(255, 0, 255);
// What Compact mode takes from the window's style and Normal mode gives back.
constexpr DWORD kNormalOnlyStyle = WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPSIBLINGS;

constexpr UINT kSchemeSkins[CMainFrame::kSkinSchemes] = {
    IDB_SKIN_STEEL, IDB_SKIN_BLUE, IDB_SKIN_LIME, IDB_SKIN_RED, IDB_SKIN_PURPLE};

// Places in the Compact window (left, top, right, bottom).
constexpr RECT kCompactPlayStatus = {61, 39, 350, 53};
constexpr RECT kCompactRecStatus = {41, 54, 370, 69};
constexpr RECT kCompactLogo = {7, 4, 39, 32};
constexpr RECT kCompactClose = {396, 5, 406, 15};
constexpr RECT kCompactMinimize = {406, 15, 416, 25};
constexpr RECT kCompactNormal = {388, 28, 413, 48};
constexpr int kCompactSourceWidth = 64;
constexpr int kCompactKeyTop = 3;
constexpr int kCompactKeySize = 28;
constexpr int kCompactKeyGap = 2;
constexpr int kCompactFirstKey = 75;
constexpr int kCompactSourceGap = 15;

} // namespace

int SchemeForPreference(DWORD value)
{
    // A stored number that names no scheme means the first one.
    return value < static_cast<DWORD>(CMainFrame::kSkinSchemes) ? static_cast<int>(value) : 0;
}

void CMainFrame::SetColorScheme(int index)
{
    index = SchemeForPreference(static_cast<DWORD>(index));
    m_skin.reset(
        static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(kSchemeSkins[index]),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    m_scheme = index;
    CApp::SetUserPrefDWORD(kPrefScheme, static_cast<DWORD>(index));
    // Each skin has a shape of its own, so a Compact window takes the new one.
    if (m_compact && GetWindowHandle())
        SetWindowRgn(GetWindowHandle(), BitmapToRegion(m_skin.get(), kSkinKey, 0), TRUE);
    if (GetWindowHandle())
        RedrawWindow(GetWindowHandle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void CMainFrame::ApplySkin(const char* skinPath)
{
    if (skinPath) {
        // A skin of a file is kept only; the built-in one stays in use.
        m_skinPath = skinPath;
        return;
    }
    DWORD scheme = 0;
    CApp::GetUserPrefDWORD(kPrefScheme, 0, &scheme);
    SetColorScheme(SchemeForPreference(scheme));

    int x = kCompactFirstKey;
    for (FrameButton button :
         {kButtonRecord, kButtonPlay, kButtonPause, kButtonStop, kButtonPrevious, kButtonNext}) {
        m_buttons[button].SetCompactRect(
            RECT{x, kCompactKeyTop, x + kCompactKeySize, kCompactKeyTop + kCompactKeySize});
        x += kCompactKeySize + kCompactKeyGap;
    }
    m_volumeButton.SetCompactRect(
        RECT{x, kCompactKeyTop, x + kCompactKeySize, kCompactKeyTop + kCompactKeySize});
    x += kCompactKeySize + kCompactSourceGap + kCompactKeyGap;
    m_buttons[kButtonSource].SetCompactRect(
        RECT{x, kCompactKeyTop, x + kCompactSourceWidth, kCompactKeyTop + kCompactKeySize});
    m_buttons[kButtonClose].SetCompactRect(kCompactClose);
    m_buttons[kButtonMinimize].SetCompactRect(kCompactMinimize);
    m_buttons[kButtonNormal].SetCompactRect(kCompactNormal);
    m_playStatusCompact = CVLxRect(kCompactPlayStatus);
    m_recStatusCompact = CVLxRect(kCompactRecStatus);
    m_logoRect = CVLxRect(kCompactLogo);

    if (HBITMAP strip =
            static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(IDB_SKIN_BUTTONS),
                                            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        int row = 0;
        for (FrameButton button :
             {kButtonRecord, kButtonPlay, kButtonPause, kButtonStop, kButtonPrevious, kButtonNext,
              kButtonContinuous, kButtonShuffle, kButtonEject}) {
            m_buttons[button].SetStateBitmap(strip, &row);
            m_buttons[button].SetImageTransparentColor(kSkinKey);
        }
        m_volumeButton.SetStateBitmap(strip, &row);
        for (FrameButton button : {kButtonSource, kButtonClose, kButtonMinimize, kButtonNormal})
            m_buttons[button].SetStateBitmap(strip, &row);
        DeleteObject(strip);
    }
    BITMAP info = {};
    if (m_skin && GetObjectA(m_skin.get(), sizeof info, &info)) {
        m_skinWidth = info.bmWidth;
        m_skinHeight = info.bmHeight;
    }
}

bool CMainFrame::PaintSkinBackground(CVLDC& dc, const RECT& rect)
{
    if (!m_skin)
        return false;
    CVLMemoryDC skin(m_skin.get());
    dc.Blit(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, skin, rect.left,
            rect.top);
    return true;
}

bool CMainFrame::ParentPaintBackground(CVLDC& dc, const RECT& rect)
{
    return m_compact && PaintSkinBackground(dc, rect);
}

void CMainFrame::ApplyModeVisibility()
{
    const int normal = m_compact ? SW_HIDE : SW_SHOW;
    const int compact = m_compact ? SW_SHOW : SW_HIDE;
    for (FrameButton button : {kButtonCDInfo, kButtonContinuous, kButtonShuffle, kButtonEject,
                               kButtonReturn, kButtonLaunch, kButtonCompact})
        m_buttons[button].Show(normal);
    m_navBar.Show(normal);
    m_slider.Show(normal);
    m_volumeBar.Show(normal);
    if (m_retailer)
        m_retailer->Show(normal);
    for (FrameButton button : {kButtonSource, kButtonClose, kButtonMinimize, kButtonNormal})
        m_buttons[button].Show(compact);
    m_volumeButton.Show(compact);
    CPage* current = GetCurrentPage();
    for (int i = 0; i < m_pageCount; ++i)
        m_pages[i]->Show(!m_compact && m_pages[i].get() == current ? SW_SHOW : SW_HIDE);
}

void CMainFrame::AnimateModeChange(const RECT& from, const RECT& to)
{
    ANIMATIONINFO animation = {};
    animation.cbSize = sizeof animation;
    SystemParametersInfoA(SPI_GETANIMATION, sizeof animation, &animation, 0);
    const int userSetting = animation.iMinAnimate;
    animation.iMinAnimate = 1;
    SystemParametersInfoA(SPI_SETANIMATION, sizeof animation, &animation, 0);
    DrawAnimatedRects(GetWindowHandle(), IDANI_CAPTION, &from, &to);
    animation.iMinAnimate = userSetting;
    SystemParametersInfoA(SPI_SETANIMATION, sizeof animation, &animation, 0);
}

void CMainFrame::SetCompactMode(bool compact, bool show)
{
    HWND window = GetWindowHandle();
    if (!window)
        return;
    const bool wasCompact = m_compact;
    if (compact && !wasCompact)
        SavePlacement(); // while the window still shows its Normal size
    Show(SW_HIDE);
    m_navBar.SetCompact(compact);
    m_playStatus.SetCompact(compact);
    m_recStatus.SetCompact(compact);
    const CVLxRect before = GetScreenRect();
    CPage* library = GetPage(CPage::kLibraryPage);

    if (compact) {
        m_navBeforeCompact = m_navBar.GetSelectedIndex();
        if (library && !wasCompact)
            library->SaveTreeState();
        m_compact = true;
        ApplyModeVisibility();
        ModifyStyle(kNormalOnlyStyle, 0);
        if (HMENU bar = GetMenu(); bar && !m_savedMenu) {
            CVLFrame::SetMenu(nullptr);
            m_savedMenu.reset(bar);
        }
        SetWindowPos(window, nullptr, 0, 0, m_skinWidth, m_skinHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowRgn(window, BitmapToRegion(m_skin.get(), kSkinKey, 0), FALSE);
        EnableParentPaintBackground(true);
        if (GetPlayerState() & kPlayerPlayingMask) {
            ReturnToPlayingPage();
        } else {
            if (m_navBeforeCompact == CPage::kSearchPage)
                SelectPage(CPage::kLibraryPage);
            if (library && GetCurrentPage() == library && !library->ListIsSingleFocusKind())
                library->SelectLastChild();
        }
        m_playStatus.SetClientEdge(false);
        m_recStatus.SetClientEdge(false);
    } else {
        if (m_savedMenu)
            CVLFrame::SetMenu(m_savedMenu.release());
        ModifyStyle(0, kNormalOnlyStyle);
        if (library && wasCompact)
            library->RestoreTreeState();
        m_compact = false;
        ApplyModeVisibility();
        RestorePlacement();
        SetWindowRgn(window, nullptr, FALSE);
        EnableParentPaintBackground(false);
        m_volumeBar.Sync();
        DWORD navPage = 0;
        CApp::GetUserPrefDWORD(kPrefNavPage, 0, &navPage);
        SelectPage(static_cast<int>(navPage));
        if (library && GetCurrentPage() == library && GetPlayingPage() == library &&
            (GetPlayerState() & kPlayerPlayingMask))
            library->GoToPlayingTrack();
        m_playStatus.SetClientEdge(true);
        m_recStatus.SetClientEdge(true);
    }

    CenterWindow(window, &before);
    if (m_created)
        AnimateModeChange(before, GetScreenRect());
    LayoutControls();
    if (show)
        Show(SW_SHOW);
}
