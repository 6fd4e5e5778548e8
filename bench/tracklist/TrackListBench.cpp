// Shows a track list of tracks, filled lazily by its parent as the pages do,
// and sorts it by text and number columns, in a real window, for 5,000 and
// for 50,000 rows; prints the seconds of each size.
//
//   tracklist_bench.exe
// Output lines: "FILL_SORT <rows> <show seconds> <fill and sort seconds>".
#include "pages/list/LibraryNode.h"
#include "pages/list/TrackList.h"

#include "kits/toolkit/VLGui.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSizes[] = {5000, 50000};
constexpr int kTitleColumn = 0;
constexpr int kArtistColumn = 1;
constexpr int kLengthColumn = 2;
constexpr int kSizeColumn = 3;
// Distinct artists, so that sorting by artist meets many equal keys.
constexpr int kArtists = 997;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void AddColumns(CTrackList& list)
{
    struct ColumnSetup
    {
        const char* caption;
        int width;
        bool numeric;
    };
    const ColumnSetup setups[] = {
        {"Title", 200, false}, {"Artist", 150, false}, {"Length", 70, true}, {"Size", 80, true}};
    int index = 0;
    for (const ColumnSetup& setup : setups) {
        CColumnDesc desc;
        desc.list = &list;
        desc.numeric = setup.numeric;
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<char*>(setup.caption);
        column.cx = setup.width;
        CListColumn* object = nullptr;
        if (setup.numeric)
            object = new CTimeColumn(desc);
        else
            object = new CTextColumn(desc);
        list.InsertColumn(index++, column, object);
    }
}

// A pseudo-random but repeatable title for row n.
std::string Title(int n)
{
    unsigned value = static_cast<unsigned>(n) * 2654435761u;
    char text[32];
    std::snprintf(text, sizeof text, "Song %08x", value);
    return text;
}

// The list's parent fills each row when the list first needs it, as the
// pages do: the texts are made from the row's id.
class CFillingParent : public CVLWindow
{
protected:
    bool OnEvent(CVLEvent& event) override
    {
        if (event.GetKind() != kEventRawMessage || event.GetRawMessage() != WM_TRACKLIST_FILL_ROW)
            return CVLWindow::OnEvent(event);
        auto* node = reinterpret_cast<CLibraryNode*>(event.GetLParam());
        CTrackList* list = m_list;
        if (node && list) {
            const int row = static_cast<int>(event.GetWParam());
            const int n = node->GetId();
            char number[32];
            list->SetCellTextIfChanged(row, kTitleColumn, Title(n).c_str());
            std::snprintf(number, sizeof number, "Artist %d", (n * 7) % kArtists);
            list->SetCellTextIfChanged(row, kArtistColumn, number);
            std::snprintf(number, sizeof number, "%d", (n * 7919) % 600000);
            list->SetCellTextIfChanged(row, kLengthColumn, number);
            std::snprintf(number, sizeof number, "%d", (n * 104729) % 9000000);
            list->SetCellTextIfChanged(row, kSizeColumn, number);
            node->SetRowFilled(true);
        }
        event.SetResult(0);
        return true;
    }

public:
    static constexpr UINT kListId = 1;
    void SetList(CTrackList* list) { m_list = list; }

private:
    CTrackList* m_list = nullptr;
};

// Showing: the rows go in unfilled and the screen is painted; sorting fills
// every row through the parent, then sorts four times.
void Measure(CFillingParent& parent, int rows)
{
    CTrackList list;
    list.Create(CFillingParent::kListId, &parent, 0, 0, 780, 560, WS_VISIBLE,
                kTrackListViewStyleSortable);
    list.SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    list.SetKind(LIST_ALL_TRACKS);
    AddColumns(list);
    parent.SetList(&list);
    Pump();

    const Clock::time_point fillStart = Clock::now();
    std::vector<std::unique_ptr<CLibraryNode>> nodes;
    nodes.reserve(static_cast<size_t>(rows));
    for (int n = 0; n < rows; ++n) {
        nodes.push_back(CLibraryNode::Make(NODE_TRACK, n, kNodeImageTrack, "", nullptr, 0));
        nodes.back()->SetRowFilled(false);
    }
    list.AppendNodeRows(nodes);
    UpdateWindow(list.GetWindowHandle());
    Pump();
    const double fill = Since(fillStart);

    const Clock::time_point sortStart = Clock::now();
    list.SortByColumn(kTitleColumn);
    list.SortByColumn(kArtistColumn);
    list.SortByColumn(kLengthColumn);
    list.SortByColumn(kLengthColumn);
    UpdateWindow(list.GetWindowHandle());
    Pump();
    const double sort = Since(sortStart);
    parent.SetList(nullptr);
    std::printf("FILL_SORT %d %.4f %.4f\n", rows, fill, sort);
    std::fflush(stdout);
}

} // namespace

int main()
{
    if (!VLGuiInitialize(GetModuleHandleA(nullptr))) {
        std::fprintf(stderr, "the toolkit does not start\n");
        return 1;
    }
    int result = 0;
    {
        CFillingParent parent;
        if (!parent.Create(nullptr, 0, 0, 800, 600, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "Bench")) {
            std::fprintf(stderr, "no window\n");
            result = 1;
        } else {
            for (int rows : kSizes)
                Measure(parent, rows);
        }
    }
    VLGuiTerminate();
    return result;
}
