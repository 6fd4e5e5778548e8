/*
 * Builds a resizable window with one row per library track and copies the selected tracks to the
 * target playlist. Create settles which database to use, makes the controls, lays them out and
 * fills the list. Rows begin as nodes that carry little more than a track id; their cells are
 * written by FillRow when the list sends WM_TRACKLIST_FILL_ROW. Button clicks arrive in
 * HandleEvent, while list messages pass through OnEvent to OnRawMessage. A database or layout
 * setting meant to apply during creation must be given before Create.
 */
#include "pages/addtracks/AddTracksWindow.h"

#include "pages/library/LibraryColumns.h"
#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"

#include "mainwnd/DrawHelpers.h"
#include "mainwnd/MainFrame.h"

#include "library/db/MusicDatabase.h"
#include "resources/pages/LibraryIds.h"

#include <vector>

namespace {

constexpr char kTitle[] = "Add Tracks";
// A caption and a sizing frame, but no system menu: the window closes
// through its own button.
constexpr DWORD kWindowStyle = (WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN) | kStylePopup;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 22;
constexpr int kMargin = 5;
// The button width of 75 plus a gap of 5.
constexpr int kAddButtonOffset = 80; // "Add >>"'s left edge from "Close"'s
constexpr int kRowImageHeight = 16;
// A placeholder size for creation; LayoutControls gives the list its real one.
constexpr int kHiddenSize = 1;

} // namespace

CAddTracksWindow::CAddTracksWindow() = default;

CAddTracksWindow::~CAddTracksWindow()
{
    // The list goes first, while its parent window still exists. Destroying the parent first would
    // take the child window away underneath the list object.
    m_list.reset();
    Destroy();
}

bool CAddTracksWindow::Create(CVLWindow* parent, int x, int y, int width, int height)
{
    if (auto* frame = dynamic_cast<CMainFrame*>(parent)) {
        // A database given through SetDatabase takes precedence over the frame's.
        if (!m_database)
            m_database = &frame->GetDatabase();
        m_images = frame->GetSmallImageList();
    }
    // Reached when none was set and the parent is null or not the main frame. From here on
    // m_database is used without further checks.
    if (!m_database)
        m_database = &CLibraryNode::Database();
    if (!CVLWindow::Create(parent, x, y, width, height, kWindowStyle, kTitle))
        return false;
    // Has to come before CreateControls, which reads this window's font and hands it to the
    // controls.
    if (parent)
        SetFont(parent->GetFont(), false);
    if (!CreateControls())
        return false;
    LayoutControls();
    FillList();
    return true;
}

bool CAddTracksWindow::CreateControls()
{
    HFONT font = GetFont();
    // "Look in:" and "Open" are made but never placed: there is no other
    // place to browse from than the whole library.
    m_lookIn.Create(IDC_ADD_TRACKS_LOOK_IN, this, 0, 0, kHiddenSize, kHiddenSize, WS_VISIBLE,
                    "Look in:");
    m_open.Create(IDC_ADD_TRACKS_OPEN, this, 0, 0, kHiddenSize, kHiddenSize, WS_VISIBLE, "Open");
    m_add.Create(IDC_ADD_TRACKS_ADD, this, 0, 0, kButtonWidth, kButtonHeight,
                 WS_VISIBLE | kStyleTabStop, "Add >>");
    m_close.Create(IDC_ADD_TRACKS_CLOSE, this, 0, 0, kButtonWidth, kButtonHeight,
                   WS_VISIBLE | kStyleTabStop, "Close");
    // The casts give the braced list one common element type; pointers to different control
    // classes would not deduce one.
    for (CVLWindow* control : {static_cast<CVLWindow*>(&m_lookIn), static_cast<CVLWindow*>(&m_open),
                               static_cast<CVLWindow*>(&m_add), static_cast<CVLWindow*>(&m_close)})
        control->SetFont(font, false);
    // Registers this window for the button's clicks, which HandleEvent then tells apart by control
    // id.
    m_add.AddObserver(this, kEventNotify, kNotifyClicked);
    m_close.AddObserver(this, kEventNotify, kNotifyClicked);

    m_list = std::make_unique<CTrackList>();
    if (!m_list->Create(IDC_ADD_TRACKS_LIST, this, kMargin, kMargin, kHiddenSize, kHiddenSize,
                        WS_VISIBLE | kStyleTabStop, kTrackListViewStyleSortable))
        return false;
    m_list->SetFont(font);
    m_list->SetSmallImageSize(kRowImageHeight);
    m_list->SetColors(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW),
                      GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_GRAYTEXT));
    m_list->EnableSelection(true);
    m_list->SetEmptyText(kEmptyListText);
    m_list->SetKind(LIST_ALL_TRACKS);
    // Selected rows show highlighted even while a button has the focus.
    m_list->SetEditing(true);
    LibraryColumnImages images;
    // Stays null when the parent is not the main frame, since only the frame supplies these
    // pictures.
    images.nodes = m_images;
    return BuildLibraryColumns(*m_list, LIST_ALL_TRACKS, images, false);
}

void CAddTracksWindow::FillList()
{
    std::vector<std::unique_ptr<CLibraryNode>> nodes;
    int id = -1;
    // The order must be chosen before FirstTrack, because the walk below follows it.
    m_database->SetTrackOrder(TRACKS_ID_TAG);
    // For an empty library FirstTrack returns false, the loop body never runs, and an empty set of
    // rows is appended.
    for (bool more = m_database->FirstTrack(&id); more; more = m_database->NextTrack(&id)) {
        auto node = CLibraryNode::Make(NODE_TRACK, id, kNodeImageTrack, "", nullptr, 0);
        // Marks the cells as still to be written. The tracks' texts are thus not read here for the
        // whole library, but row by row in FillRow.
        node->SetRowFilled(false);
        nodes.push_back(std::move(node));
    }
    m_list->AppendNodeRows(nodes);
}

void CAddTracksWindow::AddTrackRow(int trackId)
{
    auto node = CLibraryNode::Make(NODE_TRACK, trackId, kNodeImageTrack, "", nullptr, 0);
    node->SetRowFilled(false);
    // Ownership passes to InsertRow, which also deletes the node if it cannot use it. The index -1
    // means at the end.
    InsertRow(-1, node.release());
}

// Takes ownership of node in every case: it is deleted when there is no list, and otherwise handed
// to the row.
void CAddTracksWindow::InsertRow(int index, CLibraryNode* node)
{
    if (!m_list || !node) {
        delete node;
        return;
    }
    const int count = m_list->GetItemCount();
    // Anything out of range means the end. With 10 rows, -1 and 11 both give row 10, while 3 stays
    // 3.
    const int row = (index < 0 || index > count) ? count : index;
    m_list->SetCellText(row, 0, "");
    m_list->SetRowNode(row, node);
    m_list->SetRowImage(row, kNodeImageTrack);
    // Rows after an insertion before the end keep their view handles right.
    for (int at = row; at < m_list->GetItemCount(); ++at) {
        // The loop starts at the new row itself, so that node receives its handle too. Rows
        // without a node are skipped.
        if (CLibraryNode* moved = m_list->GetRowNode(at))
            moved->SetViewHandle(at);
    }
}

void CAddTracksWindow::FillRow(int row, CLibraryNode* node)
{
    if (!node || !m_list)
        return;
    // The node supplies only the track id; the cell contents come from the database at this
    // moment.
    FillTrackCells(*m_database, *m_list, row, node->GetId(), 0, false);
    node->SetRowFilled(true);
}

void CAddTracksWindow::AddSelectedTracks()
{
    if (!m_list || m_targetPlaylist == 0)
        return;
    // A negative row ends the walk, so with nothing selected no track is added.
    for (int row = m_list->GetFirstSelected(); row >= 0; row = m_list->GetNextSelected(row)) {
        if (const CLibraryNode* node = m_list->GetRowNode(row))
            m_database->AddTrackToPlaylist(m_targetPlaylist, node->GetId(), -1, true);
    }
}

void CAddTracksWindow::Close()
{
    // Posted rather than handled on the spot, so the button's click handler finishes before the
    // window starts to close.
    PostMsg(WM_CLOSE);
}

void CAddTracksWindow::LayoutControls()
{
    // Size or show events can arrive while the window is being created and the list does not exist
    // yet. Until EnableLayout(true) the call has no effect either.
    if (!m_layoutEnabled || !m_list)
        return;
    const CVLxRect client = GetClientArea();
    const int top = client.bottom - kMargin - kButtonHeight;
    // For a client area of 400 by 300, top is 273 and closeLeft is 320. "Add >>" then spans 240 to
    // 315, and the list starts at 5, 5 with a size of 390 by 263, ending 5 above the buttons.
    const int closeLeft = client.right - kMargin - kButtonWidth;
    m_close.Move(closeLeft, top, kButtonWidth, kButtonHeight);
    m_add.Move(closeLeft - kAddButtonOffset, top, kButtonWidth, kButtonHeight);
    m_list->Move(client.left + kMargin, client.top + kMargin,
                 client.right - 2 * kMargin - client.left, top - kMargin - kMargin - client.top);
}

bool CAddTracksWindow::HandleEvent(CVLEvent& event)
{
    if (event.GetKind() == kEventNotify && event.GetCode() == kNotifyClicked) {
        switch (event.GetControlId()) {
        case IDC_ADD_TRACKS_ADD:
            AddSelectedTracks();
            return true;
        case IDC_ADD_TRACKS_CLOSE:
            Close();
            return true;
        default:
            break;
        }
    }
    return CVLWindow::HandleEvent(event);
}

bool CAddTracksWindow::OnRawMessage(CVLEvent& event)
{
    switch (event.GetRawMessage()) {
    case WM_TRACKLIST_FILL_ROW:
        // The message carries the row in wParam and the row's node in lParam.
        FillRow(static_cast<int>(event.GetWParam()),
                reinterpret_cast<CLibraryNode*>(event.GetLParam()));
        return true;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(event.GetLParam());
        // Notification codes have meaning only together with their sender, so those from other
        // windows are left to the base class.
        if (!header || !m_list || header->hwndFrom != m_list->GetWindowHandle())
            return false;
        if (header->code == LVN_COLUMNCLICK) {
            // For a column click iSubItem is the column's index. NMLISTVIEW begins with the NMHDR,
            // which makes the cast valid.
            m_list->SortByColumn(reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem);
            return true;
        }
        // A double click adds nothing and plays nothing.
        if (header->code == NM_DBLCLK)
            return true;
        return false;
    }
    case WM_TRACKLIST_ACTIVATE:
        // Swallowed for the same reason as the double click: activating a row has no effect here.
        return true;
    default:
        return false;
    }
}

bool CAddTracksWindow::OnEvent(CVLEvent& event)
{
    switch (event.GetKind()) {
    case kEventRawMessage:
        if (OnRawMessage(event))
            return true;
        break;
    case kEventWindow:
        switch (event.GetCode()) {
        case kWindowCreated:
            CenterWindow(GetWindowHandle(), nullptr);
            break;
        case kWindowShown:
            if (event.GetFlag())
                LayoutControls();
            break;
        case kWindowPaint:
            // Without a paint DC nothing is drawn, and the event goes on to the base class instead
            // of counting as handled.
            if (CVLDC* dc = event.GetPaintDC()) {
                const CVLxRect client = GetClientArea();
                FillRect(dc->GetHDC(), &client, GetSysColorBrush(COLOR_BTNFACE));
                return true;
            }
            break;
        case kWindowClose:
            // A thread message has no window, so DispatchMessage cannot deliver it; the owner's
            // loop has to recognise WM_CLOSE itself. The close event still continues to the base
            // class afterwards.
            if (m_ownerThread)
                PostThreadMessageA(m_ownerThread, WM_CLOSE, 0, 0);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return CVLWindow::OnEvent(event);
}
