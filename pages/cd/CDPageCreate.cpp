// The CD page's life: its making, its controls and its end.
#include "pages/cd/CDPage.h"

#include "pages/cd/CDPageShared.h"
#include "pages/list/TrackList.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"

#include "app/App.h"
#include "engine/cd/CDDevice.h"
#include "engine/core/Engine.h"
#include "resources/art/ArtIds.h"
#include "resources/pages/CDPageIds.h"

namespace {

constexpr char kPageTitle[] = "CD Page";
constexpr char kNavTitle[] = "Play / Record CD";
constexpr int kMinWidth = 1;
constexpr int kMinHeight = 162;
// Must not be 0: m_timer holds either this id or 0, and 0 there means that no timer is running.
constexpr UINT kRefreshTimer = 1;
constexpr UINT kRefreshMs = 1500;
constexpr int kStripHeight = 22;
constexpr int kButtonSize = 22;
constexpr int kLabelWidth = 40;
constexpr COLORREF kImageKey = RGB(255, 0, 255);
constexpr DWORD kEditStyle = WS_VISIBLE | WS_TABSTOP | kStyleClientEdge;
// One less than the 261-byte buffer that OnDiscEdit reads these texts into, which leaves room for
// the terminator.
constexpr int kDiscTextLimit = 260;

} // namespace

namespace cdpage {

// The object is built on the first call and lives until the program ends. Every caller gets the
// same one, so a change made through this reference is seen by all of them.
Shared& GetShared()
{
    static Shared shared;
    return shared;
}

} // namespace cdpage

CCDPage::CCDPage() = default;

// Stops the timer only if CreatePage managed to start it, then takes the controls apart in the
// reverse order of their use.
CCDPage::~CCDPage()
{
    if (m_timer)
        StopTimer(kRefreshTimer);
    // m_rows holds only a plain pointer to the list, so it has to let go before m_list destroys
    // the object.
    m_rows.SetList(nullptr);
    m_list.reset();
}

std::unique_ptr<CPage> CCDPage::Make()
{
    return std::make_unique<CCDPage>();
}

DWORD CCDPage::UserPref(const char* name, DWORD fallback)
{
    // Starting from the fallback means the caller still gets it if the lookup leaves value
    // untouched.
    DWORD value = fallback;
    CApp::GetUserPrefDWORD(name, fallback, &value);
    return value;
}

void CCDPage::SetUserPref(const char* name, DWORD value)
{
    CApp::SetUserPrefDWORD(name, value);
}

// Returns false if the page window or the track list can't be made, and then neither observers nor
// timer are set up. The steps depend on each other: controls must exist before they are observed,
// and the disk-space text is set before the layout because LayoutControls measures it.
bool CCDPage::CreatePage(CMainFrame* parent, int x, int y, int width, int height)
{
    if (!CPage::Create(parent, x, y, width, height, kPageStyle, kPageTitle))
        return false;
    ModifyStyle(0, WS_CLIPSIBLINGS);
    SetNavEntry(kNavTitle, IDB_NAV_CD, IDB_NAV_CD_SELECTED, IDB_NAV_CD_HOT);
    SetMinimumSize(kMinWidth, kMinHeight);
    if (!CreateControls())
        return false;
    ObserveControls();

    UpdateDiskSpaceText();
    // Clears this one bit and writes the other preference bits back as they were.
    if (g_app)
        g_app->SetUIPrefs(g_app->GetUIPrefs() & ~cdpage::kUiDontAskRecording);
    LayoutControls();
    // Lays out the controls a second time, since the drive count found here decides whether the
    // drive button is shown.
    FillDriveMenu();
    // Listening is disabled unless the application object exists and its play-while-recording bit
    // is set.
    if (!g_app || !(g_app->GetUIPrefs() & cdpage::kUiPlayWhileRecording))
        SetPlayerState(State() | kPlayerListenDisabled, true);

    // If the timer can't be started, m_timer stays 0 and the destructor has nothing to stop.
    m_timer = StartTimer(kRefreshTimer, kRefreshMs) ? kRefreshTimer : 0;
    // Makes the first check for a disc at once instead of 1500 ms from now.
    OnTimer();
    return true;
}

// Only a failure to create the track list makes this return false. The sizes and positions given
// here are provisional; LayoutControls moves the controls that the user sees.
bool CCDPage::CreateControls()
{
    HFONT font = GetFont();
    m_list = std::make_unique<CTrackList>();
    if (!CreateCDTrackList(*m_list, this, GetRowImages(), GetSmallImages()))
        return false;
    // The page keeps ownership through m_list. m_rows borrows the pointer and must drop it before
    // the list goes, as the destructor does.
    m_rows.SetList(m_list.get());
    m_trackList = m_list.get();
    // The focused CD list takes the Edit commands, so none of them reaches
    // the Library page's selection while this page is shown.
    m_list->SetEditFrame(m_frame);

    // Never placed: the user never sees it, but its check is the switch.
    m_listenSwitch.Create(IDC_LISTEN_SWITCH, this, 0, 0, 1, 1, WS_VISIBLE,
                          "Listen While Capturing");
    // Set before ObserveControls runs, so this first change can't arrive in OnNotify as a click by
    // the user.
    m_listenSwitch.SetCheck(true);

    m_diskImage.Create(IDC_CD_DISK_IMAGE, this, 0, 0, kButtonSize, kStripHeight, WS_VISIBLE);
    m_diskImage.SetImageTransparentColor(kImageKey);
    m_diskImage.LoadImageResource(IDB_NODE_LIBRARY);

    struct ImageButton
    {
        // A reference, so the loop below sets up the page's own button members and not copies of
        // them.
        CVLImageButton& button;
        UINT id;
        UINT image;
        const char* tip;
    };
    const ImageButton buttons[] = {
        {m_checkAll, IDC_CHECK_ALL, IDB_BUTTON_CHECK_ALL, "Check All"},
        {m_checkNone, IDC_CHECK_NONE, IDB_BUTTON_CHECK_NONE, "Check None"},
        {m_driveButton, IDC_CD_DRIVE, IDB_BUTTON_DRIVE, "Select CD Drive"},
    };
    for (const ImageButton& entry : buttons) {
        entry.button.Create(entry.id, this, 0, 0, kButtonSize, kButtonSize, WS_VISIBLE);
        entry.button.SetImageTransparentColor(kImageKey);
        entry.button.LoadButtonImage(entry.image);
        entry.button.SetToolTip(entry.tip);
    }

    for (CVLEdit* edit : {&m_artistEdit, &m_titleEdit, &m_genreEdit}) {
        // The id is chosen by comparing addresses, with genre as the remaining case. An edit added
        // to the loop would need its own branch, or it would get the genre id.
        const UINT id = edit == &m_titleEdit    ? IDC_CD_TITLE
                        : edit == &m_artistEdit ? IDC_CD_ARTIST
                                                : IDC_CD_GENRE;
        edit->Create(id, this, 0, 0, kLabelWidth, kStripHeight, kEditStyle, "");
        edit->SetLimit(kDiscTextLimit);
    }
    m_titleLabel.Create(IDC_CD_TITLE_LABEL, this, 0, 0, kLabelWidth, kStripHeight, WS_VISIBLE,
                        "Title:");
    m_artistLabel.Create(IDC_CD_ARTIST_LABEL, this, 0, 0, kLabelWidth, kStripHeight, WS_VISIBLE,
                         "Artist:");
    m_genreLabel.Create(IDC_CD_GENRE_LABEL, this, 0, 0, kLabelWidth, kStripHeight, WS_VISIBLE,
                        "Genre:");
    m_diskSpace.Create(IDC_CD_DISK_SPACE, this, 0, 0, kLabelWidth, kStripHeight, WS_VISIBLE, "");

    CVLWindow* controls[] = {&m_listenSwitch, &m_checkAll,   &m_checkNone,  &m_titleLabel,
                             &m_artistLabel,  &m_genreLabel, &m_diskSpace,  &m_titleEdit,
                             &m_artistEdit,   &m_genreEdit,  &m_driveButton};
    for (CVLWindow* control : controls)
        control->SetFont(font, false);
    m_list->SetFont(font);
    return true;
}

void CCDPage::ObserveControls()
{
    // These events arrive in HandleEvent. Loss of focus by the list leads to OnRestore there, and
    // Tab and Enter go to OnKey.
    m_list->AddObserver(this, kEventWindow, kWindowFocusLost);
    m_list->AddObserver(this, kEventKeyboard, kKeyTabOrEnter);
    for (CVLEdit* edit : {&m_titleEdit, &m_artistEdit, &m_genreEdit}) {
        edit->AddObserver(this, kEventKeyboard, kKeyTabOrEnter);
        edit->AddObserver(this, kEventNotify, kNotifyEditChanged | kNotifyEditFocusLost);
    }
    // The casts give the braced list a single element type; without them the loop can't deduce one
    // from two different control classes.
    for (CVLWindow* button :
         {static_cast<CVLWindow*>(&m_listenSwitch), static_cast<CVLWindow*>(&m_checkAll),
          static_cast<CVLWindow*>(&m_checkNone)})
        button->AddObserver(this, kEventNotify, kNotifyClicked);
    // The Record button's mouse events and click reach the page through the
    // frame, which observes its own buttons.
    m_driveButton.AddObserver(this, kEventNotify, kNotifyMenuChoice);
}

// A null buffer or a length of 0 or less changes nothing. Otherwise the buffer is made an empty
// string before the edit is asked for its text.
void CCDPage::GetTitleText(char* buffer, int length) const
{
    if (!buffer || length <= 0)
        return;
    buffer[0] = '\0';
    m_titleEdit.GetText(buffer, length);
}

bool CCDPage::IsDriveButtonShown() const
{
    return m_driveButtonShown;
}

bool CCDPage::IsToRecord(int row) const
{
    // The bounds are tested before the array is read, so -1 for "no row" simply gives false.
    return row >= 0 && row < kMaxCDRows && m_toRecord[row];
}

HWND CCDPage::GetListWindow() const
{
    return m_list ? m_list->GetWindowHandle() : nullptr;
}

bool CCDPage::ListHasCursorRow() const
{
    return m_rows.HasCursor();
}

int CCDPage::ListGetRowCount() const
{
    return m_rows.Count();
}

void CCDPage::ListSetCursorRow(int row)
{
    m_rows.SetCursor(row);
}

// Without an engine the answer is false, the same as for any other extract mode.
bool CCDPage::IsAnalog() const
{
    return m_engine && m_engine->GetExtractMode() == kExtractAnalog;
}
