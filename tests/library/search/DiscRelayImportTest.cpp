#include "library/search/DiscRelayImport.h"
#include "tests/library/import/ImportTestHost.h"

#include <commctrl.h>

namespace importtest {
namespace {

// A DiscRelay installation with the files drconv.dll reads: two titles of
// one file name in different folders, one title whose file is missing, and
// a playlist over them.
class DiscRelay : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // drconv.dll is loaded by its bare name, as the program does.
        SetDllDirectoryA(testsupport::DistDir().c_str());
        m_source = m_folder + "DiscRelay\\";
        m_target = m_folder + "Music\\";
        for (const std::string& folder :
             {m_source, m_source + "db", m_source + "rock", m_source + "jazz", m_target})
            CreateDirectoryA(folder.c_str(), nullptr);
        WriteBytes(m_source + "discrelay.exe", "MZ");
        WriteBytes(m_source + "rock\\song.xu", "rock sound");
        WriteBytes(m_source + "jazz\\song.xu", "jazz sound, longer");
        WriteBytes(m_source + "jazz\\solo.xu", "solo sound");
        // Not ours: a file already in the user's folder under a title's name.
        WriteBytes(m_target + "solo.xu", "the user's own solo");
        WriteBytes(m_source + "db\\drxufdb.ini",
                   "[Titles]\r\nCount=4\r\n"
                   "[Title0]\r\nArtist=Rockers\r\nTitle=Rock Song\r\nFile=..\\rock\\song.xu\r\n"
                   "[Title1]\r\nArtist=Jazzers\r\nTitle=Jazz Song\r\nFile=" +
                       m_source +
                       "jazz\\song.xu\r\n"
                       "[Title2]\r\nArtist=Gone\r\nTitle=Missing\r\nFile=..\\gone.xu\r\n"
                       "[Title3]\r\nArtist=Jazzers\r\nTitle=Solo\r\nFile=..\\jazz\\solo.xu\r\n");
        WriteBytes(m_source + "db\\xuplists.ini",
                   "[PlayLists]\r\nCount=2\r\n[PlayList0]\r\nName=Mixed\r\nCount=4\r\n"
                   "Title0=1\r\nTitle1=2\r\nTitle2=0\r\nTitle3=3\r\n"
                   "[PlayList1]\r\nName=Empty\r\nCount=0\r\n");
    }
    void TearDown() override
    {
        SetDllDirectoryA(nullptr);
        ImportTest::TearDown();
    }
    int TrackAt(const std::string& path)
    {
        int id = -1;
        return m_db->FindTrackByFile(path.c_str(), &id) ? id : -1;
    }

    std::string m_source;
    std::string m_target;
};

TEST_F(DiscRelay, CopiesImportsAndRebuildsThePlaylists)
{
    CDiscRelayImport import;
    ASSERT_EQ(import.Load(m_source.c_str()), S_OK);
    ASSERT_TRUE(import.IsLoaded());
    EXPECT_EQ(import.GetTotalSourceSize(), 10 + 18 + 10);
    EXPECT_EQ(import.GetPlaylistCount(), 2);

    InitCommonControls();
    HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", 0, 0, 0, 100, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_EQ(import.ConvertTitles(false, m_target.c_str(), bar), S_OK);
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 4) << "every title Title_info names";
    EXPECT_EQ(SendMessageA(bar, PBM_GETRANGE, FALSE, 0), 4);
    DestroyWindow(bar);

    // Nothing is lost: the second "song" and the title whose name the user's
    // own file has get names of their own.
    EXPECT_EQ(ReadFileText(m_target + "song.xu"), "rock sound");
    EXPECT_EQ(ReadFileText(m_target + "song (2).xu"), "jazz sound, longer");
    EXPECT_EQ(ReadFileText(m_target + "solo.xu"), "the user's own solo");
    EXPECT_EQ(ReadFileText(m_target + "solo (2).xu"), "solo sound");
    EXPECT_EQ(ReadFileText(m_source + "rock\\song.xu"), "rock sound") << "copies keep the sources";

    const int rock = TrackAt(m_target + "song.xu");
    const int jazz = TrackAt(m_target + "song (2).xu");
    const int solo = TrackAt(m_target + "solo (2).xu");
    ASSERT_NE(rock, -1);
    ASSERT_NE(jazz, -1);
    ASSERT_NE(solo, -1);
    EXPECT_EQ(TrackAt(m_target + "solo.xu"), -1);
    EXPECT_EQ(Field(TRACKS_TITLE, jazz), "Jazz Song");
    EXPECT_EQ(Field(TRACKS_ARTIST, jazz), "Jazzers");
    EXPECT_EQ(TrackCount(), 3);

    const int mixed = Playlist("Mixed");
    ASSERT_NE(mixed, -1);
    EXPECT_EQ(Entries(mixed), (std::vector<int>{jazz, rock, solo}))
        << "the missing title is left out";
    EXPECT_NE(Playlist("Empty"), -1);

    // Again: the copies are found as they are; nothing doubles.
    ASSERT_EQ(import.ConvertTitles(false, m_target.c_str(), nullptr), S_OK);
    EXPECT_EQ(SizeOf(m_target + "song (3).xu"), -1);
    EXPECT_EQ(TrackCount(), 3);
    import.Unload();
    EXPECT_FALSE(import.IsLoaded());
}

TEST_F(DiscRelay, MovingDeletesOnlySourcesWhoseCopyIsWhole)
{
    // The jazz song cannot be read while another program holds it.
    HANDLE held = CreateFileA((m_source + "jazz\\song.xu").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    CDiscRelayImport import;
    ASSERT_EQ(import.Load(m_source.c_str()), S_OK);
    ASSERT_EQ(import.ConvertTitles(true, m_target.c_str(), nullptr), S_OK);
    CloseHandle(held);
    EXPECT_EQ(SizeOf(m_source + "rock\\song.xu"), -1) << "moved";
    EXPECT_EQ(ReadFileText(m_target + "song.xu"), "rock sound");
    EXPECT_EQ(SizeOf(m_source + "jazz\\solo.xu"), -1);
    EXPECT_EQ(ReadFileText(m_target + "solo (2).xu"), "solo sound");
    EXPECT_EQ(ReadFileText(m_target + "solo.xu"), "the user's own solo");
    // Its copy failed, so it stays where it was.
    EXPECT_EQ(ReadFileText(m_source + "jazz\\song.xu"), "jazz sound, longer");
    EXPECT_EQ(Entries(Playlist("Mixed")).size(), 2u);
}

TEST_F(DiscRelay, TitleAlreadyInTheTargetFolderIsNotDeleted)
{
    // The library lies in the user's folder itself: its files are their own copies.
    WriteBytes(m_source + "db\\drxufdb.ini",
               "[Titles]\r\nCount=1\r\n[Title0]\r\nTitle=Here\r\nFile=" + m_target + "here.xu\r\n");
    WriteBytes(m_target + "here.xu", "here sound");
    CDiscRelayImport import;
    ASSERT_EQ(import.Load(m_source.c_str()), S_OK);
    ASSERT_EQ(import.ConvertTitles(true, m_target.c_str(), nullptr), S_OK);
    EXPECT_EQ(ReadFileText(m_target + "here.xu"), "here sound");
    EXPECT_NE(TrackAt(m_target + "here.xu"), -1);
}

TEST(DiscRelayTarget, FolderNamesItsVellAudioFolder)
{
    EXPECT_EQ(CDiscRelayImport::TargetFolderFor("C:\\DR\\"), "C:\\DR\\VellAudio files\\");
    EXPECT_EQ(CDiscRelayImport::TargetFolderFor("C:\\DR"), "C:\\DR\\VellAudio files\\");
}

} // namespace
} // namespace importtest
