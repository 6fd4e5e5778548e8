/*
 * Imports M3U and PLS playlists written into the music folder and compares the library's entries
 * with the tracks expected, in order. Import runs a file through a fresh CImportContext and yields
 * the playlist id, and TrackOf turns a path into the track id to compare with. The tests cover
 * directives, missing files, relative paths, playlists that name each other and entry counts that
 * do not fit the entries.
 */
#include "tests/library/import/ImportTestHost.h"

#include "library/import/ImportContext.h"

#include <chrono>

namespace importtest {
namespace {

class PlaylistReader : public ImportTest
{
protected:
    // For a playlist file the returned id and the one handed out through the pointer must agree;
    // both are -1 when no playlist is made.
    int Import(const std::string& path)
    {
        CImportContext context;
        int playlist = -1;
        const int id = context.ImportFile(path.c_str(), nullptr, &playlist, false);
        EXPECT_EQ(id, playlist);
        return id;
    }
    int TrackOf(const std::string& path)
    {
        int id = -1;
        return m_db->FindTrackByFile(path.c_str(), &id) ? id : -1;
    }
};

TEST_F(PlaylistReader, M3uImportsItsEntriesInOrderAndSkipsDirectives)
{
    const std::string a = Music("a.mp3");
    const std::string b = Music("b.wav");
    // Two of these lines count: a.mp3 and the full path of b. The # lines, the blank one and the
    // missing file add nothing, and lines may end in CRLF or LF alone.
    const std::string list = Music("mix.m3u", "#EXTM3U\r\n#EXTINF:12,A - a\r\na.mp3\r\n\r\n" + b +
                                                  "\r\n#b.wav\nmissing.mp3\n");
    const int playlist = Import(list);
    ASSERT_NE(playlist, -1);
    EXPECT_EQ(playlist, Playlist("mix"));
    EXPECT_EQ(Entries(playlist), (std::vector<int>{TrackOf(a), TrackOf(b)}));
    EXPECT_EQ(TrackCount(), 2);

    // Again: the same playlist gets the entries once more.
    EXPECT_EQ(Import(list), playlist);
    // 2 entries from the first import and 2 from the second; the tracks themselves are not
    // doubled.
    EXPECT_EQ(Entries(playlist).size(), 4u);
    EXPECT_EQ(TrackCount(), 2);
}

TEST_F(PlaylistReader, EmptyM3uStillMakesItsPlaylist)
{
    const int playlist = Import(Music("empty.m3u", ""));
    EXPECT_NE(playlist, -1);
    EXPECT_TRUE(Entries(playlist).empty());
    EXPECT_EQ(Import(m_music + "absent.m3u"), -1);
    EXPECT_EQ(Playlist("absent"), -1);
}

TEST_F(PlaylistReader, OverLongLineIsOneBadEntry)
{
    const std::string a = Music("a.mp3");
    // 300 characters: read in pieces of 260 it would become two entries.
    const std::string longName = std::string(300, 'x') + ".mp3";
    const int playlist = Import(Music("long.m3u", longName + "\r\na.mp3\r\n"));
    EXPECT_EQ(Entries(playlist), std::vector<int>{TrackOf(a)});
    // Only a.mp3 gets as far as having its media information read.
    EXPECT_EQ(m_host.reads.size(), 1u);
}

TEST_F(PlaylistReader, PlaylistNamingItselfEnds)
{
    const std::string a = Music("a.mp3");
    const std::string b = Music("b.mp3");
    Music("self.m3u", "a.mp3\r\nself.m3u\r\nb.mp3\r\n");
    Music("one.m3u", "a.mp3\r\ntwo.m3u\r\n");
    Music("two.m3u", "b.mp3\r\none.m3u\r\n");

    const int self = Import(m_music + "self.m3u");
    EXPECT_EQ(Entries(self), (std::vector<int>{TrackOf(a), TrackOf(b)}));

    // Through another: the nested playlist's tracks count, its id never does.
    const int one = Import(m_music + "one.m3u");
    const int two = Playlist("two");
    ASSERT_NE(two, -1);
    EXPECT_EQ(Entries(one), std::vector<int>{TrackOf(a)});
    EXPECT_EQ(Entries(two), std::vector<int>{TrackOf(b)});
}

TEST_F(PlaylistReader, RelativeEntriesAreFoundBesideThePlaylist)
{
    CreateDirectoryA((m_music + "sub").c_str(), nullptr);
    const std::string inSub = Music("sub\\song.mp3");
    const std::string plain = Music("plain.mp3");
    // Both slashes lead to the same file, so three entries share two tracks.
    const int playlist = Import(Music("rel.m3u", "sub\\song.mp3\r\nsub/song.mp3\r\nplain.mp3\r\n"));
    EXPECT_EQ(Entries(playlist),
              (std::vector<int>{TrackOf(inSub), TrackOf(inSub), TrackOf(plain)}));
    EXPECT_EQ(TrackCount(), 2);
}

TEST_F(PlaylistReader, PlsEntriesByNumber)
{
    const std::string a = Music("a.mp3");
    const std::string b = Music("b.mp3");
    // File2 stands before File1, yet the entries follow the numbers. The key's case, the spaces
    // around = and the quotes do not matter, and the count of 3 may exceed the two entries
    // present.
    const int playlist =
        Import(Music("list.pls", "[playlist]\r\nFile2=b.mp3\r\nnumberofentries = 3\r\n"
                                 "File1=\"" +
                                     a + "\"\r\nTitle1=ignored\r\n"));
    EXPECT_EQ(Entries(playlist), (std::vector<int>{TrackOf(a), TrackOf(b)}));
    EXPECT_EQ(CImportContext::GetTotalFiles() >= 2, true);
}

TEST_F(PlaylistReader, PlsWithoutEntriesMakesNoPlaylist)
{
    // A zero, absent or negative count and a wrong section all end the same way: -1, with no
    // playlist left behind.
    for (const char* text :
         {"[playlist]\r\nNumberOfEntries=0\r\nFile1=a.mp3\r\n", "[playlist]\r\nFile1=a.mp3\r\n",
          "[other]\r\nNumberOfEntries=2\r\n", "[playlist]\r\nNumberOfEntries=-5\r\n"}) {
        const std::string path = Music("none.pls", text);
        EXPECT_EQ(Import(path), -1) << text;
        EXPECT_EQ(Playlist("none"), -1) << text;
    }
}

TEST_F(PlaylistReader, HugeNumberOfEntriesDoesNotHang)
{
    const std::string a = Music("a.mp3");
    const auto start = std::chrono::steady_clock::now();
    // Only File7 counts: 99999999999 is above the stated 2147483647, 0 is below the first number,
    // and 01 has a leading zero. Probing each number up to the count would break the time limit
    // below.
    const int playlist =
        Import(Music("huge.pls", "[playlist]\r\nNumberOfEntries=2147483647\r\nFile7=a.mp3\r\n"
                                 "File99999999999=a.mp3\r\nFile0=a.mp3\r\nFile01=a.mp3\r\n"));
    EXPECT_EQ(Entries(playlist), std::vector<int>{TrackOf(a)});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

} // namespace
} // namespace importtest
