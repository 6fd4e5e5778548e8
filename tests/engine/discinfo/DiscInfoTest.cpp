/*
 * Runs CDiscInfo against two drives backed by image files, with a CMusicDatabase in a scratch
 * folder and a second scratch folder for music. The fixture publishes the database through
 * Services() and sets the path, encoder and name template as preferences, so a test steers the
 * disc object by changing those or by choosing a drive. The disc's TOC text is the key that ties
 * the object under test to its library rows: the helpers look the row up by it, and the tests then
 * check names, target paths and stored fields.
 */
#include "engine/discinfo/DiscInfo.h"
#include "tests/engine/DiscEnvironment.h"

#include <fstream>
#include <memory>

namespace {

using disctest::Host;
using disctest::Services;

// Drive numbers follow the order of the list given to disctest::Prepare, so the two constants and
// that list must change together.
constexpr LONG kNamesDrive = 0;
constexpr LONG kOtherDrive = 1;

class DiscInfoTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The images have to be written before Prepare is given the names of their cue files.
        const std::string dir = disctest::Folder();
        testimage::WriteImage(dir, "names", {{300}, {300}, {300}, {300}}, 3);
        testimage::WriteImage(dir, "other", {{200}, {200}}, 4);
        disctest::Prepare({{"names.cue"}, {"other.cue"}});
    }

    void SetUp() override
    {
        // The folders are named after the running test, so tests do not meet each other's library
        // or recordings.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = testsupport::MakeScratchSubdir(info->name());
        music = testsupport::MakeScratchSubdir(std::string(info->name()) + "Music");
        host = std::make_unique<disctest::CLibraryHost>(folder);
        database.SetHost(host.get());
        ASSERT_TRUE(database.Open());
        Services().database = &database;
        Host().SetPrefString("DestAudioPath", music);
        Host().SetPrefString("DefEADll", "zeamp3.dll");
        Host().SetPrefString("TrackNameTemplate", "[Artist] - [TrackName]");
        disctest::UseDrive(kNamesDrive);
    }

    void TearDown() override
    {
        // Services() holds a plain pointer to a member of this fixture, so it is cleared before
        // the database is closed and destroyed.
        Services().database = nullptr;
        database.Close();
    }

    std::string Toc()
    {
        char toc[kTocTextLength] = {};
        disc.GetTOCString(toc, sizeof(toc));
        return toc;
    }

    int CdId()
    {
        // The id stays -1 unless the look-up writes one, which is why a check for 0 or more tells
        // a stored disc from an unknown one.
        int id = -1;
        database.FindCDByTOC(Toc().c_str(), &id);
        return id;
    }

    // The library's name of a track of the disc, as a look-up stores it.
    void NameTrack(LONG track, const char* title)
    {
        CDTrackInfo info{};
        // The filled info is not used. In the tests that begin with NameTrack this is the first
        // call on the disc, ahead of the row look-up that has to succeed.
        disc.GetTrackInfo(Toc().c_str(), track, &info);
        int cdTrack = -1;
        // A fatal assertion in a helper leaves only the helper; the calling test goes on with the
        // old name.
        ASSERT_TRUE(database.FindCDTrack(CdId(), track, &cdTrack));
        database.SetCDTrackField(CDTRAX_TITLE, cdTrack, title);
    }

    std::string MakeFile(const std::string& name, size_t bytes)
    {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is returned. The folder and name are joined as they are, so the folder
        // must end in a separator.
        std::ofstream(music + name, std::ios::binary) << std::string(bytes, 'r');
        return music + name;
    }

    std::string folder;
    std::string music;
    // Declared before the database, which keeps a pointer to it: members are destroyed in reverse
    // order, so the host outlives the database.
    std::unique_ptr<disctest::CLibraryHost> host;
    CMusicDatabase database;
    CDiscInfo disc;
};

TEST_F(DiscInfoTest, AnUnknownDiscIsAddedWithTrackNamesAndAnUntitledTitle)
{
    CDiscSummary summary{};
    // A null TOC means the disc in the drive chosen last with UseDrive; the second half of the
    // test relies on this.
    ASSERT_EQ(disc.GetDiscSummary(nullptr, &summary), S_OK);
    EXPECT_EQ(summary.trackCount, 4);
    EXPECT_EQ(summary.pending, 1);
    NameTokens today;
    today.date = TemplateDate();
    // The date goes through the template code as the title does, so its separators are cleaned the
    // same way, 12/24/99 becoming 12-24-99.
    const std::string untitled = "Untitled - " + ExpandNameTemplate("[Date]", today);
    EXPECT_EQ(summary.title, untitled);
    ASSERT_GE(CdId(), 0);
    CDTrackInfo track{};
    ASSERT_EQ(disc.GetTrackInfo(Toc().c_str(), 2, &track), S_OK);
    // Track indexes count from zero and the default names from one, so index 2 is "Track 3".
    EXPECT_STREQ(track.name, "Track 3");
    EXPECT_EQ(track.type, 1);
    // 300 frames at 75 frames a second are 4 seconds.
    EXPECT_EQ(track.lengthMs, 4000);

    // A second unknown disc the same day gets the next free title.
    disctest::UseDrive(kOtherDrive);
    ASSERT_EQ(disc.GetDiscSummary(nullptr, &summary), S_OK);
    EXPECT_EQ(summary.title, untitled + " (1)");
}

TEST_F(DiscInfoTest, TwoTracksWithTheSameNameGetTwoPaths)
{
    Host().SetPrefString("TrackNameTemplate", "Song");
    char first[MAX_PATH] = {};
    char second[MAX_PATH] = {};
    ASSERT_EQ(disc.MakeUniqueTargetPath(nullptr, 0, first, MAX_PATH, true), S_OK);
    // No file is created between the two calls, so the second path differs only because the first
    // was already handed out.
    ASSERT_EQ(disc.MakeUniqueTargetPath(nullptr, 1, second, MAX_PATH, true), S_OK);
    EXPECT_EQ(std::string(first), music + "Song.mp3");
    EXPECT_EQ(std::string(second), music + "Song(1).mp3");
}

TEST_F(DiscInfoTest, ATargetPathAvoidsTheLibrarysFilesAndTheFilesOnDisk)
{
    Host().SetPrefString("TrackNameTemplate", "Song");
    const int track = database.AddTrack();
    // Each source blocks one name: the library row takes Song.mp3, which is not on disk, and the
    // disk holds Song(1).mp3, which has no row. The first name free in both is Song(2).mp3.
    database.SetTrackField(TRACKS_FILE, track, (music + "Song.mp3").c_str());
    MakeFile("Song(1).mp3", 10);
    char path[MAX_PATH] = {};
    ASSERT_EQ(disc.MakeUniqueTargetPath(nullptr, 0, path, MAX_PATH, true), S_OK);
    EXPECT_EQ(std::string(path), music + "Song(2).mp3");
    // Without the library check the library's path is free, the file on disk is not.
    CDiscInfo other;
    ASSERT_EQ(other.MakeUniqueTargetPath(nullptr, 0, path, MAX_PATH, false), S_OK);
    EXPECT_EQ(std::string(path), music + "Song.mp3");
    MakeFile("Song.mp3", 10);
    ASSERT_EQ(other.MakeUniqueTargetPath(nullptr, 0, path, MAX_PATH, false), S_OK);
    // Song.mp3 and Song(1).mp3 are now both on disk, so the counter stops at 2. That disc gave out
    // the same path earlier does not count against this other object.
    EXPECT_EQ(std::string(path), music + "Song(2).mp3");
}

TEST_F(DiscInfoTest, NamesFromAServerCannotMakeABadPath)
{
    // CON is a device name in Windows and cannot be used as a file name, even with an extension.
    NameTrack(0, "CON");
    Host().SetPrefString("TrackNameTemplate", "[TrackName]");
    EXPECT_EQ(disc.BuildTargetPath(nullptr, 0, 0, ".mp3"), music + "_CON.mp3");

    // A control character becomes a dash, and the trailing dots go because Windows drops them from
    // a name.
    NameTrack(1, "Tab\tand dots..");
    EXPECT_EQ(disc.BuildTargetPath(nullptr, 1, 0, ".mp3"), music + "Tab-and dots.mp3");

    // A long name is cut so that the path, with a counter, fits.
    Host().SetPrefString("TrackNameTemplate",
                         std::string(120, 'n') + "[TrackName]" + std::string(120, 'm'));
    const std::string path = disc.BuildTargetPath(nullptr, 2, 0, ".mp3");
    // Eight spare characters hold a counter such as "(12345)", which takes seven, and the total
    // stays below MAX_PATH, which includes the terminating null.
    EXPECT_LT(path.size() + 8, static_cast<size_t>(MAX_PATH));
    EXPECT_EQ(path.substr(path.size() - 4), ".mp3");
    EXPECT_LT(disc.BuildTargetPath(nullptr, 2, 12345, ".mp3").size(),
              static_cast<size_t>(MAX_PATH));
}

TEST_F(DiscInfoTest, RecordingATrackTwiceGivesTwoTitles)
{
    NameTrack(3, "Song");
    const int cd = CdId();
    // The two files differ in size so that the size check below shows which file the second row
    // belongs to.
    const int first = disc.AddRecordingToLibrary(3, MakeFile("one.mp3", 1000).c_str());
    const int second = disc.AddRecordingToLibrary(3, MakeFile("two.mp3", 2000).c_str());
    // A refused recording returns 0, so only a positive id stands for an added track.
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    char text[MAX_PATH] = {};
    database.GetTrackField(TRACKS_TITLE, first, text, sizeof(text));
    EXPECT_STREQ(text, "Song");
    database.GetTrackField(TRACKS_TITLE, second, text, sizeof(text));
    EXPECT_STREQ(text, "Song (1)");
    database.GetTrackField(TRACKS_FILESIZE, second, text, sizeof(text));
    EXPECT_EQ(std::atoi(text), 2000);
    database.GetTrackField(TRACKS_TRACKNUM, second, text, sizeof(text));
    // The library keeps the index that counts from zero: the fourth track is stored as 3.
    EXPECT_EQ(std::atoi(text), 3);
    database.GetTrackField(TRACKS_EXTENSION, second, text, sizeof(text));
    EXPECT_STREQ(text, ".mp3");
    database.GetTrackField(TRACKS_CDDBPNDG, second, text, sizeof(text));
    // Setting one title does not identify the disc, so the recording stays marked as waiting for
    // its names.
    EXPECT_STREQ(text, "1");
    EXPECT_EQ(database.GetTrackCD(second), cd);
    char path[MAX_PATH] = {};
    int id = -1;
    EXPECT_EQ(disc.FindTrackFile(3, path, sizeof(path), &id), 2);
    EXPECT_EQ(id, first);
    // An empty or missing file adds nothing.
    EXPECT_EQ(disc.AddRecordingToLibrary(3, MakeFile("empty.mp3", 0).c_str()), 0);
    EXPECT_EQ(disc.AddRecordingToLibrary(3, (music + "none.mp3").c_str()), 0);
}

TEST_F(DiscInfoTest, NamesComeFromTheCdPlayersFileWhenTheLibraryHasNone)
{
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, sizeof(windows));
    const std::string ini = std::string(windows) + "\\cdplayer.ini";
    char id[32] = {};
    disc.GetDiscID(id, sizeof(id));
    // The entries are written before the first question about the disc, since that is when an
    // unknown disc is added and named. The section is the disc's id, and the track keys count from
    // zero, so "1" is the second track.
    WritePrivateProfileStringA(id, "title", "Harbour Songs", ini.c_str());
    WritePrivateProfileStringA(id, "artist", "The Pier", ini.c_str());
    WritePrivateProfileStringA(id, "1", "Low Tide", ini.c_str());
    CDiscSummary summary{};
    ASSERT_EQ(disc.GetDiscSummary(nullptr, &summary), S_OK);
    EXPECT_STREQ(summary.title, "Harbour Songs");
    EXPECT_STREQ(summary.artist, "The Pier");
    EXPECT_EQ(summary.pending, 0);
    CDTrackInfo track{};
    disc.GetTrackInfo(Toc().c_str(), 1, &track);
    EXPECT_STREQ(track.name, "Low Tide");
    // No artist is given for the track itself, so the disc's artist stands in.
    EXPECT_STREQ(track.artist, "The Pier");
    Host().SetPrefString("TrackNameTemplate", "[Artist] - [TrackName]");
    EXPECT_EQ(disc.BuildTargetPath(nullptr, 1, 1, ".wav"), music + "The Pier - Low Tide(1).wav");
    DeleteFileA(ini.c_str());
}

} // namespace
