// Building the frame and its children, in the order the pages and the
// controls rely on.
#include "mainwnd/MainFrame.h"

#include "mainwnd/FrameMessages.h"
#include "mainwnd/SharedBitmaps.h"
#include "pages/Page.h"

#include "app/App.h"
#include "common/MessageTarget.h"
#include "engine/core/Engine.h"
#include "engine/mixer/Mixer.h"
#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"
#include "resources/mainwnd/MainWndIds.h"

#include <algorithm>
#include <commctrl.h>

namespace {

// Builds the main window in one pass. CMainFrame::Create makes the image lists, the window and its
// menu, and the mixer, then the caption, navigation bar, status windows, buttons, slider and
// pages; near the end it starts the worker thread and restores placement and mode. The steps lean
// on each other: the status windows need the image lists, the mixer and the retailer link, and the
// volume button needs the mixer. A menu that can't be loaded or a window that can't be made ends
// Create with false, while a page or retailer link that fails is left out.
constexpr char kProgramTitle[] = "Cantaro";
constexpr char kPrefShowRetailer[] = "ShowRetailer";
constexpr char kPrefMasterVolume[] = "MasterVolume";
// MainFrameDrag.cpp spells out this name and the shuffle one as literals of its own, so a rename
// has to be made in both places.
constexpr char kPrefContinuous[] = "ContinuousPlay";
constexpr char kPrefShuffle[] = "ShufflePlay";
constexpr char kPrefNavPage[] = "NavPage";
constexpr char kPrefCompactMode[] = "CompactMode";
constexpr char kPrefTopmost[] = "Topmost";
constexpr DWORD kUiPrefCleared = 0x08;

// Magenta pixels turn transparent in the image lists and on the buttons that load a bitmap of
// their own.
constexpr COLORREF kImageKey = RGB(255, 0, 255);
constexpr int kSmallImageSize = 16;
constexpr int kStatusImageWidth = 30;
constexpr int kStatusImageHeight = 12;
// Both the room at the start and the growth step: the 14 small images outgrow the first 8 places,
// the 5 status images fit.
constexpr int kInitialImages = 8;

// The position in this table is the image index, so IDB_NODE_TRACK is image 4. An entry put in the
// middle shifts all the pictures after it.
constexpr UINT kSmallImageBitmaps[] = {
    IDB_NODE_GROUP_1, IDB_NODE_GROUP_2,   IDB_NODE_GROUP_3,    IDB_NODE_PLAYLIST, IDB_NODE_TRACK,
    IDB_NODE_ENTRY,   IDB_NODE_PLAYLISTS, IDB_NODE_LIBRARY,    IDB_NODE_GENRE,    IDB_NODE_ARTIST,
    IDB_NODE_ALBUM,   IDB_NODE_GROUPING,  IDB_NODE_ALL_TRACKS, IDB_NODE_RECORDING};
constexpr UINT kStatusImageBitmaps[] = {IDB_FORMAT_VELL, IDB_FORMAT_MP3, IDB_FORMAT_WAVE,
                                        IDB_FORMAT_CD, IDB_FORMAT_MES};

// The navigation bar and its colours.
constexpr int kNavX = 10;
constexpr int kNavY = 10;
constexpr int kNavWidth = 99;
constexpr int kNavHeight = 313;
constexpr COLORREF kNavText = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kNavSelected = RGB(0x10, 0x17, 0x4E);
constexpr COLORREF kNavBack = RGB(0, 0, 0);

constexpr int kVolumeBarWidth = 82;
constexpr int kVolumeBarHeight = 27;

// The position slider.
constexpr int kSliderX = 470;
constexpr int kSliderY = 10;
constexpr int kSliderWidth = 154;
constexpr int kSliderHeight = 19;
constexpr int kSliderThumb = 12;
constexpr int kSliderTrackWidth = 150;
constexpr int kSliderTrackHeight = 15;
constexpr COLORREF kSliderColor = RGB(73, 107, 188);

// Where the pages are made; the layout moves them.
constexpr int kPageX = 114;
constexpr int kPageY = 10;
constexpr int kPageWidth = 430;
constexpr int kPageHeight = 292;

constexpr int kIconLarge = 32;
constexpr int kIconSmall = 16;

struct ButtonInfo
{
    // Index into m_buttons, so the order of the rows doesn't matter.
    FrameButton button;
    UINT id;
    int width;
    int height;
    // Null means no tooltip, as for the source button.
    const char* tip;
};

constexpr ButtonInfo kButtonInfos[] = {
    {kButtonRecord, IDC_RECORD, 28, 28, "Record"},
    {kButtonPlay, IDC_PLAY, 28, 28, "Play"},
    {kButtonPause, IDC_PAUSE, 28, 28, "Pause"},
    {kButtonStop, IDC_STOP, 28, 28, "Stop"},
    {kButtonPrevious, IDC_PREVIOUS, 28, 28, "Previous Track"},
    {kButtonNext, IDC_NEXT, 28, 28, "Next Track"},
    {kButtonEject, IDC_EJECT, 28, 28, "Eject"},
    {kButtonContinuous, IDC_CONTINUOUS, 28, 28, "Continuous"},
    {kButtonShuffle, IDC_SHUFFLE, 28, 28, "Shuffle"},
    {kButtonClose, IDC_CLOSE, 10, 10, "Close"},
    {kButtonMinimize, IDC_MINIMIZE, 10, 10, "Minimize"},
    {kButtonNormal, IDC_NORMAL_MODE, 25, 20, "Normal Mode"},
    {kButtonCompact, IDC_COMPACT_MODE, 25, 20, "Compact Mode"},
    {kButtonReturn, IDC_RETURN_TO_PLAYING, 21, 21, "Return To Playing Track"},
    {kButtonLaunch, IDC_LAUNCH, 31, 23, "Launch VellPlayer"},
    {kButtonSource, IDC_SOURCE, 64, 28, nullptr},
    {kButtonCDInfo, IDC_GET_CD_INFO, 28, 28, "Get CD Info"},
};

// A button whose face comes from a bitmap of its own rather than from the skin.
struct SingleImage
{
    FrameButton button;
    UINT bitmap;
};

constexpr SingleImage kSingleImages[] = {
    {kButtonReturn, IDB_BUTTON_RETURN},
    {kButtonLaunch, IDB_BUTTON_LAUNCH},
    {kButtonCDInfo, IDB_BUTTON_CD_INFO},
    {kButtonCompact, IDB_BUTTON_COMPACT},
};

// Starts from the fallback, so a lookup that writes nothing still returns it.
DWORD UserPref(const char* name, DWORD fallback)
{
    DWORD value = fallback;
    CApp::GetUserPrefDWORD(name, fallback, &value);
    return value;
}

// Makes a masked list from the resources in table order. The caller owns the list and must destroy
// it; null comes back only when the list itself can't be made.
HIMAGELIST MakeImageList(int width, int height, UINT colorFlag, const UINT* bitmaps, size_t count)
{
    HIMAGELIST list =
        ImageList_Create(width, height, colorFlag | ILC_MASK, kInitialImages, kInitialImages);
    if (!list)
        return nullptr;
    for (size_t i = 0; i < count; ++i) {
        HBITMAP bitmap = static_cast<HBITMAP>(
            LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(bitmaps[i]), IMAGE_BITMAP, 0, 0, 0));
        if (!bitmap) {
            // A missing picture keeps its index with an empty one.
            bitmap = CreateBitmap(width, height, 1, 32, nullptr);
        }
        // The number of images added follows from the bitmap's width: one 32 pixels wide in a
        // 16-pixel list adds two and shifts the later indices. The list copies the pixels, so the
        // bitmap can be deleted right after.
        ImageList_AddMasked(list, bitmap, kImageKey);
        DeleteObject(bitmap);
    }
    return list;
}

} // namespace

DWORD WINAPI FrameWorkerThreadProc(void* frame);

// The frame owns both lists. CreateStatusWindows hands out the bare handles, so the lists must
// outlive those windows.
bool CMainFrame::CreateImageLists()
{
    m_smallImages.reset(MakeImageList(kSmallImageSize, kSmallImageSize, ILC_COLOR24,
                                      kSmallImageBitmaps, std::size(kSmallImageBitmaps)));
    m_statusImages.reset(MakeImageList(kStatusImageWidth, kStatusImageHeight, ILC_COLOR8,
                                       kStatusImageBitmaps, std::size(kStatusImageBitmaps)));
    return m_smallImages && m_statusImages;
}

void CMainFrame::CreateButtons()
{
    for (const ButtonInfo& info : kButtonInfos) {
        CSkinButton& button = m_buttons[info.button];
        button.Create(info.id, this, 0, 0, info.width, info.height, WS_VISIBLE);
        if (info.tip)
            button.SetToolTip(info.tip);
    }
    m_volumeButton.Create(IDC_VOLUME_BUTTON, this, 0, 0, 28, 28, WS_VISIBLE);
    m_volumeButton.SetToolTip("Volume");
    // Relies on CreateFrameWindow having set m_mixer.
    m_volumeButton.SetMixer(m_mixer);

    // The stored states are applied before ObserveControls registers the frame, so they can't
    // reach it as clicks. Button and menu item take the same value and so agree.
    const bool continuous = UserPref(kPrefContinuous, 0) != 0;
    const bool shuffle = UserPref(kPrefShuffle, 0) != 0;
    m_buttons[kButtonContinuous].SetPushedState(continuous);
    m_mainMenu.Check(ID_PLAY_CONTINUOUS, continuous);
    m_buttons[kButtonShuffle].SetPushedState(shuffle);
    m_mainMenu.Check(ID_PLAY_SHUFFLE, shuffle);
}

void CMainFrame::CreatePages()
{
    for (int slot = 0; slot < kPageSlots; ++slot) {
        if (!s_pageMakers[slot])
            continue;
        std::unique_ptr<CPage> page = s_pageMakers[slot]();
        // A page that can't be created is destroyed with its pointer, and the frame goes on
        // without it.
        if (!page || !page->CreatePage(this, kPageX, kPageY, kPageWidth, kPageHeight))
            continue;
        // Must come before AddPage: after the move, page is empty and get() would register null.
        AddObserver(page.get(), kEventRouter, kRouterCommand);
        AddPage(std::move(page));
    }
}

bool CMainFrame::StartWorker()
{
    m_workerThread.reset(
        CreateThread(nullptr, 0, &FrameWorkerThreadProc, this, 0, &m_workerThreadId));
    if (!m_workerThread)
        return false;
    // The engine posts to the worker from now on; the thread makes its
    // queue first thing, so nothing posted is lost.
    while (!PostThreadMessageA(m_workerThreadId, WM_NULL, 0, 0)) {
        // Posting fails until the thread has its queue. The wait of one millisecond paces the
        // retries and also notices a thread that has already ended, which would otherwise keep the
        // loop running forever.
        if (WaitForSingleObject(m_workerThread.get(), 1) == WAIT_OBJECT_0)
            return false;
    }
    // The engine is given a bare pointer, so m_engineTarget must stay alive for as long as it is
    // registered.
    m_engineTarget = std::make_unique<CThreadMessageTarget>(m_workerThreadId);
    m_engine->AddObserver(m_engineTarget.get());
    return true;
}

void CMainFrame::LoadFrameIcon()
{
    m_iconLarge.Load(VLGuiGetInstance(), IDI_CANTARO, kIconLarge);
    m_iconSmall.Load(VLGuiGetInstance(), IDI_CANTARO, kIconSmall);
    // Windows doesn't take ownership of an icon set this way, so the two members must keep them
    // loaded while the window shows them.
    SendMsg(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_iconLarge.GetHandle()));
    SendMsg(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_iconSmall.GetHandle()));
}

// The window with its menu bar, titled as the program, and the mixer.
bool CMainFrame::CreateFrameWindow()
{
    if (!m_mainMenu.Load(VLTagResource(IDR_MAIN_MENU), VLGuiGetInstance()))
        return false;
    // Between Release and Wrap the menu handle has no owner, so the failure path destroys it by
    // hand.
    HMENU bar = m_mainMenu.Release();
    if (!CVLFrame::Create(nullptr, bar, 0, 0, 1, 1, WS_OVERLAPPEDWINDOW | kStyleClipChildren,
                          kProgramTitle)) {
        DestroyMenu(bar);
        return false;
    }
    m_mainMenu.Wrap(bar);
    m_savedTitle = kProgramTitle;
    SetFont(m_windowFontObject.GetHandle(), false);
    m_mixer = &::GetMixer();
    // Opened with the window's handle, so this can't come before the window is made.
    m_mixer->Open(GetWindowHandle());
    DWORD volume = 0;
    // The volume is set only when the lookup succeeds; applying the fallback of 0 would turn the
    // speakers down to nothing.
    if (CApp::GetUserPrefDWORD(kPrefMasterVolume, 0, &volume))
        m_mixer->SetSpeakerVolumePercent(volume);
    return true;
}

void CMainFrame::CreateNavBar()
{
    m_navBar.SetHost(this);
    m_navBar.Create(IDC_NAV_BAR, this, kNavX, kNavY, kNavWidth, kNavHeight, WS_VISIBLE);
    m_navBar.SetColors(kNavText, kNavSelected, kNavBack, kImageKey);
    for (const auto& [bitmapId, mask] : {std::pair{IDB_NAV_MARK_PLAYING, kNavMarkPlayingMask},
                                         std::pair{IDB_NAV_MARK_RECORDING, kNavMarkRecording}}) {
        // A mark whose bitmap doesn't load is left out, and the bar is used without it.
        if (HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(
                VLGuiGetInstance(), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, 0))) {
            m_navBar.AddBackground(bitmap, mask);
            DeleteObject(bitmap);
        }
    }
}

// The volume bar and the status windows.
void CMainFrame::CreateStatusWindows()
{
    m_volumeBar.Create(this, IDC_VOLUME_BAR, 0, 0, kVolumeBarWidth, kVolumeBarHeight,
                       IDC_VOLUME_BAR_SLIDER, *m_mixer);
    const StatusColors colors;
    for (CStatusWindow* status :
         {static_cast<CStatusWindow*>(&m_playStatus), static_cast<CStatusWindow*>(&m_recStatus)}) {
        // Fonts and image lists go in before the windows are made, so they are there for the first
        // paint.
        status->SetFonts(m_windowFontObject.GetHandle(), m_labelsFont);
        status->SetImageLists(m_smallImages.get(), m_smallImages.get(), m_statusImages.get());
    }
    m_playStatus.Create(IDC_PLAY_STATUS, GetWindowHandle(), 0, 0, 1, 1, colors);
    m_recStatus.Create(IDC_REC_STATUS, GetWindowHandle(), 0, 0, 1, 1, colors);
    m_playStatus.SetMixer(m_mixer);
    // Takes the lookup bit out of the frame's state once the recording status window reports that
    // its lookup has ended.
    m_recStatus.SetLookupEndedHandler(
        [this] { SetPlayerState(GetPlayerState() & ~kPlayerLookup, true); });
    m_playStatus.SetMessage("Ready to Play:");
    m_recStatus.SetMessage("Ready to Record");
    if (m_retailer)
        m_retailer->SetGeneric(true);
}

// The position slider.
void CMainFrame::CreateSlider()
{
    m_slider.SetThumbRegion(kSliderThumb, kSliderThumb);
    m_slider.SetTrackSize(kSliderTrackWidth, kSliderTrackHeight);
    m_slider.SetColor(kSliderColor);
    // A starting range. OnItemPosition ignores positions above the maximum, so with 100 in place a
    // position of 5000 ms leaves the thumb where it is.
    m_slider.SetRange(0, 100);
    m_slider.Create(IDC_POSITION_SLIDER, this, kSliderX, kSliderY, kSliderWidth, kSliderHeight,
                    WS_VISIBLE, false);
    m_slider.SetToolTip("Track Position");
}

// What the frame hears of its controls.
void CMainFrame::ObserveControls()
{
    for (CSkinButton& button : m_buttons)
        button.AddObserver(this, kEventNotify, kNotifyClicked);
    m_buttons[kButtonRecord].AddObserver(this, kEventMouse, 0);
    m_slider.AddObserver(this, kEventNotify,
                         kNotifySliderDragStart | kNotifySliderMoved | kNotifySliderReleased);
    m_navBar.AddObserver(this, kEventNotify, 0);
}

bool CMainFrame::Create(bool startCompact)
{
    // m_created is set at the very end, so the window handle is what turns away a second call
    // while the first is still running.
    if (m_created || GetWindowHandle())
        return false;
    m_uiThreadId = GetCurrentThreadId();

    // The retailer link's switch, and a clean state.
    const bool showRetailer = UserPref(kPrefShowRetailer, 1) != 0;
    m_state = 0;
    ClearPlayingGroup();

    // The image lists that the status windows and the pages share.
    CreateImageLists();
    if (!CreateFrameWindow())
        return false;

    // The caption, the retailer link and the bitmaps the status windows share.
    m_caption = std::make_unique<CCaptionFrame>(this, IDB_LOGO_LARGE, IDB_LOGO_SMALL);
    if (showRetailer) {
        m_retailer = std::make_unique<CRetailerLink>();
        // Reset on failure, so later null checks treat a failed link like one that is switched
        // off.
        if (!m_retailer->Create(IDC_RETAILER, this))
            m_retailer.reset();
    }
    LoadSharedBitmaps();
    CreateNavBar();
    CreateStatusWindows();

    // The buttons and the skin they cut their faces from.
    CreateButtons();
    ApplySkin(nullptr);
    for (const SingleImage& image : kSingleImages) {
        m_buttons[image.button].LoadButtonImage(image.bitmap);
        m_buttons[image.button].SetImageTransparentColor(kImageKey);
    }
    CreateSlider();
    ObserveControls();

    // The pages, and a window no smaller than they need.
    CreatePages();
    // Width and height are raised separately: 700 by 300 with a minimum of 640 by 400 becomes 700
    // by 400.
    const CVLxRect outer = GetScreenRect();
    if (outer.Width() < m_minWidth || outer.Height() < m_minHeight)
        Move(outer.left, outer.top, std::max<int>(outer.Width(), m_minWidth),
             std::max<int>(outer.Height(), m_minHeight));

    // The page of last time, the worker, and a fresh start for the UI word.
    SelectPage(static_cast<int>(UserPref(kPrefNavPage, 0)));
    // The engine's events go on to the pages, so the pages are made before the worker is hooked up
    // to the engine.
    StartWorker();
    // Clears one bit and keeps the rest: 0x0B becomes 0x03.
    if (g_app)
        g_app->SetUIPrefs(g_app->GetUIPrefs() & ~kUiPrefCleared);

    // Placement and mode, still hidden.
    RestorePlacement();
    m_minimized = false;
    // Either the caller's wish or the stored setting is enough for compact mode.
    SetCompactMode(startCompact || UserPref(kPrefCompactMode, 0) != 0, false);

    // The icons, the Sites menu, and the controls set for the first state.
    LoadFrameIcon();
    BuildSitesMenu();
    InstallPostedMessageGuard();
    // Files dropped on the window are imported; the lists turn this off
    // around their own drags.
    EnableFileDrop();
    SetPlayerState(GetPlayerState(), true);
    m_created = true;
    if (UserPref(kPrefTopmost, 0) != 0) {
        // The flags make Windows ignore the zero position and size, so the restored placement
        // stays.
        SetWindowPos(GetWindowHandle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        m_mainMenu.Check(ID_VIEW_TOPMOST, true);
    }
    return true;
}
