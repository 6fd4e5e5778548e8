// The library tree in a real window against a library of its own.
#include "pages/tree/LibraryTree.h"

#include "pages/list/ClipboardBlock.h"
#include "pages/list/NodeDropActions.h"
#include "tests/pages/list/ListFixture.h"

#include "app/ClipboardFormats.h"
#include "kits/xbase/Table.h"

#include <ole2.h>

#include <cstdlib>
#include <cstring>

namespace listtest {
namespace {

// Puts the tree into a visible parent window on top of the database that NodeTest provides. Tests
// call InsertTop first and then reach the two headings as Top(0) and Top(1). The node pointers
// they get belong to the tree and must not be used once the item has been removed by a collapse or
// a deletion.
class TreeTest : public NodeTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, because the lines below already use its database.
        NodeTest::SetUp();
        // A new library starts with a playlist of its own.
        for (int id = -1; m_db->FirstPlaylist(&id);)
            ASSERT_TRUE(m_db->DeletePlaylist(id));
        m_parent = std::make_unique<CVLWindow>();
        ASSERT_TRUE(m_parent->Create(nullptr, 700, 10, 300, 500,
                                     WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, "Tree"));
        m_tree = std::make_unique<CLibraryTree>();
        ASSERT_TRUE(m_tree->Create(
            300, m_parent.get(), 0, 0, 280, 460, WS_VISIBLE,
            TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, nullptr));
    }
    void TearDown() override
    {
        // The tree goes before the window that holds it, and both go before the base class takes
        // down what they were built on.
        m_tree.reset();
        m_parent.reset();
        NodeTest::TearDown();
    }

    // "Master Library" and "Playlists" at the top, as the Library page puts them.
    void InsertTop()
    {
        // The order of the two inserts matters: the tests count on the library at Top(0) and the
        // playlists at Top(1).
        ASSERT_TRUE(m_tree->InsertNode(
            CLibraryNode::Make(NODE_LIBRARY, 0, kNodeImageLibrary, kMasterLibraryName, nullptr, 0),
            nullptr, false));
        ASSERT_TRUE(
            m_tree->InsertNode(CLibraryNode::Make(NODE_PLAYLISTS, kNodeNoId, kNodeImagePlaylists,
                                                  kPlaylistsName, nullptr, 0),
                               nullptr, false));
    }
    // Gives null when there are fewer top items than asked for.
    CLibraryNode* Top(int index)
    {
        CLibraryNode* node = m_tree->GetRelatedNode(nullptr, TVGN_ROOT);
        for (int at = 0; at < index && node; ++at)
            node = m_tree->GetRelatedNode(node, TVGN_NEXT);
        return node;
    }
    // Sees only the items now in the tree, so a node that was not expanded, or was collapsed,
    // gives an empty list even if the database has children for it.
    std::vector<std::string> ChildTexts(CLibraryNode* node)
    {
        std::vector<std::string> texts;
        for (CLibraryNode* child = m_tree->GetRelatedNode(node, TVGN_CHILD); child;
             child = m_tree->GetRelatedNode(child, TVGN_NEXT))
            texts.emplace_back(child->GetName());
        return texts;
    }
    // Compares in exact case and gives null for a name that is not shown; the parent has to be
    // expanded first.
    CLibraryNode* ChildNamed(CLibraryNode* node, const char* name)
    {
        for (CLibraryNode* child = m_tree->GetRelatedNode(node, TVGN_CHILD); child;
             child = m_tree->GetRelatedNode(child, TVGN_NEXT))
            if (std::string(child->GetName()) == name)
                return child;
        return nullptr;
    }

    std::unique_ptr<CVLWindow> m_parent;
    std::unique_ptr<CLibraryTree> m_tree;
};

using Names = std::vector<std::string>;

TEST_F(TreeTest, ExpandsOnceAndCollapsingReadsAnew)
{
    AddTrack("One", "Alpha");
    InsertTop();
    CLibraryNode* library = Top(0);
    ASSERT_NE(nullptr, library);
    EXPECT_EQ(library, m_tree->GetFirstTopNode());
    EXPECT_TRUE(m_tree->ExpandNode(library));
    // Expanding an open node succeeds again but must not read the children a second time, or the
    // list below would hold eight names instead of four.
    EXPECT_TRUE(m_tree->ExpandNode(library));
    EXPECT_EQ(Names({"Artist", "Album", "Genre", "All Tracks"}), ChildTexts(library));

    // A grouping has a button while the library holds a track; its last
    // level and "All Tracks" have none, as their children are tracks.
    CLibraryNode* artist = ChildNamed(library, "Artist");
    EXPECT_TRUE(m_tree->NodeHasChildren(artist));
    EXPECT_FALSE(m_tree->NodeHasChildren(ChildNamed(library, "All Tracks")));
    m_tree->ExpandNode(artist);
    CLibraryNode* alpha = ChildNamed(artist, "Alpha");
    ASSERT_NE(nullptr, alpha);
    EXPECT_FALSE(m_tree->NodeHasChildren(alpha));

    // Collapsing with a value selected selects the collapsed item.
    m_tree->SelectNode(alpha, true);
    EXPECT_EQ(alpha, m_tree->GetNode());
    // This removes alpha's item along with the others below the library, so alpha is not used
    // after this line.
    m_tree->CollapseNode(library);
    EXPECT_EQ(library, m_tree->GetNode());
    // The children leave the tree instead of being hidden, yet the button stays so that the
    // library can be opened again.
    EXPECT_TRUE(ChildTexts(library).empty());
    EXPECT_FALSE(m_tree->IsNodeExpanded(library));
    EXPECT_TRUE(m_tree->NodeHasChildren(library));

    // The new mask shows only because the collapse dropped the old children and the next expansion
    // builds them afresh. Mask 1 leaves Artist of the three groupings; "All Tracks" does not
    // depend on it.
    CLibraryNode::SetGroupingMask(1);
    m_tree->ExpandNode(library);
    EXPECT_EQ(Names({"Artist", "All Tracks"}), ChildTexts(library));

    // An item without children stays when collapsed.
    CLibraryNode* playlists = Top(1);
    // SetUp deleted the playlists, so this heading has nothing below it to drop.
    m_tree->CollapseNode(playlists);
    EXPECT_EQ(playlists, Top(1));
}

TEST_F(TreeTest, SiblingNamesAreUniqueInAnyCase)
{
    AddPlaylist("Road Trip", -1);
    InsertTop();
    CLibraryNode* playlists = Top(1);
    m_tree->ExpandNode(playlists);
    ASSERT_EQ(Names({"Road Trip"}), ChildTexts(playlists));
    // The id differs from that of the playlist shown, so the twin can only be refused for its
    // name.
    auto twin = CLibraryNode::Make(NODE_PLAYLIST, 99, kNodeImagePlaylist, "ROAD TRIP", nullptr, 0);
    EXPECT_FALSE(m_tree->InsertNode(std::move(twin), playlists, true));
    auto other = CLibraryNode::Make(NODE_PLAYLIST, 98, kNodeImagePlaylist, "Jazz", nullptr, 0);
    // Jazz goes in after Road Trip but is listed before it, so the last argument asks for a sorted
    // place.
    EXPECT_TRUE(m_tree->InsertNode(std::move(other), playlists, true));
    EXPECT_EQ(Names({"Jazz", "Road Trip"}), ChildTexts(playlists));
    EXPECT_FALSE(m_tree->InsertNode(nullptr, playlists, true));
}

TEST_F(TreeTest, NodePathRunsBothWays)
{
    AddTrack("One", "Alpha");
    InsertTop();
    CLibraryNode* library = Top(0);
    m_tree->ExpandNode(library);
    CLibraryNode* artist = ChildNamed(library, "Artist");
    m_tree->ExpandNode(artist);
    CLibraryNode* alpha = ChildNamed(artist, "Alpha");
    // The copied path is a chain linked by GetNext that the caller owns. The names are copied into
    // strings before the chain is freed, so the result stays valid.
    auto names = [](CLibraryNode* chain) {
        Names found;
        for (CLibraryNode* at = chain; at; at = at->GetNext())
            found.emplace_back(at->GetName());
        CLibraryNode::FreeChain(chain);
        return found;
    };
    EXPECT_EQ(Names({"Master Library", "Artist", "Alpha"}),
              names(m_tree->CopyNodePath(alpha, true)));
    EXPECT_EQ(Names({"Alpha", "Artist", "Master Library"}),
              names(m_tree->CopyNodePath(alpha, false)));
    EXPECT_EQ(nullptr, m_tree->CopyNodePath(nullptr, true));
    // A copy of a node finds the item of the node it copies.
    auto copy = alpha->Copy();
    EXPECT_EQ(m_tree->ItemOf(alpha), m_tree->FindNodeItem(copy.get()));
}

TEST_F(TreeTest, DeletingTheLastPlaylistTakesTheButton)
{
    const int playlist = AddPlaylist("Only", -1);
    InsertTop();
    CLibraryNode* playlists = Top(1);
    m_tree->ExpandNode(playlists);
    CLibraryNode* only = ChildNamed(playlists, "Only");
    m_tree->SelectNode(only, true);
    CLibraryTreeEditTarget& target = m_tree->GetEditTarget();
    // The paste bit is masked off, so the check holds whether or not paste is offered at the
    // moment.
    EXPECT_EQ(kEditDelete, target.GetCommandMask() & ~kEditPaste);
    m_tree->SetLabelEditing(true);
    // While a label is being edited Delete does nothing and answers 0; the same call with the same
    // selection answers 1 once editing has ended.
    EXPECT_EQ(0, target.Delete());
    EXPECT_TRUE(m_db->PlaylistExists(playlist));
    m_tree->SetLabelEditing(false);
    EXPECT_EQ(1, target.Delete());
    EXPECT_FALSE(m_db->PlaylistExists(playlist));
    // The pointer named only is stale by now, but the heading above it remains and has to lose its
    // button with its last child.
    EXPECT_FALSE(m_tree->NodeHasChildren(playlists));
    m_tree->SelectNode(playlists, true);
    // Here the whole mask is compared: the heading allows neither delete nor paste.
    EXPECT_EQ(0u, target.GetCommandMask());
}

// Reads a group's parent from the database, or -1 if it has none. A blank field has to be told
// from a number, because atoi would turn blanks into 0. For five blanks strspn gives 5, which is
// not below the length 5, so the answer is -1; for four blanks and a "2" it gives 4, and atoi
// skips the blanks and returns 2.
int ParentOf(CMusicDatabase& db, int group)
{
    char text[16] = {};
    db.GetGroupField(PLAYGRPS_PARENT, group, text, sizeof text);
    return std::strspn(text, " ") < std::strlen(text) ? std::atoi(text) : -1;
}

// A group goes into another group or under "Playlists", never below itself.
TEST_F(TreeTest, GroupsMoveButNotIntoThemselves)
{
    // The library makes no groups itself: they are written into its table.
    m_db->Close();
    {
        std::unique_ptr<xbase::Table> table;
        const std::string path = std::string(m_host->GetDatabasePath().GetText()) + "PLAYGRPS.DBF";
        ASSERT_EQ(xbase::kOk, xbase::Table::Open(path, {}, table));
        // Each group lies in the one before it: 3 in 2, 2 in 1, and 1 at the top with a blank
        // parent.
        const struct
        {
            int id;
            const char* name;
            const char* parent;
        } groups[] = {{1, "Outer", ""}, {2, "Inner", "1"}, {3, "Deepest", "2"}};
        for (const auto& group : groups) {
            // AppendStart has to come before the fields are set, and the record is written only by
            // Append.
            table->AppendStart();
            table->GetField("ID")->AssignLong(group.id);
            table->GetField("NAME")->Assign(group.name);
            table->GetField("PARENT")->Assign(group.parent);
            ASSERT_EQ(xbase::kOk, table->Append());
        }
        // The table is closed before the database opens the same file again.
        ASSERT_EQ(xbase::kOk, table->Close());
    }
    ASSERT_TRUE(m_db->Open());
    // Proves that the database reads the parents written above; otherwise the refusals below would
    // show nothing.
    ASSERT_EQ(2, ParentOf(*m_db, 3));

    // The target is given by type and id alone; no tree is needed for a move, so the name stays
    // empty.
    auto node = [](int id) {
        return CLibraryNode::Make(NODE_GROUP, id, kNodeImageNone, "", nullptr, 0);
    };
    const UINT format = GetClipboardFormats().playlistGroup;
    const int outer = 1;
    UniqueGlobal block(BuildIdBlock(1, &outer));
    EXPECT_FALSE(MoveOnNode(block.get(), format, *node(1)));
    // Group 3 lies in 2 and 2 in 1, so putting 1 into 3 would close a ring that hangs from no top
    // group.
    EXPECT_FALSE(MoveOnNode(block.get(), format, *node(3)));
    EXPECT_EQ(-1, ParentOf(*m_db, 1));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), NodeDropEffect(format, *node(2), true));

    // Under "Playlists" the group loses its parent; into a group it gains one.
    const int deepest = 3;
    // The reset also frees the block of the earlier move, as the holder owns it.
    block.reset(BuildIdBlock(1, &deepest));
    auto playlists = CLibraryNode::Make(NODE_PLAYLISTS, kNodeNoId, kNodeImagePlaylists,
                                        kPlaylistsName, nullptr, 0);
    EXPECT_TRUE(MoveOnNode(block.get(), format, *playlists));
    EXPECT_EQ(-1, ParentOf(*m_db, 3));
    block.reset(BuildIdBlock(1, &outer));
    // The very move refused above is allowed now, because group 3 has left the branch of group 1.
    // The chain becomes 2 in 1, 1 in 3, with 3 at the top.
    EXPECT_TRUE(MoveOnNode(block.get(), format, *node(3)));
    EXPECT_EQ(3, ParentOf(*m_db, 1));

    // Shown in the tree, Playlists holds Deepest, which holds Outer, which holds Inner.
    InsertTop();
    CLibraryNode* top = Top(1);
    m_tree->ExpandNode(top);
    ASSERT_EQ(Names({"Deepest"}), ChildTexts(top));
    m_tree->ExpandNode(ChildNamed(top, "Deepest"));
    EXPECT_EQ(Names({"Outer"}), ChildTexts(ChildNamed(top, "Deepest")));
}

// A real mouse drags a track row of the list onto a playlist of the tree.
TEST_F(TreeTest, DraggingTracksOntoAPlaylistAddsThem)
{
    const int one = AddTrack("One", "Alpha");
    const int two = AddTrack("Two", "Alpha");
    const int playlist = AddPlaylist("Target", -1);
    InsertTop();
    CLibraryNode* playlists = Top(1);
    m_tree->ExpandNode(playlists);
    CLibraryNode* target = ChildNamed(playlists, "Target");
    ASSERT_NE(nullptr, target);

    ListWindow window(LIST_ALL_TRACKS);
    CTrackList& list = window.List();
    for (int id : {one, two}) {
        // Each row goes in at the end, so track one is row 0 and track two is row 1.
        const int row = list.GetItemCount();
        // The row takes over the node, hence the release below.
        list.AddRow(row, 3, "0", id == one ? "One" : "Two", "0");
        list.SetRowNode(
            row, CLibraryNode::Make(NODE_TRACK, id, kNodeImageTrack, "", nullptr, 0).release());
    }
    list.SetRowSelected(0, true);
    // Both rows are selected, so a drag that starts on one of them has to carry both tracks.
    list.SetRowSelected(1, true);
    // Lets waiting window messages through before positions are measured and the mouse is moved.
    ListWindow::Pump(200);

    RECT rowRect = {};
    // The message reads from left which rectangle is wanted before it overwrites the structure
    // with the result.
    rowRect.left = LVIR_BOUNDS;
    SendMessageA(list.GetWindowHandle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rowRect));
    // A point halfway down row 1, in client coordinates; the mouse needs screen coordinates, so it
    // is converted next.
    POINT from = {60, (rowRect.top + rowRect.bottom) / 2};
    ClientToScreen(list.GetWindowHandle(), &from);
    RECT itemRect = {};
    // The message takes the item in the rectangle's place.
    const HTREEITEM targetItem = m_tree->ItemOf(target);
    // NOLINTNEXTLINE(bugprone-sizeof-expression): the handle itself is what goes in
    std::memcpy(&itemRect, &targetItem, sizeof targetItem);
    // TRUE asks for the rectangle of the item's text only, not the whole line, so its middle lies
    // on the playlist's name.
    SendMessageA(m_tree->GetWindowHandle(), TVM_GETITEMRECT, TRUE,
                 reinterpret_cast<LPARAM>(&itemRect));
    POINT to = {(itemRect.left + itemRect.right) / 2, (itemRect.top + itemRect.bottom) / 2};
    ClientToScreen(m_tree->GetWindowHandle(), &to);

    DragWithMouse(from, to);

    std::vector<int> tracks;
    // A fresh node with the playlist's id reads the tracks from the database, so the check does
    // not depend on what the tree or the list shows.
    auto node = CLibraryNode::Make(NODE_PLAYLIST, playlist, kNodeImagePlaylist, "", nullptr, 0);
    for (auto child = node->NextChild(nullptr); child; child = node->NextChild(child.get()))
        tracks.push_back(child->GetKeys().track);
    // The order counts too: the tracks must arrive as the rows stood in the list.
    EXPECT_EQ((std::vector<int>{one, two}), tracks);
    EXPECT_FALSE(list.IsDragging());
}

} // namespace
} // namespace listtest
