/*
 * Runs a page of the main frame made of a presentation window with a bar of search controls below
 * it. CreatePage builds the windows and reads the search partners, while the player and the
 * presentation's content wait for the first activation. Events from the controls arrive in
 * HandleEvent and lead to Search or OnUpdateNow; window messages arrive in OnEvent. Transport
 * commands are handed to another page if that one is playing, and changes of the player state go
 * through the frame. Layout works only while the page is active, so Activate sets the active flag
 * before it calls for one.
 */
#include "pages/search/MusicSearchPage.h"
#include "pages/search/SearchTexts.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayStatusWnd.h"
#include "mainwnd/PlayerState.h"

#include "app/App.h"
#include "app/PrefKeys.h"
#include "app/ServiceAddresses.h"
#include "common/PersistentImage.h"
#include "engine/core/Engine.h"
#include "engine/play/PlaybackSDK.h"
#include "resources/art/ArtIds.h"
#include "resources/mainwnd/MainWndIds.h"
#include "resources/search/SearchIds.h"

#include <algorithm>

namespace {

constexpr char kPageTitle[] = "Music Search Page";
constexpr char kNavTitle[] = "Music Search";
constexpr char kEditPrompt[] = "Enter your Music search here, and press \"Search\">>";
constexpr char kEditTip[] = "Music Search";
constexpr char kSearchText[] = "Search";
constexpr char kSearchTip[] = "Search Now";
constexpr char kSelectAllText[] = "Select &All\tCtrl+A";
constexpr char kSelectNoneText[] = "Select Non&e\tCtrl+E";
constexpr char kNoTrackText[] = "No track selected";
constexpr char kPrefHideSearchControls[] = "HideSearchControls";
constexpr char kSearchKey[] = "Software\\Ostrane\\Cantaro\\1.0\\Preferences\\Search";
constexpr int kSearchTextLimit = 256;
constexpr DWORD kControlStyle = kStyleChild | WS_VISIBLE;

// The program's folder from "AppPath" (cut after its last backslash); empty
// when the value is missing.
std::string GetAppFolder()
{
    char path[MAX_PATH] = {};
    if (!CApp::GetPrefString(kPrefAppPath, "", path, sizeof path) || !path[0])
        return std::string();
    std::string folder = path;
    const size_t slash = folder.find_last_of('\\');
    // The backslash stays on the folder, so a file name can be appended directly.
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

} // namespace

CMusicSearchPage* CMusicSearchPage::s_rememberedPage = nullptr;
bool CMusicSearchPage::s_timerRunning = false;

CMusicSearchPage::CMusicSearchPage() = default;

// Stops the timer first, as its ticks are passed on to the presentation window destroyed below.
// The static pointer is cleared only if it names this page, so another remembered page is kept and
// no pointer to a destroyed one remains.
CMusicSearchPage::~CMusicSearchPage()
{
    StopUpdateTimer();
    if (s_rememberedPage == this)
        s_rememberedPage = nullptr;
    ReleasePlayer();
    if (m_presentation) {
        DestroyWindow(m_presentation);
        m_presentation = nullptr;
    }
}

std::unique_ptr<CPage> CMusicSearchPage::Make()
{
    return std::make_unique<CMusicSearchPage>();
}

// A false return can come after some windows already exist; those are left to the destructors.
bool CMusicSearchPage::CreatePage(CMainFrame* parent, int x, int y, int width, int height)
{
    if (!CPage::Create(parent, x, y, width, height, kPageStyle, kPageTitle))
        return false;
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    SetNavEntry(kNavTitle, IDB_NAV_SEARCH, IDB_NAV_SEARCH_SELECTED, IDB_NAV_SEARCH_HOT);
    SetMinimumSize(kMinWidth, kMinHeight);
    if (!CreateControls())
        return false;
    LayoutControls();
    LoadPartners();
    if (!m_partners.partners.empty()) {
        // The selected index is used unchecked here and in Search(), so it must be in range
        // whenever the partner list is not empty.
        const CSearchPartner& partner = m_partners.partners[m_partners.selected];
        CPersistentImage logo;
        const std::string folder = GetAppFolder();
        // If there is no folder or the file does not load, the button keeps the built-in picture
        // given to it in CreateControls.
        if (!folder.empty() && logo.Load((folder + partner.logoFile).c_str()))
            m_logo.SetButtonImage(logo.CopyBitmap());
    }
    // Only the value 1 hides the controls, and 1 is also the default, so they appear only when the
    // preference holds something else.
    DWORD hide = 1;
    CApp::GetPrefDWORD(kPrefHideSearchControls, 1, &hide);
    m_controlsHidden = hide == 1;
    // The update button is not hidden with the others; PlaceControls then moves it to the left
    // edge.
    if (m_controlsHidden) {
        m_logo.Show(SW_HIDE);
        m_edit.Show(SW_HIDE);
        m_searchButton.Show(SW_HIDE);
    }
    if (!CreatePresentationWindow())
        return false;
    LayoutControls();
    return true;
}

// The creations are chained, so the first failure skips the rest and makes CreatePage fail.
bool CMusicSearchPage::CreateControls()
{
    const HFONT font = GetFont();
    if (!m_logo.Create(IDC_SEARCH_LOGO, this, 0, 0, kLogoWidth, kBarHeight, kControlStyle) ||
        !m_edit.Create(IDC_SEARCH_EDIT, this, 0, 0, kEditMinWidth, kBarHeight,
                       kControlStyle | kStyleTabStop, kEditPrompt) ||
        !m_searchButton.Create(IDC_SEARCH_BUTTON, this, 0, 0, kButtonWidth, kBarHeight,
                               kControlStyle | kStyleTabStop, kSearchText) ||
        !m_updateButton.Create(IDC_SEARCH_UPDATE_NOW, this, 0, 0, kButtonWidth, kBarHeight,
                               kControlStyle | kStyleTabStop, kUpdateNowText))
        return false;
    m_logo.LoadButtonImage(IDB_SEARCH_LOGO);
    m_logo.Enable(false);
    m_edit.SetLimit(kSearchTextLimit);
    m_edit.SetToolTip(kEditTip);
    m_searchButton.SetToolTip(kSearchTip);
    for (CVLWindow* control :
         {static_cast<CVLWindow*>(&m_logo), static_cast<CVLWindow*>(&m_edit),
          static_cast<CVLWindow*>(&m_searchButton), static_cast<CVLWindow*>(&m_updateButton)})
        control->SetFont(font, false);
    // HandleEvent acts on exactly these events, so a control not observed here does not reach its
    // branches. The edit's keyboard is observed with code 0 because two different key codes are
    // handled there.
    m_edit.AddObserver(this, kEventMouse, kMouseButtonUp);
    m_edit.AddObserver(this, kEventKeyboard, 0);
    m_searchButton.AddObserver(this, kEventNotify, kNotifyClicked);
    m_updateButton.AddObserver(this, kEventNotify, kNotifyClicked);
    return true;
}

void CMusicSearchPage::LoadPartners()
{
    m_partners = ReadSearchPartners(HKEY_CLASSES_ROOT, kSearchKey);
}

// Fails without opening anything when there is no partner, when the controls are hidden, or when
// no address can be built from the text.
HRESULT CMusicSearchPage::Search()
{
    if (m_partners.partners.empty() || m_controlsHidden || !g_app)
        return E_FAIL;
    // One byte more than the edit's limit, so 256 characters still leave room for the terminating
    // zero.
    char text[kSearchTextLimit + 1] = {};
    m_edit.GetTitle(text, sizeof text);
    const std::string url = BuildSearchUrl(GetServiceAddress(kServiceSearch),
                                           m_partners.partners[m_partners.selected].partId, text);
    if (url.empty())
        return E_FAIL;
    return g_app->OpenURL(url.c_str());
}

void CMusicSearchPage::OnEngineEvent(UINT, WPARAM, LPARAM) {}

void CMusicSearchPage::SetPlayerState(DWORD state, bool update)
{
    // The page has nothing of its own to show; the frame's word is all.
    (void)state;
    (void)update;
}

// The first activation does the set-up; later calls only resume or pause the player. Deactivating
// a page that was never set up finds no player and skips both.
void CMusicSearchPage::Activate(bool active)
{
    if (active && !m_setUp) {
        UpdateWindow(GetWindowHandle());
        m_sdk = std::make_unique<CPlaybackSDK>();
        m_sdk->CreatePlayer(&m_player);
        LoadPresentation();
        DWORD onStartup = 1;
        CApp::GetUserPrefDWORD(kPrefUpdateMusicPageOnStartup, 1, &onStartup);
        // Only the value 1 starts the update, and it is the default as well.
        if (onStartup == 1)
            StartUpdate(false);
        m_setUp = true;
    } else if (m_player) {
        CallPlayer(active ? "PABegin" : "PAPause");
    }
    if (active) {
        ApplyMenu();
        if (m_playStatus)
            m_playStatus->SetMessage(kNoTrackText);
    }
    // LayoutControls returns at once on an inactive page, so the flag has to be set before it.
    SetActiveFlag(active);
    LayoutControls();
    ApplyFrameState(GetPlayerState());
    if (m_mainMenu)
        m_mainMenu->Check(ID_VIEW_GET_MUSIC, active);
    // In compact mode the page stays hidden even though it is the active one.
    const bool compact = m_frame && m_frame->IsCompactMode();
    Show(active && !compact ? SW_SHOW : SW_HIDE);
}

void CMusicSearchPage::ApplyMenu()
{
    if (!m_mainMenu)
        return;
    m_mainMenu->SetText(ID_EDIT_SELECT_ALL, kSelectAllText);
    m_mainMenu->SetText(ID_EDIT_SELECT_NONE, kSelectNoneText);
    for (UINT id : {ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_NONE, ID_EDIT_RENAME, ID_VIEW_REFRESH})
        m_mainMenu->Enable(id, false);
}

// Does nothing while the page is inactive, so sizes that change meanwhile are caught up when
// Activate or the shown event calls it again.
void CMusicSearchPage::LayoutControls()
{
    if (!IsActive() || !IsValid())
        return;
    CVLxRect client = GetClientArea();
    // A window below the minimum is laid out as if it had the minimum size: the controls are cut
    // off at its edge instead of being squeezed or overlapping.
    client.right = std::max<LONG>(client.right, client.left + kMinWidth);
    client.bottom = std::max<LONG>(client.bottom, client.top + kMinHeight);
    PlaceControls(client);
    if (m_presentation)
        MoveWindow(m_presentation, client.left, client.top, client.Width(),
                   std::max<LONG>(client.Height() - kBarSpace, 0), TRUE);
    PlacePlayerWindow();
}

// Places the bar from left to right along the bottom. The edit takes the width left after
// kEditSpare, but never less than kEditMinWidth. With the controls hidden x has not moved, so the
// update button starts at the left edge.
void CMusicSearchPage::PlaceControls(const CVLxRect& client)
{
    const int top = client.bottom - kBarHeight;
    int x = client.left;
    if (!m_controlsHidden) {
        m_logo.Move(x, top, kLogoWidth, kBarHeight);
        x += kLogoWidth + kGap;
        const int editWidth = std::max<int>(client.Width() - kEditSpare, kEditMinWidth);
        m_edit.Move(x, top, editWidth, kBarHeight);
        x += editWidth + kGap;
        m_searchButton.Move(x, top, kButtonWidth, kBarHeight);
        x += kButtonWidth + kGap;
    }
    m_updateButton.Move(x, top, kButtonWidth, kBarHeight);
}

// Returning true ends the handling of an event. Events of the edit are settled in the first block
// and do not reach the base class.
bool CMusicSearchPage::HandleEvent(CVLEvent& event)
{
    if (event.GetSource() == &m_edit) {
        // The first click selects the whole text, so typing replaces the prompt; later clicks
        // place the caret as usual. False lets the edit go on handling the click.
        if (event.GetKind() == kEventMouse && event.GetCode() == kMouseButtonUp && m_firstClick) {
            m_firstClick = false;
            m_edit.SelectAll();
            return false;
        }
        if (event.GetKind() == kEventKeyboard && event.GetCode() == kKeyEnter) {
            Search();
            return true;
        }
        // The edit would beep at the character of Enter.
        if (event.GetKind() == kEventKeyboard && event.GetCode() == kKeyTabOrEnter &&
            event.GetKey() == '\r')
            return true;
        return false;
    }
    if (event.GetKind() == kEventNotify && event.GetCode() == kNotifyClicked) {
        if (event.GetSource() == &m_searchButton) {
            Search();
            return true;
        }
        if (event.GetSource() == &m_updateButton) {
            OnUpdateNow();
            return true;
        }
    }
    return CPage::HandleEvent(event);
}

// Messages that end in break still go to the base class, so WM_SIZE is only observed here, while
// timer ticks and dropped files stop at this page.
bool CMusicSearchPage::OnEvent(CVLEvent& event)
{
    if (event.GetKind() == kEventWindow) {
        switch (event.GetCode()) {
        case kWindowShown:
            if (event.GetFlag() && IsActive())
                LayoutControls();
            break;
        case kWindowPaint:
            if (CVLDC* dc = event.GetPaintDC()) {
                dc->FillWithBrush(GetClientArea(), GetSysColorBrush(COLOR_BTNFACE));
                return true;
            }
            break;
        default:
            break;
        }
    }
    if (event.GetKind() == kEventRawMessage) {
        switch (event.GetRawMessage()) {
        case WM_TIMER:
            // The tick goes on with its timer id, and the page's own address takes the place of
            // the second parameter.
            if (m_presentation)
                SendMessageA(m_presentation, WM_TIMER, event.GetWParam(),
                             reinterpret_cast<LPARAM>(this));
            return true;
        case WM_DROPFILES:
            if (m_frame)
                m_frame->ImportDroppedFiles(reinterpret_cast<HDROP>(event.GetWParam()));
            return true;
        case WM_SIZE:
            // Minimising arms the first click again. The restore that follows then leaves the text
            // alone, and the next click in the edit selects it.
            if (event.GetWParam() == SIZE_MINIMIZED)
                m_firstClick = true;
            else if (event.GetWParam() == SIZE_RESTORED && !m_firstClick)
                m_edit.SelectAll();
            break;
        default:
            break;
        }
    }
    return CPage::OnEvent(event);
}

// Calls the given method on the page that is playing. If no other page is playing, the command is
// dropped.
void CMusicSearchPage::PassTransport(void (CPage::*operation)())
{
    if (IsOtherPagePlaying() && m_frame)
        (m_frame->GetPlayingPage()->*operation)();
}

// Only a request from the user is passed on to the page that is playing; any other returns 0 and
// starts nothing.
int CMusicSearchPage::Play(bool fromUser)
{
    if (fromUser && IsOtherPagePlaying() && m_frame)
        return m_frame->GetPlayingPage()->Play(fromUser);
    return 0;
}

void CMusicSearchPage::Pause()
{
    PassTransport(&CPage::Pause);
}

void CMusicSearchPage::PreviousTrack()
{
    PassTransport(&CPage::PreviousTrack);
}

void CMusicSearchPage::NextTrack()
{
    PassTransport(&CPage::NextTrack);
}

// Chooses by who is busy: another playing page is told to stop; with no recording running, the
// engine is stopped and the playing bits are cleared in the frame's state; otherwise the recording
// page is stopped.
void CMusicSearchPage::Stop()
{
    if (IsOtherPagePlaying() && m_frame) {
        m_frame->GetPlayingPage()->Stop();
    } else if (!(GetPlayerState() & kPlayerRecording)) {
        if (m_engine)
            m_engine->StopAll();
        ApplyFrameState(GetPlayerState() &
                        ~(kPlayerPlaying | kPlayerPaused | kPlayerRecording | kPlayerListening));
    } else if (m_frame) {
        CPage* recording = m_frame->GetRecordingPage();
        // Leaving out this page keeps Stop() from calling itself without end.
        if (recording && recording != this)
            recording->Stop();
    }
    // Reads the state afresh, since the page stopped above may have changed it.
    ApplyFrameState(GetPlayerState());
}

void CMusicSearchPage::ApplyFrameState(DWORD state)
{
    // The page's own SetPlayerState has nothing to show; a change the page
    // makes goes to the frame, which shows it everywhere.
    if (m_frame)
        m_frame->SetPlayerState(state, true);
}

void CMusicSearchPage::Eject() {}

int CMusicSearchPage::PlayItem(int, bool)
{
    return 1;
}

std::string CMusicSearchPage::GetSearchFolder() const
{
    char folder[MAX_PATH] = {};
    if (g_app)
        g_app->GetMSearchPath(folder, sizeof folder);
    std::string text = folder;
    // Adds the backslash only when text is present and lacks one. An empty path stays empty, as a
    // lone backslash would name the root of the current drive.
    if (!text.empty() && text.back() != '\\')
        text += '\\';
    return text;
}
