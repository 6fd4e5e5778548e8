// The Library page's layout and its splitter between the tree and the lists.
#include "pages/library/LibraryPage.h"

#include "pages/list/TrackList.h"
#include "pages/tree/LibraryTree.h"

#include "kits/toolkit/VLGui.h"

#include <algorithm>

namespace {

// Places the page's controls around a draggable splitter: the tree on its left, the lists on its
// right and a strip of buttons along the bottom. At rest the splitter is just the rectangle
// m_splitter; a drag shows a small child window, the ghost, and the panes move only on release. A
// press starts the drag, MoveSplitterGhost keeps m_dragPosition current, and the release hands
// that to SetSplitterPosition. LayoutControls then turns the splitter's left and right into pane
// sizes and sets its top and bottom.
constexpr int kSplitterWidth = 5;
// A position with this bit set counts from the far end (4095 minus it).
constexpr int kFromFarEnd = 0x8000;
constexpr int kFarEnd = 4095;
constexpr int kMinimumPane = 50;
constexpr int kFarPaneKeep = 55;
constexpr int kStripHeight = 22;
constexpr int kStripGap = 5;
constexpr int kTreeBottomGap = kStripHeight + kStripGap; // 27
constexpr int kNewPlaylistWidth = 100;
constexpr int kAddTracksWidth = 90;
constexpr int kSmallButton = 22;
constexpr char kSplitterClass[] = "CantaroSplitter";
constexpr char kGhostTitle[] = "Splitter";
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

int Unfolded(int position)
{
    return (position & kFromFarEnd) ? kFarEnd - position : position;
}

} // namespace

// Without a tree the position is only stored, and the next layout that runs picks it up.
void CLibraryPage::SetSplitterPosition(int position)
{
    position = Unfolded(position);
    m_splitter.left = position;
    m_splitter.right = position + kSplitterWidth;
    if (m_tree)
        LayoutControls();
}

void CLibraryPage::LayoutControls()
{
    if (!IsActive() || !m_tree)
        return;
    CVLxRect client = GetClientArea();
    // The client area counts as at least the minimum size, so in a smaller window the controls run
    // past its edge instead of shrinking to nothing.
    client.right = std::max<long>(client.right, client.left + GetMinWidth());
    client.bottom = std::max<long>(client.bottom, client.top + GetMinHeight());

    const int treeBottom = client.bottom - kTreeBottomGap;
    m_tree->Move(client.left, client.top, m_splitter.left - client.left, treeBottom - client.top);
    m_splitter.top = client.top;
    m_splitter.bottom = treeBottom;

    const int stripTop = client.bottom - kStripHeight;
    // Equal to stripTop, so both groups of buttons share one row: with a client bottom of 600 the
    // tree ends at 573 and both tops are 578.
    const int newPlaylistTop = treeBottom + kStripGap;
    m_newPlaylist.Move(client.left, newPlaylistTop, kNewPlaylistWidth, kStripHeight);
    m_addTracks.Move(client.left + kNewPlaylistWidth + kStripGap, newPlaylistTop, kAddTracksWidth,
                     kStripHeight);
    int right = client.right;
    // Placed from the right edge inwards, so the array runs opposite to the order on screen. With
    // a right edge of 800, m_moveDown starts at 778, m_moveUp at 751 and m_cut at 643.
    for (CVLImageButton* button : {&m_moveDown, &m_moveUp, &m_delete, &m_paste, &m_copy, &m_cut}) {
        right -= kSmallButton;
        button->Move(right, stripTop, kSmallButton, kStripHeight);
        right -= kStripGap;
    }
    const int listsBottom = stripTop - kStripGap;
    for (auto& list : m_lists)
        list->Move(m_splitter.right, client.top, client.right - m_splitter.right,
                   listsBottom - client.top);
}

void CLibraryPage::MoveSplitterGhost(int x)
{
    x = Unfolded(x);
    if (!m_tree || !m_trackList)
        return;
    const CVLxRect tree = m_tree->GetRectInParent();
    const CVLxRect list = m_trackList->GetRectInParent();
    // With the list ending at 800, x = 745 leaves exactly 50 and is kept, while 746 leaves 49 and
    // is set back to 800 - 55 = 745.
    if (list.right - (x + kSplitterWidth) < kMinimumPane)
        m_dragPosition = list.right - kFarPaneKeep;
    else if (x - tree.left < kMinimumPane)
        ; // too close to the tree's left edge: the position stays
    else
        m_dragPosition = x;
    if (m_ghost)
        MoveWindow(m_ghost, m_dragPosition, tree.top, kSplitterWidth, tree.bottom - tree.top, TRUE);
}

bool CLibraryPage::OnSplitterMouse(CVLEvent& event)
{
    const CVLxPoint point = event.GetPoint();
    switch (event.GetCode()) {
    case kMouseMove:
        // m_dragOffset also serves as the drag flag: zero or more while a drag runs, -1 after it.
        if (m_dragOffset >= 0) {
            MoveSplitterGhost(point.x);
            return true;
        }
        if (PtInRect(&m_splitter, point) && m_splitterCursor)
            SetCursor(m_splitterCursor);
        return false;
    case kMouseButtonDown:
        if (event.GetButton() != kMouseButtonLeft || !PtInRect(&m_splitter, point))
            return false;
        m_dragOffset = point.x - m_splitter.left;
        // MoveSplitterGhost may leave the position as it is, so it needs a starting value: a press
        // too near the tree's left edge then keeps the splitter in place.
        m_dragPosition = m_splitter.left;
        // Capture keeps the moves and the release coming while the pointer is outside the window.
        SetCapture(GetWindowHandle());
        if (!m_ghost)
            m_ghost = CreateWindowExA(0, kSplitterClass, kGhostTitle, WS_CHILD | WS_VISIBLE, 0, 0,
                                      kSplitterWidth, 1, GetWindowHandle(), nullptr,
                                      VLGuiGetInstance(), nullptr);
        if (m_ghost)
            SetWindowPos(m_ghost, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        MoveSplitterGhost(point.x);
        return true;
    case kMouseButtonUp:
        if (m_dragOffset < 0)
            return false;
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; code run by that
        // message then sees no drag.
        m_dragOffset = -1;
        ReleaseCapture();
        if (m_ghost) {
            DestroyWindow(m_ghost);
            m_ghost = nullptr;
        }
        SetSplitterPosition(m_dragPosition);
        LayoutControls();
        return true;
    default:
        return false;
    }
}

LRESULT CALLBACK CLibraryPage::SplitterWndProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Reports the background as erased: WM_PAINT covers the whole client area, and a separate
        // erase would only flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also validates the window; without it Windows would go on sending WM_PAINT.
        HDC dc = BeginPaint(window, &paint);
        RECT client = {};
        GetClientRect(window, &client);
        // A checkered bar, so that it shows over any colours.
        for (int y = client.top; y < client.bottom; ++y)
            for (int x = client.left; x < client.right; ++x)
                SetPixel(dc, x, y, ((x ^ y) & 1) == 0 ? kWhite : kBlack);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
