/*
 * Provides what the list tests run on: a process-wide environment, a fixture with a fresh music
 * database, a window with a real track list, and simulated mouse input. The environment starts the
 * GUI toolkit and OLE once, before the first test. NodeTest then opens a database for each test
 * and hands it to CLibraryNode, while ListWindow builds parent, list, columns and rows in that
 * order. Messages move only when Pump runs, so tests and the mouse drag rely on it to let the
 * windows react.
 */
#include "tests/pages/list/ListFixture.h"

#include "app/ClipboardFormats.h"
#include "kits/toolkit/VLGui.h"

#include <ole2.h>
#include "resources/art/ArtIds.h"

#include <cstdio>
#include <thread>

namespace listtest {

namespace {

// Starts what the tests of a run share. TearDown undoes the steps in reverse order, OLE before the
// toolkit.
class ListEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(VLGuiInitialize(GetModuleHandleA(nullptr)));
        // Drag and drop needs OLE on this thread, and the clipboard the program's formats.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        RegisterClipboardFormats();
    }
    void TearDown() override
    {
        OleUninitialize();
        VLGuiTerminate();
    }
};

// The initializer runs before main, so the environment is known to googletest by the time the
// tests start. Googletest owns the object, and it must not be deleted here.
testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new ListEnvironment);

// The list's parent: fills rows that were inserted without their texts.
class FillingParent : public CVLWindow
{
protected:
    // Answers the list's request for a row's texts: wParam is the row and lParam its node. The
    // message counts as handled even if the node or the list is missing; other events go to the
    // base class.
    bool OnEvent(CVLEvent& event) override
    {
        if (event.GetKind() == kEventRawMessage && event.GetRawMessage() == WM_TRACKLIST_FILL_ROW) {
            auto* node = reinterpret_cast<CLibraryNode*>(event.GetLParam());
            // The list is looked up by its control id at the time of the event, because the parent
            // is created before the list. The cast gives null if no track list is found.
            auto* list = dynamic_cast<CTrackList*>(
                CVLWindow::FromHandle(GetDlgItem(GetWindowHandle(), kListId)));
            if (node && list) {
                char text[32];
                std::snprintf(text, sizeof text, "filled %d", node->GetId());
                list->SetCellTextIfChanged(static_cast<int>(event.GetWParam()), 1, text);
                node->SetRowFilled(true);
            }
            return true;
        }
        return CVLWindow::OnEvent(event);
    }

public:
    static constexpr UINT kListId = 200;
};

} // namespace

void NodeTest::SetUp()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together make the folder, so two tests do not open the same database
    // files.
    const std::string folder =
        testsupport::MakeScratchSubdir(std::string(info->test_suite_name()) + "_" + info->name());
    m_host = std::make_unique<QuietHost>(folder);
    m_db = std::make_unique<CMusicDatabase>();
    // The host has to be in place before Open, and the database has to be open before the nodes
    // are given it.
    m_db->SetHost(m_host.get());
    ASSERT_TRUE(m_db->Open());
    CLibraryNode::SetDatabase(m_db.get());
    CLibraryNode::SetGroupingMask(kDefaultGroupingMask);
}

void NodeTest::TearDown()
{
    // The nodes' static pointer is cleared before the database closes. The null check covers a
    // SetUp that ended before the database was made.
    CLibraryNode::SetDatabase(nullptr);
    if (m_db)
        m_db->Close();
}

int NodeTest::AddTrack(const char* title, const char* artist, const char* album, const char* genre,
                       long long length, long long size)
{
    const int id = m_db->AddTrack();
    m_db->SetTrackField(TRACKS_TITLE, id, title);
    m_db->SetTrackField(TRACKS_ARTIST, id, artist);
    m_db->SetTrackField(TRACKS_ALBUMTITLE, id, album);
    m_db->SetTrackField(TRACKS_GENRE, id, genre);
    m_db->SetTrackNumber(TRACKS_LENGTH, id, length);
    m_db->SetTrackNumber(TRACKS_FILESIZE, id, size);
    return id;
}

int NodeTest::AddPlaylist(const char* name, int group)
{
    const int id = m_db->AddPlaylist(name, false);
    m_db->SetPlaylistNumber(PLAYLIST_GROUP, id, group);
    return id;
}

// The next child is fetched before the current one moves into the vector, because the move leaves
// child empty and NextChild(nullptr) would start over from the first.
std::vector<std::unique_ptr<CLibraryNode>> NodeTest::Children(CLibraryNode& node)
{
    std::vector<std::unique_ptr<CLibraryNode>> children;
    for (auto child = node.NextChild(nullptr); child;) {
        auto next = node.NextChild(child.get());
        children.push_back(std::move(child));
        child = std::move(next);
    }
    return children;
}

std::vector<std::string> NodeTest::ChildNames(CLibraryNode& node)
{
    std::vector<std::string> names;
    for (const auto& child : Children(node)) {
        char name[kNodeNameLength + 1] = {};
        child->GetDisplayName(name, sizeof name);
        names.emplace_back(name);
    }
    return names;
}

ListWindow::ListWindow(int kind, int rows, bool shown)
{
    auto parent = std::make_unique<FillingParent>();
    EXPECT_TRUE(parent->Create(nullptr, 10, 10, 600, 400,
                               (WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN), "List"));
    m_parent = parent->GetWindowHandle();
    m_parentObject = std::move(parent);
    // The list is created as a child of the finished parent, under the id by which FillingParent
    // looks it up.
    m_list = std::make_unique<CTrackList>();
    EXPECT_TRUE(m_list->Create(FillingParent::kListId, m_parentObject.get(), 0, 0, 580, 360,
                               shown ? WS_VISIBLE : 0, kTrackListViewStyle));
    m_list->SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    m_list->SetSmallImageSize(16);
    m_list->SetColors(GetSysColor(COLOR_WINDOW), RGB(0xE0, 0xE0, 0xE0),
                      GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_GRAYTEXT));
    m_list->EnableSelection(true);
    m_list->SetEmptyText(kEmptyListText);
    m_list->SetKind(kind);

    // The image list is made before the columns, since the first column's description takes its
    // handle. If the strip cannot be loaded, the list simply stays without pictures.
    m_cursorImages.reset(ImageList_Create(20, 14, ILC_COLOR24 | ILC_MASK, 6, 0));
    if (HBITMAP strip = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr),
                                                        MAKEINTRESOURCEA(IDB_LIST_CURSOR_CELLS),
                                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        ImageList_AddMasked(m_cursorImages.get(), strip, RGB(255, 0, 255));
        // ImageList_AddMasked copies the picture, so the strip can be deleted at once.
        DeleteObject(strip);
    }
    struct ColumnDef
    {
        const char* caption;
        int width;
        bool numeric;
    };
    const ColumnDef columnDefs[] = {
        {"Cursor", 20, false}, {"Name", 200, false}, {"Length", 80, true}};
    for (int at = 0; at < 3; ++at) {
        CColumnDesc desc;
        desc.list = m_list.get();
        desc.numeric = columnDefs[at].numeric;
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        column.pszText = const_cast<char*>(columnDefs[at].caption);
        column.cx = columnDefs[at].width;
        CListColumn* object = nullptr;
        if (at == 0) {
            desc.resizable = desc.sortable = desc.selects = false;
            desc.images = m_cursorImages.get();
            constexpr int kHeaderPictureSize = 12;
            // The bitmap is kept in a member and so lives on after the constructor, like the
            // column it is passed to.
            m_cursorHeader.reset(
                CreateBitmap(kHeaderPictureSize, kHeaderPictureSize, 1, 32, nullptr));
            desc.headerBitmap = m_cursorHeader.get();
            object = new CCursorColumn(desc);
        } else if (at == 1) {
            desc.editable = true;
            object = new CTextColumn(desc);
        } else {
            object = new CTimeColumn(desc);
        }
        EXPECT_TRUE(m_list->InsertColumn(at, column, object));
    }
    // Row n is called "Track 0n" and has a node with id n + 1, so row 0 has id 1. These ids are
    // made up here and need not exist in the database.
    for (int row = 0; row < rows; ++row) {
        char name[32];
        std::snprintf(name, sizeof name, "Track %02d", row);
        m_list->AddRow(row, 3, "0", name, "0");
        m_list->SetRowNode(
            row,
            CLibraryNode::Make(NODE_TRACK, row + 1, kNodeImageTrack, name, nullptr, 0).release());
    }
    Pump();
}

// The list object goes first, while its parent window still exists; destroying the parent first
// would take the list's window away from under it.
ListWindow::~ListWindow()
{
    m_list.reset();
    m_parentObject.reset();
}

// Dispatches messages for the given time, and at least once, so 0 just empties the queue. The
// signed difference copes with GetTickCount wrapping: with an end of 5 and a current count of
// 4294967290 it gives 11 ms left.
void ListWindow::Pump(int milliseconds)
{
    const DWORD until = GetTickCount() + static_cast<DWORD>(milliseconds);
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (milliseconds > 0)
            Sleep(10);
    } while (static_cast<int>(until - GetTickCount()) > 0);
}

// Removes the waiting messages of one number without dispatching them, so the window never handles
// them. Call it before Pump, which would already have dispatched them.
std::vector<MSG> ListWindow::Take(UINT message)
{
    std::vector<MSG> taken;
    MSG found;
    while (PeekMessageA(&found, m_parent, message, message, PM_REMOVE))
        taken.push_back(found);
    return taken;
}

namespace {

constexpr DWORD kInputStepMs = 150;
constexpr int kDragSteps = 5;
// The pointer leaves the press point by this much first, so the drag starts.
constexpr int kDragStartDistance = 8;
// Must outlast the whole drag: ten inputs of 150 ms each take about 1.5 seconds.
constexpr DWORD kDragWaitMs = 4000;

void MoveMouse(POINT point)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute mouse input runs from 0 to 65535 across the primary screen. At a width of 1920, x =
    // 1919 gives 65535 and x = 960 gives 32784. The long long factor keeps the product from
    // overflowing 32 bits.
    input.mi.dx = static_cast<LONG>((point.x * 65535LL) / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>((point.y * 65535LL) / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
    Sleep(kInputStepMs);
}

void PressMouse(DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
    Sleep(kInputStepMs);
}

} // namespace

// The mouse runs on its own thread because this one has to keep handling messages, including those
// of the drag itself, while the input arrives.
void DragWithMouse(POINT from, POINT to)
{
    std::thread mouse([from, to] {
        MoveMouse(from);
        PressMouse(MOUSEEVENTF_LEFTDOWN);
        MoveMouse(POINT{from.x + kDragStartDistance, from.y + kDragStartDistance});
        // Goes to the target in equal parts so that the list sees the pointer pass: from x = 100
        // to 200 it stops at 120, 140, 160, 180 and 200.
        for (int step = 1; step <= kDragSteps; ++step)
            MoveMouse(POINT{from.x + (to.x - from.x) * step / kDragSteps,
                            from.y + (to.y - from.y) * step / kDragSteps});
        MoveMouse(to);
        PressMouse(MOUSEEVENTF_LEFTUP);
    });
    ListWindow::Pump(static_cast<int>(kDragWaitMs));
    // The thread has to be joined before its object is destroyed, or the program would terminate.
    // The last Pump then handles whatever the release of the button left in the queue.
    mouse.join();
    ListWindow::Pump(100);
}

} // namespace listtest
