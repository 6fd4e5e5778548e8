#include "tests/pages/list/ListFixture.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace listtest {
namespace {

// Counts the dialogs made on this thread while it lives.
class DialogCounter
{
public:
    DialogCounter()
    {
        s_count = 0;
        m_hook = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~DialogCounter() { UnhookWindowsHookEx(m_hook); }
    int Count() const { return s_count; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            char name[16] = {};
            GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
            if (std::string(name) == "#32770")
                ++s_count;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline int s_count = 0;
    HHOOK m_hook = nullptr;
};

std::vector<std::string> Column(CTrackList& list, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.emplace_back(list.GetCellTextPtr(row, column));
    return texts;
}

LPARAM RowPoint(CTrackList& list, int row, int column)
{
    RECT rect = {};
    rect.left = LVIR_BOUNDS;
    SendMessageA(list.GetWindowHandle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    int x = rect.left;
    for (int at = 0; at < column; ++at)
        x += list.GetColumnWidth(at);
    return MAKELPARAM(x + 5, (rect.top + rect.bottom) / 2);
}

void Click(CTrackList& list, int row, int column, WPARAM keys = 0)
{
    const LPARAM point = RowPoint(list, row, column);
    SendMessageA(list.GetWindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON | keys, point);
    SendMessageA(list.GetWindowHandle(), WM_LBUTTONUP, keys, point);
}

TEST(TrackList, SortsNumbersTextsAndReverses)
{
    ListWindow window(LIST_ALL_TRACKS, 4);
    CTrackList& list = window.List();
    const char* names[] = {"beta", "Alpha", "gamma", "ALPHA2"};
    const char* lengths[] = {"3000000000", "", "5", "0"};
    for (int row = 0; row < 4; ++row) {
        list.SetCellTextIfChanged(row, 1, names[row]);
        list.SetCellTextIfChanged(row, 2, lengths[row]);
    }
    list.SortByColumn(2);
    // Empty cells sort with the zeros; values above 2^31 stay last.
    EXPECT_EQ("3000000000", Column(list, 2).back());
    EXPECT_EQ("5", Column(list, 2)[2]);
    list.SortByColumn(1);
    EXPECT_EQ(std::vector<std::string>({"Alpha", "ALPHA2", "beta", "gamma"}), Column(list, 1));
    list.SortByColumn(1);
    EXPECT_EQ(std::vector<std::string>({"gamma", "beta", "ALPHA2", "Alpha"}), Column(list, 1));
    list.SortByColumn(1);
    EXPECT_EQ("Alpha", Column(list, 1).front());
    for (int row = 0; row < list.GetItemCount(); ++row)
        EXPECT_EQ(row, list.GetRowNode(row)->GetViewHandle());
    // The cursor column is not sortable.
    list.SortByColumn(0);
    EXPECT_EQ(1, list.GetSortColumn());
}

// The sort weighs each text once; the order must be the one of lstrcmpiA,
// also where punctuation, accents and digits make it differ from bytes.
TEST(TrackList, TextSortAgreesWithTheCaseBlindComparison)
{
    // clang-format off
    const std::vector<std::string> texts = {
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the splits end hex escapes
        "co-op", "coop", "Coop", "co op", "it's", "its", "\xC9" "clair", "eclair", "Zebra",
        "zebra2", "10", "9", "", "_under", "a", "A", "\xDF", "ss", "~tilde", "Z\xFC" "rich"};
    // clang-format on
    const int count = static_cast<int>(texts.size());
    ListWindow window(LIST_ALL_TRACKS, count);
    CTrackList& list = window.List();
    for (int row = 0; row < count; ++row)
        list.SetCellTextIfChanged(row, 1, texts[static_cast<size_t>(row)].c_str());
    for (int pass = 0; pass < 2; ++pass) {
        list.SortByColumn(1);
        const std::vector<std::string> sorted = Column(list, 1);
        for (size_t at = 1; at < sorted.size(); ++at) {
            const int order = lstrcmpiA(sorted[at - 1].c_str(), sorted[at].c_str());
            if (pass == 0)
                EXPECT_LE(order, 0) << sorted[at - 1] << " before " << sorted[at];
            else
                EXPECT_GE(order, 0) << sorted[at - 1] << " before " << sorted[at];
        }
        // Equal texts keep the order they had, in either direction.
        const auto lower = std::find(sorted.begin(), sorted.end(), "coop");
        const auto upper = std::find(sorted.begin(), sorted.end(), "Coop");
        EXPECT_LT(lower, upper);
    }
}

// The Library page makes its lists hidden, shows them later and refills
// them while hidden: the header still gets its pictures and its subclass,
// and the empty text shows once the list does.
TEST(TrackList, ListMadeHiddenGetsItsHeaderAndEmptyText)
{
    ListWindow window(LIST_ALL_TRACKS, 2, false);
    CTrackList& list = window.List();
    HWND header = list.GetHeaderWindow();
    ASSERT_NE(nullptr, header);
    HDITEMA item = {};
    item.mask = HDI_FORMAT | HDI_LPARAM;
    ASSERT_TRUE(Header_GetItem(header, 0, &item));
    EXPECT_TRUE(item.fmt & HDF_BITMAP);
    EXPECT_EQ(reinterpret_cast<LPARAM>(list.GetColumn(0)), item.lParam);

    list.DeleteAllRows();
    ShowWindow(list.GetWindowHandle(), SW_SHOW);
    ListWindow::Pump();
    HWND empty = GetDlgItem(window.Parent(), kEmptyListTextId);
    ASSERT_NE(nullptr, empty);
    EXPECT_TRUE(IsWindowVisible(empty));
    ShowWindow(list.GetWindowHandle(), SW_HIDE);
    ListWindow::Pump();
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(window.Parent(), kEmptyListTextId)));
}

TEST(TrackList, ProgressDialogOnlyForTheFirstLargeSort)
{
    {
        ListWindow window(LIST_ALL_TRACKS, kSortDialogRows);
        DialogCounter dialogs;
        window.List().SortByColumn(1);
        EXPECT_EQ(0, dialogs.Count());
    }
    ListWindow window(LIST_ALL_TRACKS, kSortDialogRows + 1);
    CTrackList& list = window.List();
    DialogCounter dialogs;
    list.SortByColumn(1);
    EXPECT_EQ(1, dialogs.Count());
    list.SortByColumn(2);
    EXPECT_EQ(1, dialogs.Count());
    list.DeleteAllRows();
    EXPECT_EQ(-1, list.GetCursorRow(false));
    for (int row = 0; row <= kSortDialogRows; ++row)
        list.AddRow(row, 3, "0", "x", "1");
    list.SortByColumn(1);
    EXPECT_EQ(2, dialogs.Count());
}

TEST(TrackList, UnfilledRowsAreFilledBeforeTheyAreCompared)
{
    ListWindow window(LIST_ALL_TRACKS);
    CTrackList& list = window.List();
    std::vector<std::unique_ptr<CLibraryNode>> nodes;
    for (int id : {3, 1, 2}) {
        nodes.push_back(CLibraryNode::Make(NODE_TRACK, id, kNodeImageTrack, nullptr, nullptr, 0));
        nodes.back()->SetRowFilled(false);
    }
    list.AppendNodeRows(nodes);
    ASSERT_EQ(3, list.GetItemCount());
    list.SortByColumn(1);
    EXPECT_EQ(std::vector<std::string>({"filled 1", "filled 2", "filled 3"}), Column(list, 1));
}

// A list filled again (as after a bulk deletion) gives the selection back to
// the rows that are still there: by kind and id, the first such row only,
// without the old cursor mark.
TEST(TrackList, SelectionComesBackToTheSameNodesAfterARefill)
{
    ListWindow window(LIST_ALL_TRACKS);
    CTrackList& list = window.List();
    struct Node
    {
        int kind;
        int id;
    };
    auto fill = [&](std::initializer_list<Node> wanted) {
        std::vector<std::unique_ptr<CLibraryNode>> nodes;
        for (const Node& node : wanted) {
            nodes.push_back(
                CLibraryNode::Make(node.kind, node.id, kNodeImageTrack, nullptr, nullptr, 0));
            nodes.back()->SetRowFilled(false);
        }
        list.DeleteAllRows();
        list.AppendNodeRows(nodes);
    };
    fill({{NODE_TRACK, 1}, {NODE_TRACK, 2}, {NODE_TRACK, 3}, {NODE_ENTRY, 3}, {NODE_TRACK, 4}});
    list.SetRowFlags(1, ROW_SELECTED);
    list.SetRowFlags(3, ROW_SELECTED | ROW_FOCUS);
    list.SetRowFlags(4, ROW_SELECTED | ROW_CURSOR);
    const CTrackList::NodeFlags kept = list.GetSelectedNodeFlags();
    EXPECT_EQ(3u, kept.size());

    // Track 2 is gone; track 4 comes twice.
    fill({{NODE_TRACK, 4}, {NODE_ENTRY, 3}, {NODE_TRACK, 3}, {NODE_TRACK, 1}, {NODE_TRACK, 4}});
    EXPECT_EQ(0, list.GetSelectedCount());
    list.RestoreNodeFlags(kept);
    const std::vector<DWORD> expected = {ROW_SELECTED, ROW_SELECTED | ROW_FOCUS, 0, 0, 0};
    for (int row = 0; row < list.GetItemCount(); ++row)
        EXPECT_EQ(expected[static_cast<size_t>(row)], list.GetRowFlags(row)) << "row " << row;

    // Nothing selected: nothing to give back, and nothing is taken away.
    list.ClearSelection();
    list.SetRowFlags(2, ROW_FOCUS);
    list.RestoreNodeFlags(list.GetSelectedNodeFlags());
    EXPECT_EQ(static_cast<DWORD>(ROW_FOCUS), list.GetRowFlags(2));
    EXPECT_EQ(0, list.GetSelectedCount());
}

TEST(TrackList, KeysMoveTheFocus)
{
    ListWindow window(LIST_ALL_TRACKS, 100);
    CTrackList& list = window.List();
    HWND handle = list.GetWindowHandle();
    auto key = [&](WPARAM code) { SendMessageA(handle, WM_KEYDOWN, code, 0); };
    list.SelectRow(0, false, false, true);
    const int page = list.GetVisibleRowCount() - 1;
    key(VK_NEXT);
    EXPECT_EQ(page, list.GetFocusRow());
    EXPECT_EQ(1, list.GetSelectedCount());
    key(VK_END);
    EXPECT_EQ(99, list.GetFocusRow());
    key(VK_DOWN);
    EXPECT_EQ(99, list.GetFocusRow());
    key(VK_HOME);
    key(VK_DOWN);
    key(VK_UP);
    EXPECT_EQ(0, list.GetFocusRow());
    key(VK_DOWN);
    key(VK_UP);
    EXPECT_EQ(0, list.GetFocusRow());
    EXPECT_EQ(0, list.GetFirstSelected());
}

TEST(TrackList, MultiSelectionSurvivesAPressUntilRelease)
{
    ListWindow window(LIST_ALL_TRACKS, 6);
    CTrackList& list = window.List();
    Click(list, 1, 1);
    Click(list, 3, 1, MK_SHIFT);
    EXPECT_EQ(3, list.GetSelectedCount());
    EXPECT_TRUE(list.IsSelectionContiguous());
    const LPARAM point = RowPoint(list, 2, 1);
    SendMessageA(list.GetWindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    EXPECT_EQ(3, list.GetSelectedCount());
    SendMessageA(list.GetWindowHandle(), WM_LBUTTONUP, 0, point);
    EXPECT_EQ(1, list.GetSelectedCount());
    EXPECT_EQ(2, list.GetFirstSelected());
    Click(list, 4, 1, MK_CONTROL);
    EXPECT_FALSE(list.IsSelectionContiguous());
    EXPECT_FALSE(window.Take(WM_TRACKLIST_SELCHANGE).empty());
}

TEST(TrackList, CursorFollowsDeletionsAndAvoidsDisabledRows)
{
    ListWindow window(LIST_ENTRIES, 5);
    CTrackList& list = window.List();
    list.SetCursorRow(2, false);
    EXPECT_STREQ("2", list.GetCellTextPtr(2, 0));
    EXPECT_TRUE(list.GetRowFlags(2) & ROW_CURSOR);
    list.DeleteRow(2, true);
    EXPECT_EQ(1, list.GetCursorRow(false));
    EXPECT_STREQ("2", list.GetCellTextPtr(1, 0));
    list.SetCursorRow(0, false);
    list.DeleteRow(0, true);
    EXPECT_EQ(-1, list.GetCursorRow(false));

    list.SetRowFlags(1, list.GetRowFlags(1) | ROW_DISABLED);
    list.SetCursorRow(1, false);
    EXPECT_EQ(-1, list.GetCursorRow(false));
    Click(list, 1, 0);
    EXPECT_EQ(-1, list.GetCursorRow(false));
    EXPECT_EQ(0, list.GetSelectedCount());
    // The cursor column moves the cursor and activates where it ends.
    Click(list, 2, 0);
    EXPECT_EQ(2, list.GetCursorRow(false));
    auto activations = window.Take(WM_TRACKLIST_ACTIVATE);
    ASSERT_EQ(1u, activations.size());
    EXPECT_EQ(2, activations[0].lParam);
}

TEST(TrackList, MovedRowsKeepTheirCellsAndCursor)
{
    ListWindow window(LIST_ALL_TRACKS, 4);
    CTrackList& list = window.List();
    list.SetCursorRow(0, false);
    list.MoveRow(0, 1);
    EXPECT_EQ(std::vector<std::string>({"Track 01", "Track 00", "Track 02", "Track 03"}),
              Column(list, 1));
    EXPECT_EQ(1, list.GetCursorRow(false));
    list.MoveRow(3, -1);
    EXPECT_EQ("Track 03", Column(list, 1).front());
    EXPECT_EQ(2, list.GetCursorRow(false));
}

TEST(TrackList, DropMarkStaysAwayFromTheDraggedRows)
{
    ListWindow window(LIST_ALL_TRACKS, 5);
    CTrackList& list = window.List();
    list.SetRowSelected(2, true);
    auto screenAt = [&](int row) {
        RECT rect = {};
        rect.left = LVIR_BOUNDS;
        SendMessageA(list.GetWindowHandle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        POINT point = {rect.left + 40, rect.top + 1};
        ClientToScreen(list.GetWindowHandle(), &point);
        return point;
    };
    POINT point = screenAt(0);
    EXPECT_EQ(0, list.UpdateDropMark(point.x, point.y));
    point = screenAt(2);
    EXPECT_EQ(-1, list.UpdateDropMark(point.x, point.y));
    point = screenAt(3);
    EXPECT_EQ(-1, list.UpdateDropMark(point.x, point.y));
    point = screenAt(4);
    // Below the last row: the index is the row count.
    EXPECT_EQ(5, list.UpdateDropMark(point.x, point.y + list.GetRowHeight() * 2));
    EXPECT_EQ(-1, list.UpdateDropMark(-1, -1));
}

TEST(TrackList, CheckBoxTogglesOnReleaseInsideOnly)
{
    ListWindow window(LIST_CD_TRACKS, 0);
    CTrackList& list = window.List();
    list.DeleteAllColumns();
    CColumnDesc desc;
    desc.list = &list;
    desc.resizable = desc.sortable = desc.selects = false;
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH;
    column.cx = 20;
    ASSERT_TRUE(list.InsertColumn(0, column, new CCursorColumn(desc)));
    ASSERT_TRUE(list.InsertColumn(1, column, new CCheckBoxColumn(desc)));
    list.AddRow(0, 2, "0", "0");
    list.AddRow(1, 2, "0", "2");
    HWND handle = list.GetWindowHandle();

    Click(list, 0, 1);
    EXPECT_EQ(kCheckCellChecked, list.GetCellInt(0, 1));
    std::vector<int> checked;
    EXPECT_EQ(2, list.GetCheckedRows(checked));

    // Pressed, dragged off the cell and released there: unchanged, still reported.
    window.Take(WM_TRACKLIST_CHECK_TOGGLED);
    SendMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(list, 1, 1));
    EXPECT_EQ(kCheckCellPressedChecked, list.GetCellInt(1, 1));
    SendMessageA(handle, WM_MOUSEMOVE, MK_LBUTTON, RowPoint(list, 0, 0));
    EXPECT_EQ(kCheckCellChecked, list.GetCellInt(1, 1));
    SendMessageA(handle, WM_LBUTTONUP, 0, RowPoint(list, 0, 0));
    EXPECT_EQ(kCheckCellChecked, list.GetCellInt(1, 1));
    EXPECT_EQ(1u, window.Take(WM_TRACKLIST_CHECK_TOGGLED).size());
}

} // namespace
} // namespace listtest
