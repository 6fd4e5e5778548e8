/*
 * Checks the text of a playlist package and how it reaches the disk. BuildPlaylistPackage fills a
 * string from the library and a given time, so the whole text can be compared with a fixed one.
 * ExportPlaylistPackage writes a package to a path, and the later tests make it fail in several
 * ways to see that an existing file survives and no partial file is left.
 */
#include "tests/library/import/ImportTestHost.h"

#include "library/export/PlaylistPackage.h"

namespace importtest {
namespace {

class PackageExport : public ImportTest
{
protected:
    // Sizes and lengths are passed as text, the length in milliseconds. The other fields are the
    // same for all tracks, so that the expected text differs only in what a test passes in.
    int AddTrack(const std::string& title, const std::string& file, const char* size,
                 const char* length)
    {
        const int id = m_db->AddTrack();
        m_db->SetTrackField(TRACKS_TITLE, id, title.c_str());
        m_db->SetTrackField(TRACKS_ALBUMTITLE, id, "The Album");
        m_db->SetTrackField(TRACKS_ARTIST, id, "The Artist");
        m_db->SetTrackField(TRACKS_GENRE, id, "Rock");
        m_db->SetTrackField(TRACKS_FILE, id, file.c_str());
        m_db->SetTrackField(TRACKS_FILESIZE, id, size);
        m_db->SetTrackField(TRACKS_EXTENSION, id, ".mp3");
        m_db->SetTrackField(TRACKS_BITRATE, id, "128000");
        m_db->SetTrackField(TRACKS_LENGTH, id, length);
        return id;
    }
    // Gives a field as the database returns it, padding included. The package carries the size in
    // that form, so the expected text takes it from here and not from the literal given to
    // AddTrack.
    std::string RawField(int field, int id)
    {
        char text[256] = {};
        m_db->GetTrackField(field, id, text, sizeof text);
        return text;
    }
    // A fixed time keeps the expected text constant. The package's expiry date is one year later,
    // 12/24/2000 13:05.
    static SYSTEMTIME ChristmasEve()
    {
        SYSTEMTIME time = {};
        time.wYear = 1999;
        time.wMonth = 12;
        time.wDay = 24;
        time.wHour = 13;
        time.wMinute = 5;
        return time;
    }
};

TEST_F(PackageExport, WritesThePackageText)
{
    const int playlist = m_db->AddPlaylist("Mix <1>", false);
    // Durations are whole seconds, rounded down: 215999 ms gives 215, and the 999 ms of the next
    // track give 0.
    const int a = AddTrack("First", "C:\\Music\\first.mp3", "5000", "215999");
    // The carriage return and the line feed each become a space, which is why the expected title
    // has two spaces.
    const int b = AddTrack("Two\r\nLines", "C:\\Music\\second.mp3", "77", "999");
    // The track with the higher id goes in first, which shows that the package follows the
    // playlist's order and not the ids.
    m_db->AddTrackToPlaylist(playlist, b, -1, false);
    m_db->AddTrackToPlaylist(playlist, a, -1, false);
    std::string text;
    ASSERT_TRUE(BuildPlaylistPackage(*m_db, playlist, ChristmasEve(), text));
    // Builds the expected block of one track. Tabs, line ends and the order of the elements all
    // count, as the text is compared as a whole.
    auto track = [&](int id, const std::string& title, const std::string& file,
                     const std::string& duration) {
        return "\t\t<TRACK>\r\n\t\t\t<TRACKID>" + std::to_string(id) +
               "</TRACKID>\r\n\t\t\t<TITLE>" + title +
               "</TITLE>\r\n\t\t\t<ALBUM>The Album</ALBUM>\r\n\t\t\t<ARTIST>The "
               "Artist</ARTIST>\r\n\t\t\t<GENRE>Rock</GENRE>\r\n\t\t\t<FILENAME>" +
               file + "</FILENAME>\r\n\t\t\t<SIZE>" + RawField(TRACKS_FILESIZE, id) +
               "</SIZE>\r\n\t\t\t<FORMAT>.mp3</FORMAT>\r\n\t\t\t<QUALITY>128000</QUALITY>\r\n"
               "\t\t\t<CHANNELS>2</CHANNELS>\r\n\t\t\t<DURATION>" +
               duration + "</DURATION>\r\n\t\t</TRACK>\r\n";
    };
    // The playlist's name stands in both TITLE and TARGET, with its angle brackets as they are.
    const std::string expected =
        "<PACKAGE>\r\n\t<SIG>Put the digital signature here</SIG>\r\n\t<TITLE>Mix "
        "<1></TITLE>\r\n\t<ACTION>import</ACTION>\r\n\t<TARGET>Mix <1></TARGET>\r\n"
        "\t<EXP_DATE>12/24/2000 13:05</EXP_DATE>\r\n\t<PROVIDER>\r\n"
        "\t\t<AUTHOR>Cantaro</AUTHOR>\r\n\t\t<NAME>Ostrane</NAME>\r\n\t\t<URL></URL>\r\n"
        "\t\t<COPYRIGHT>Copyright (C) Ostrane</COPYRIGHT>\r\n\t\t<CONTACT></CONTACT>\r\n"
        "\t</PROVIDER>\r\n\t<SERVER>\r\n\t\t<NAME>LocalOnly</NAME>\r\n"
        "\t\t<DESC>Local File Server</DESC>\r\n\t\t<NETNAME>local</NETNAME>\r\n"
        "\t\t<LOCATION>%f</LOCATION> <!-- %f = filename, %fid=Track  id, %lid = TrackList ID, "
        "%pid= package id -->\r\n\t\t<KEY>Not used in Beta1</KEY>\r\n\t</SERVER>\r\n"
        "\t<TRACKLIST>\r\n\t\t<LISTID>" +
        std::to_string(playlist) + "</LISTID>\r\n" +
        track(b, "Two  Lines", "C:\\Music\\second.mp3", "0") +
        track(a, "First", "C:\\Music\\first.mp3", "215") + "\t</TRACKLIST>\r\n</PACKAGE>\r\n";
    EXPECT_EQ(text, expected);
}

TEST_F(PackageExport, EmptyPlaylistHoldsOnlyItsListId)
{
    const int playlist = m_db->AddPlaylist("Empty", false);
    std::string text;
    ASSERT_TRUE(BuildPlaylistPackage(*m_db, playlist, ChristmasEve(), text));
    // The closing tag right after the list id shows that nothing was written between them.
    EXPECT_NE(text.find("\t<TRACKLIST>\r\n\t\t<LISTID>" + std::to_string(playlist) +
                        "</LISTID>\r\n\t</TRACKLIST>\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("<TRACK>"), std::string::npos);
}

TEST_F(PackageExport, PathGetsItsExtension)
{
    // The extension is added unless the path already ends in it, in either case. A name that has
    // it only in the middle, such as Mix.vqp.txt, gets another.
    EXPECT_EQ(PackagePathFor("C:\\x\\Mix"), "C:\\x\\Mix.vqp");
    EXPECT_EQ(PackagePathFor("C:\\x\\Mix.VQP"), "C:\\x\\Mix.VQP");
    EXPECT_EQ(PackagePathFor("C:\\x\\Mix.vqp.txt"), "C:\\x\\Mix.vqp.txt.vqp");
    const int playlist = m_db->AddPlaylist("Mix", false);
    ASSERT_EQ(ExportPlaylistPackage(*m_db, playlist, (m_folder + "Mix").c_str()), S_OK);
    EXPECT_GT(SizeOf(m_folder + "Mix.vqp"), 0);
}

TEST_F(PackageExport, MissingPlaylistWritesNothing)
{
    EXPECT_EQ(ExportPlaylistPackage(*m_db, 4242, (m_folder + "none.vqp").c_str()), E_FAIL);
    // SizeOf gives -1 for a file that does not exist.
    EXPECT_EQ(SizeOf(m_folder + "none.vqp"), -1);
}

TEST_F(PackageExport, FailedWriteLeavesTheOldFileWhole)
{
    const int playlist = m_db->AddPlaylist("Mix", false);
    const std::string path = m_folder + "locked.vqp";
    WriteBytes(path, "the old package");
    // Held open without sharing: the new file cannot take its place.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_NE(ExportPlaylistPackage(*m_db, playlist, path.c_str()), S_OK);
    // The handle must be closed before the file is read back, because its share mode of 0 would
    // refuse that open too.
    CloseHandle(holder);
    EXPECT_EQ(ReadFileText(path), "the old package");

    EXPECT_NE(
        ExportPlaylistPackage(*m_db, playlist, (m_folder + "no\\such\\folder\\x.vqp").c_str()),
        S_OK);
    // Here a directory already has the package's name, so no file can be put there.
    CreateDirectoryA((m_folder + "folder.vqp").c_str(), nullptr);
    EXPECT_NE(ExportPlaylistPackage(*m_db, playlist, (m_folder + "folder.vqp").c_str()), S_OK);
    // Nothing half-written stays behind.
    WIN32_FIND_DATAA entry = {};
    // No match is the wanted result, and FindFirstFileA then returns INVALID_HANDLE_VALUE. Only a
    // handle from a match has to be closed.
    HANDLE find = FindFirstFileA((m_folder + "*.tmp").c_str(), &entry);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE);
    if (find != INVALID_HANDLE_VALUE)
        FindClose(find);
}

} // namespace
} // namespace importtest
