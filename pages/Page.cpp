/*
 * Provides what the pages have in common: window creation, access to the frame's services and
 * transport controls, the navigation entry, and neutral defaults for operations a page does not
 * override. Create caches raw pointers obtained from the frame, and the later methods test them
 * for null because a page can exist without a CMainFrame parent. When an item starts, the engine's
 * data about it flows on to the list cursor, the position slider and the play status window. State
 * changes go out through the derived page's SetPlayerState.
 */
#include "pages/Page.h"

#include "mainwnd/FlatSlider.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayStatusWnd.h"
#include "mainwnd/PlayerState.h"
#include "mainwnd/VolumeButton.h"

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "kits/toolkit/VLGui.h"
#include "resources/art/ArtIds.h"
#include "resources/mainwnd/MainWndIds.h"

#include <commctrl.h>

namespace {

constexpr int kRowImageWidth = 20;
constexpr int kRowImageHeight = 14;
constexpr int kSmallImageSize = 12;
constexpr int kInitialImages = 2;
// Pixels of exactly this magenta become transparent when a strip is added to an image list.
constexpr COLORREF kImageKey = RGB(255, 0, 255);
constexpr HRESULT kErrPlayFailed = static_cast<HRESULT>(0x800404EEL);

// The zero sizes, without LR_DEFAULTSIZE, keep the resource's own dimensions. The caller owns the
// bitmap and must release it with DeleteObject; the result is null when loading fails.
HBITMAP LoadBitmapResource(UINT id)
{
    return static_cast<HBITMAP>(LoadImageA(VLGuiGetInstance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP,
                                           0, 0, LR_CREATEDIBSECTION));
}

// The caller owns the list. If the strip cannot be loaded the list is still returned, only without
// pictures, so null means that the list itself could not be made.
HIMAGELIST MakeImageList(UINT bitmapId, int width, int height, UINT colorFlag)
{
    HIMAGELIST list = ImageList_Create(width, height, colorFlag | ILC_MASK, kInitialImages, 0);
    if (!list)
        return nullptr;
    if (HBITMAP strip = LoadBitmapResource(bitmapId)) {
        // The number of images follows from the strip's width: a strip 60 pixels wide gives three
        // cells of 20. The list keeps its own copy, which is why the strip can be deleted right
        // after.
        ImageList_AddMasked(list, strip, kImageKey);
        DeleteObject(strip);
    }
    return list;
}

} // namespace

CPage::CPage() = default;

CPage::~CPage()
{
    // Runs before the members are destroyed, so the image lists and bitmaps still exist while the
    // window goes away. The derived page's part is already gone by now, and virtual calls reach
    // only this class's versions.
    Destroy();
}

bool CPage::Create(CVLWindow* parent, int x, int y, int width, int height, DWORD style,
                   const char* title)
{
    if (!CVLWindow::Create(parent, x, y, width, height, style, title))
        return false;
    // Any other kind of parent gives null here. Creation still succeeds then, with the frame's
    // services and controls left null.
    m_frame = dynamic_cast<CMainFrame*>(parent);
    if (m_frame) {
        m_engine = &m_frame->GetEngine();
        m_database = &m_frame->GetDatabase();
        m_mixer = m_frame->GetMixer();
        m_mainMenu = &m_frame->GetMainMenu();
        m_playStatus = &m_frame->GetPlayStatus();
        m_recStatus = &m_frame->GetRecStatus();
        SetFont(m_frame->GetFont(), false);
        m_volumeButton = dynamic_cast<CVolumeButton*>(m_frame->GetControl(IDC_VOLUME_BUTTON));
        m_positionSlider = dynamic_cast<CFlatSlider*>(m_frame->GetControl(IDC_POSITION_SLIDER));
        auto button = [this](UINT id) {
            // A control that is absent or of another class ends up as null rather than as a
            // wrongly typed pointer.
            return dynamic_cast<CSkinButton*>(m_frame->GetControl(id));
        };
        m_recordButton = button(IDC_RECORD);
        m_playButton = button(IDC_PLAY);
        m_pauseButton = button(IDC_PAUSE);
        m_stopButton = button(IDC_STOP);
        m_previousButton = button(IDC_PREVIOUS);
        m_nextButton = button(IDC_NEXT);
        m_continuousButton = button(IDC_CONTINUOUS);
        m_shuffleButton = button(IDC_SHUFFLE);
        m_ejectButton = button(IDC_EJECT);
        m_cdInfoButton = button(IDC_GET_CD_INFO);
    }
    // Size and show events are ignored until the derived page turns this on through SetActiveFlag.
    m_active = false;
    m_rowImages.reset(
        MakeImageList(IDB_LIST_CURSOR_CELLS, kRowImageWidth, kRowImageHeight, ILC_COLOR16));
    m_smallImages.reset(
        MakeImageList(IDB_LIST_CHECK_CELLS, kSmallImageSize, kSmallImageSize, ILC_COLOR8));
    return true;
}

void CPage::SetNavEntry(const char* title, UINT normal, UINT selected, UINT hot)
{
    // Assigning a null pointer to a std::string is undefined, so null is turned into an empty
    // title.
    m_navTitle = title ? title : "";
    m_navImage.reset(LoadBitmapResource(normal));
    m_navSelectedImage.reset(LoadBitmapResource(selected));
    m_navHotImage.reset(LoadBitmapResource(hot));
}

void CPage::SetMinimumSize(int width, int height)
{
    m_minWidth = width;
    m_minHeight = height;
}

void CPage::SetActiveFlag(bool active)
{
    m_active = active;
    // Only activation clears the flag; deactivating a page that was never shown keeps it. A page
    // that wants to know about its first activation must ask IsFirstActivation before it calls
    // this with true.
    if (active)
        m_firstActivation = false;
}

bool CPage::OnPageWindowEvent(CVLEvent& event)
{
    // A size change while the frame is still hidden raises no shown event,
    // so the page follows every size change as well.
    if (event.GetCode() == kWindowShown || event.GetCode() == kWindowSized) {
        // The event is reported as not handled even after a layout, so the caller can process it
        // further.
        if (IsActive())
            LayoutControls();
        return false;
    }
    if (event.GetCode() == kWindowPaint) {
        if (CVLDC* dc = event.GetPaintDC())
            dc->FillWithBrush(GetClientArea(), GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    return false;
}

void CPage::ReportPlayFailure()
{
    if (g_app)
        g_app->ReportError(kErrPlayFailed);
}

DWORD CPage::GetPlayerState() const
{
    // Without a frame no state bit is set, so callers that test the playing bits see a stopped
    // player.
    return m_frame ? m_frame->GetPlayerState() : 0;
}

bool CPage::IsOtherPagePlaying() const
{
    if (!m_frame || !(GetPlayerState() & kPlayerPlayingMask))
        return false;
    const CPage* playing = m_frame->GetPlayingPage();
    return playing && playing != this;
}

void CPage::InsertNodeRow(int, CLibraryNode*, CTrackList*) {}

bool CPage::OnCellEdited(CTrackList*, int, int, const char*)
{
    return true;
}

void CPage::OnColorsChanged() {}
void CPage::OnRecordButtonMouseMove() {}
void CPage::OnRecordButtonEnter() {}
void CPage::OnRecordButtonLeave() {}
void CPage::OnRecordButtonDown() {}

int CPage::Play(bool)
{
    return 0;
}

void CPage::Pause() {}
void CPage::Stop() {}
void CPage::PreviousTrack() {}
void CPage::NextTrack() {}
void CPage::Eject() {}

void CPage::OpenVolumeControl()
{
    if (!m_volumeButton)
        return;
    // The click is made up here and handed straight to the button, so it is handled before this
    // method returns and no mouse message is involved.
    CVLEvent click(kEventNotify, kNotifyClicked, m_volumeButton);
    click.SetData(2, IDC_VOLUME_BUTTON);
    m_volumeButton->HandleEvent(click);
}

void CPage::OnItemStarted(UINT_PTR item, LONG index)
{
    PlayItemInfo info;
    // The order matters: info is read below only when known is true, that is, when the engine
    // exists and recognised the item.
    const bool known = m_engine && m_engine->GetPlayItemInfo(item, &info);
    m_playingItemMine = known && info.owner == this;

    CDiscInfo disc;
    CDTrackInfo track = {};
    // The length comes from the file when the item has a path. Without a known item, without a
    // path, or when reading the file fails, it is looked up by the track index instead.
    if (!known || !info.path[0] || FAILED(disc.GetFileTrackInfo(info.path, &track))) {
        // Clears whatever a failed file lookup may have left behind before the second attempt.
        track = CDTrackInfo{};
        disc.GetTrackInfo(nullptr, index, &track);
    }
    if (ListHasCursorRow())
        ListSetCursorRow(index);
    if (m_positionSlider)
        m_positionSlider->SetRange(0, track.lengthMs);
    if (m_playStatus && g_app && known) {
        // These starting values are what the status window receives if the format lookup writes
        // nothing.
        int kind = -1;
        char bitrate[32] = {};
        bool stereo = false;
        g_app->GetTrackFormat(info.trackId, &kind, bitrate, sizeof bitrate, &stereo);
        m_playStatus->SetIndicator(kind, bitrate, stereo);
    }
}

void CPage::OnItemProgress(UINT, UINT) {}

int CPage::OnPlaybackEnded(int userStop, int)
{
    // Only an end that the user did not cause sends the cursor back to the first row; after a
    // user's stop it remains where it was.
    if (userStop == 0)
        ListSetCursorRow(0);
    // Clears just the playing bits and passes every other state bit on unchanged.
    SetPlayerState(GetPlayerState() & ~kPlayerPlayingMask, true);
    return 0;
}

void CPage::OnRestore(bool activated)
{
    if (!activated) {
        HWND list = GetListWindow();
        // Remembers the list only if it holds the focus right now. Otherwise null is stored, so a
        // later restore does not pull the focus into the list.
        m_focusChild = (list && GetFocus() == list) ? list : nullptr;
        return;
    }
    // The list window may have been destroyed since the handle was saved, hence IsWindow. An
    // inactive page leaves the focus alone.
    if (m_active && m_focusChild && IsWindow(m_focusChild))
        ::SetFocus(m_focusChild);
}

void CPage::OnItemMoved(int, int) {}
void CPage::Refresh() {}

bool CPage::GoToPlayingTrack()
{
    return true;
}

bool CPage::CanClose()
{
    return true;
}

void CPage::UpdateNowPlaying() {}
void CPage::RefreshTrackStates() {}
void CPage::ShowRecordTrackInfo() {}

int CPage::CountPendingTracks()
{
    return 0;
}

void CPage::OnRecordCommand(int) {}
void CPage::StartRecording(int, bool, bool, bool) {}
void CPage::SelectDrive(LONG) {}

RecordListState CPage::GetRecordListState()
{
    return RecordListState::kNoList;
}

void CPage::SaveTreeState() {}
void CPage::RestoreTreeState() {}

bool CPage::GetSourceRoot(int, PageSourceItem*)
{
    return false;
}

bool CPage::ListSourceChildren(void*, std::vector<PageSourceItem>&)
{
    return false;
}

bool CPage::SelectSourceItem(void*)
{
    return false;
}

bool CPage::SelectPlaylist(int)
{
    return false;
}

void CPage::SelectLastChild() {}

int CPage::ShowNodeList(int)
{
    return -1;
}

void CPage::SetPlayingPath() {}
void CPage::SetPlayingFlag(bool) {}

HWND CPage::GetListWindow() const
{
    return nullptr;
}

bool CPage::ListHasCursorRow() const
{
    return false;
}

int CPage::ListGetRowCount() const
{
    return 0;
}

// OnPlaybackEnded calls this without asking ListHasCursorRow first, so it has to be harmless for a
// page without a list.
void CPage::ListSetCursorRow(int) {}

bool CPage::ListIsSingleFocusKind() const
{
    return false;
}

int CPage::ListFindTrackRow(int) const
{
    // Row 0 is a valid row, so "not found" has to be negative.
    return -1;
}
