/*
 * Checks the tree of library nodes against a real database, without any window. The tests start
 * from a library, playlists or root node, walk its children through NextChild, and compare names,
 * counts, totals and list kinds with the tracks and playlists they added. The database and the
 * grouping mask are static in CLibraryNode: the fixture sets both before a test, and a test that
 * needs another mask changes it before it enumerates. The last tests also cover who owns detached
 * copies, their parents and chains.
 */
#include "tests/pages/list/ListFixture.h"

namespace listtest {
namespace {

using Names = std::vector<std::string>;

std::unique_ptr<CLibraryNode> MasterLibrary()
{
    return CLibraryNode::Make(NODE_LIBRARY, 0, kNodeImageLibrary, kMasterLibraryName, nullptr, 0);
}

TEST_F(NodeTest, MasterLibraryListsTheGroupingsOfTheMask)
{
    auto library = MasterLibrary();
    // The library node exists before the mask changes, so the mask is applied when the children
    // are enumerated.
    CLibraryNode::SetGroupingMask(0);
    EXPECT_EQ(Names({"All Tracks"}), ChildNames(*library));
    // The mask is a set of bits. 5 is 1 + 4 and gives Artist and Genre, 7 adds the grouping
    // between them, and "All Tracks" comes last whatever the mask, even with 0.
    CLibraryNode::SetGroupingMask(5);
    EXPECT_EQ(Names({"Artist", "Genre", "All Tracks"}), ChildNames(*library));
    CLibraryNode::SetGroupingMask(7);
    auto children = Children(*library);
    ASSERT_EQ(4u, children.size());
    EXPECT_EQ(LIST_VALUES, children[1]->GetListKind());
    EXPECT_EQ(LIST_ALL_TRACKS, children[3]->GetListKind());
    EXPECT_EQ(1, children[3]->GetLevel());
}

TEST_F(NodeTest, EmptyLibraryHasGroupingsWithoutValues)
{
    auto library = MasterLibrary();
    auto children = Children(*library);
    // The fixture's default mask gives three groupings and "All Tracks"; they exist even though no
    // track does.
    ASSERT_EQ(4u, children.size());
    for (const auto& child : children) {
        EXPECT_EQ(0, child->GetTrackCount());
        EXPECT_FALSE(child->HasChildren());
        EXPECT_EQ(nullptr, child->NextChild(nullptr));
    }
}

TEST_F(NodeTest, ArtistValuesGatherTracksAndTotals)
{
    // This size alone is beyond 2^31, so a total kept in 32 bits would fail. With the other four,
    // 10 + 20 + 30 + 40, the library comes to 3000000100.
    AddTrack("One", "Beta", "", "", 1000, 3000000000LL);
    AddTrack("Two", "", "", "", 2000, 10);
    AddTrack("Three", "alpha", "", "", 3000, 20);
    AddTrack("Four", "ALPHA", "", "", 4000, 30);
    AddTrack("Five", "", "", "", 5000, 40);
    auto library = MasterLibrary();
    auto groupings = Children(*library);
    CLibraryNode& artist = *groupings[0];
    ASSERT_TRUE(artist.HasChildren());
    auto values = Children(artist);
    ASSERT_EQ(3u, values.size());
    // Empty values come first in the index order, under one "Unknown" value.
    EXPECT_STREQ("Unknown Artist", values[0]->GetName());
    EXPECT_EQ(2, values[0]->GetTrackCount());
    EXPECT_EQ(2, values[0]->GetLevel());
    EXPECT_EQ(LIST_VALUE_TRACKS, values[0]->GetListKind());
    EXPECT_EQ(2u, Children(*values[0]).size());
    // Letter case falls together, named after the first track met.
    EXPECT_STREQ("alpha", values[1]->GetName());
    EXPECT_EQ(2, values[1]->GetTrackCount());
    // 3000 of Three and 4000 of Four, although the two spell the artist differently.
    EXPECT_EQ(7000, values[1]->GetTotalLength());
    EXPECT_STREQ("Beta", values[2]->GetName());
    EXPECT_EQ(3000000000LL, values[2]->GetTotalSize());

    auto tracks = Children(*values[1]);
    ASSERT_EQ(2u, tracks.size());
    for (const auto& track : tracks) {
        EXPECT_EQ(NODE_TRACK, track->GetKind());
        EXPECT_EQ(0, track->GetSubId());
        char artistName[64] = {};
        m_db->GetTrackField(TRACKS_ARTIST, track->GetId(), artistName, sizeof artistName);
        EXPECT_STRCASEEQ("alpha", artistName);
    }
    // Totals over the whole library pass 2^31 bytes.
    EXPECT_EQ(3000000100LL, groupings[3]->GetTotalSize());
    EXPECT_EQ(5u, Children(*groupings[3]).size());
}

TEST_F(NodeTest, AllTracksIsKnownByItsIdNotItsName)
{
    // The album bears the very name of the "All Tracks" node, so telling the two apart by text
    // would give the album the wrong list kind.
    AddTrack("Song", "Someone", "All Tracks");
    auto library = MasterLibrary();
    // Mask 2 leaves one grouping, the albums, followed by "All Tracks".
    CLibraryNode::SetGroupingMask(2);
    auto groupings = Children(*library);
    ASSERT_EQ(2u, groupings.size());
    auto albums = Children(*groupings[0]);
    ASSERT_EQ(1u, albums.size());
    EXPECT_STREQ("All Tracks", albums[0]->GetName());
    EXPECT_FALSE(albums[0]->IsAllTracks());
    EXPECT_EQ(LIST_VALUE_TRACKS, albums[0]->GetListKind());
    EXPECT_EQ(1u, Children(*albums[0]).size());
}

TEST_F(NodeTest, PlaylistsAndTheirEntries)
{
    const int song = AddTrack("Song", "A");
    const int other = AddTrack("Other", "B");
    const int empty = AddPlaylist("Empty", -1);
    const int mix = AddPlaylist("Mix", -1);
    // Other is added first but with the higher order, so the entries have to come back as Song,
    // Other: by order and not by time of adding.
    m_db->AddTrackToPlaylist(mix, other, 1, false);
    m_db->AddTrackToPlaylist(mix, song, 0, false);

    auto playlists =
        CLibraryNode::Make(NODE_PLAYLISTS, -1, kNodeImagePlaylists, kPlaylistsName, nullptr, 0);
    EXPECT_TRUE(playlists->HasChildren());
    auto all = Children(*playlists);
    std::vector<std::unique_ptr<CLibraryNode>> lists;
    for (auto& node : all) {
        EXPECT_EQ(NODE_PLAYLIST, node->GetKind());
        // Only the two playlists made here are picked out, so the test does not depend on the
        // library holding no others. The nodes move over in enumeration order, which puts Empty
        // before Mix.
        if (node->GetId() == empty || node->GetId() == mix)
            lists.push_back(std::move(node));
    }
    ASSERT_EQ(2u, lists.size());
    EXPECT_EQ(empty, lists[0]->GetId());
    EXPECT_EQ(0, lists[0]->GetTrackCount());
    EXPECT_FALSE(lists[0]->HasChildren());
    EXPECT_EQ(LIST_ENTRIES, lists[0]->GetListKind());
    EXPECT_EQ(2, lists[1]->GetTrackCount());

    auto entries = Children(*lists[1]);
    ASSERT_EQ(2u, entries.size());
    EXPECT_STREQ("Song", entries[0]->GetName());
    EXPECT_EQ(song, entries[0]->GetKeys().track);
    EXPECT_EQ(mix, entries[0]->GetKeys().playlist);
    char name[64] = {};
    entries[1]->GetDisplayName(name, sizeof name);
    EXPECT_STREQ("Other", name);

    // A detached playlist outside any group lies under "Playlists".
    auto copy = lists[1]->Copy();
    EXPECT_TRUE(copy->IsDetached());
    EXPECT_TRUE(copy->IsSameNode(lists[1].get()));
    // For a detached copy the parent is a new detached node, which the caller has to give back
    // through ReleaseParent. For an enumerated node the same call returns the existing parent, as
    // the last check shows, and nothing is released.
    CLibraryNode* parent = copy->CreateParent();
    ASSERT_NE(nullptr, parent);
    EXPECT_TRUE(parent->IsDetached());
    EXPECT_EQ(NODE_PLAYLISTS, parent->GetKind());
    CLibraryNode::ReleaseParent(parent);
    // A node of an enumeration gives its own parent.
    EXPECT_EQ(playlists.get(), lists[1]->CreateParent());
}

TEST_F(NodeTest, CopyChainsAreFreedWhole)
{
    auto root = CLibraryNode::Make(NODE_ROOT, 0, kNodeImageNone, nullptr, nullptr, -1);
    auto library = root->NextChild(nullptr);
    ASSERT_NE(nullptr, library);
    EXPECT_EQ(NODE_LIBRARY, library->GetKind());
    auto playlists = root->NextChild(library.get());
    ASSERT_NE(nullptr, playlists);
    EXPECT_EQ(NODE_PLAYLISTS, playlists->GetKind());
    EXPECT_EQ(nullptr, root->NextChild(playlists.get()));
    // The copies leave their unique_ptrs because the chain is freed as a whole: SetNext links the
    // second to the first, and one FreeChain call on the head covers both. Were they still held by
    // unique_ptrs, they would be freed twice.
    CLibraryNode* chain = library->Copy().release();
    chain->SetNext(playlists->Copy().release());
    CLibraryNode::FreeChain(chain);
}

} // namespace
} // namespace listtest
