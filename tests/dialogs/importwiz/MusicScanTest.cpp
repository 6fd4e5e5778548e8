// What the music scan imports, the texts that report an import, and the
// split of an open dialog's selection.
#include "dialogs/config/RecordingTestPages.h"
#include "dialogs/config/SimplePages.h"
#include "dialogs/importwiz/ImportFiles.h"
#include "dialogs/importwiz/MusicFilter.h"
#include "dialogs/importwiz/ScanResultsPage.h"
#include "dialogs/importwiz/ScanState.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A file of size bytes with mark written at offset (none when mark is empty).
void WriteFile(const std::string& path, size_t size, const std::string& mark = "",
               size_t offset = 0)
{
    // The offset may not lie beyond size, since replace throws out_of_range there.
    std::string bytes(size, 'x');
    if (!mark.empty())
        bytes.replace(offset, mark.size(), mark);
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives the find data the scan would get for this one file, so size and attributes come from the
// disk. When the file is not found the test is marked as failed and zeroed data is returned.
WIN32_FIND_DATAA Find(const std::string& folder, const char* name)
{
    WIN32_FIND_DATAA data = {};
    HANDLE find = FindFirstFileA((folder + name).c_str(), &data);
    EXPECT_NE(INVALID_HANDLE_VALUE, find) << name;
    if (find != INVALID_HANDLE_VALUE)
        FindClose(find);
    return data;
}

TEST(MusicScan, KeepsPlaylistsOfAnySizeAndMusicFrom100KBUnlessItIsVideo)
{
    const std::string folder = testsupport::MakeScratchSubdir("scan");
    struct Case
    {
        const char* name;
        size_t size;
        const char* mark;
        size_t offset;
        bool kept;
    };
    // 102400 bytes is exactly 100 KB and is kept, so the limit is inclusive; the playlist of 50000
    // bytes passes because size does not matter for it. The video mark counts at offset 100 but no
    // longer at 600, so only the start of a file is searched. "song.VQJ" shows that the case of
    // the extension is ignored, and "notes.txt" that size alone is not enough.
    const Case cases[] = {
        {"small.mp3", 50000, "", 0, false},
        {"small.m3u", 50000, "", 0, true},
        {"big.mp3", 102400, "", 0, true},
        {"clip.vq", 200000, "-vellvideo", 100, false},
        {"late.vq", 200000, "-vellvideo", 600, true},
        {"song.VQJ", 150000, "", 0, true},
        {"notes.txt", 200000, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder + c.name, c.size, c.mark, c.offset);
        EXPECT_EQ(c.kept, IsScanFileKept(folder.c_str(), Find(folder, c.name)));
    }
}

TEST(MusicScan, SkipsRecycleBinsAndTemporaryFolders)
{
    struct Case
    {
        const char* folder;
        bool skipped;
    };
    const Case cases[] = {
        {"C:\\RECYCLER\\S-1-5\\", true}, {"C:\\stuff\\Recycled\\", true}, {"D:\\temp\\", true},
        {"D:\\TEMP\\old\\", true},       {"C:\\music\\temp\\", false},    {"C:\\music\\", false},
        {"C:\\Cantaro\\temp\\", true}, // the program's temporary audio folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(c.skipped, IsSkippedScanFolder(c.folder, "C:\\Cantaro\\temp\\"));
    }
}

TEST(MusicScan, TheCallbackCollectsKeptFilesAndIgnoresFolders)
{
    const std::string folder = testsupport::MakeScratchSubdir("callback");
    WriteFile(folder + "a.mp3", 120000);
    WriteFile(folder + "b.mp3", 10);
    // The callback has no result of its own and collects into this shared state, so whatever an
    // earlier test left there is cleared first.
    CScanState& state = GetScanState();
    state.ClearFound();
    state.tempAudio.clear();
    for (const char* name : {"a.mp3", "b.mp3"}) {
        const WIN32_FIND_DATAA data = Find(folder, name);
        IsMusicFileToImport(&data, folder.c_str(), nullptr);
    }
    // A folder entry with further attributes is still a folder.
    WIN32_FIND_DATAA sub = {};
    // Two attributes at once: the directory flag has to be tested as a bit, because comparing the
    // whole value would take this entry for a file.
    sub.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY;
    lstrcpyA(sub.cFileName, "x.mp3");
    IsMusicFileToImport(&sub, folder.c_str(), nullptr);
    IsMusicFileToImport(nullptr, nullptr, nullptr); // the end
    // b.mp3 has 10 bytes and falls under the size limit, which leaves a.mp3 as the only entry.
    const std::vector<std::string> found = state.TakeFound();
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(folder + "a.mp3", found[0]);
}

TEST(ImportTexts, ReportWhatWasImported)
{
    EXPECT_EQ("Cantaro has imported (3) tracks.\n\nYou will be able to play these tracks "
              "from:\nMusic Library... Master Library... All Tracks.\n\n",
              MakeImportResultText(3, 0));
    // With one track and two playlists only the track is reported, in the singular; playlists are
    // named when there are no tracks.
    EXPECT_EQ("Cantaro has imported (1) track.\n\nYou will be able to play this track "
              "from:\nMusic Library... Master Library... All Tracks.\n\n",
              MakeImportResultText(1, 2));
    EXPECT_EQ("Cantaro has imported (1) playlist.\n\nYou will be able to play this playlist "
              "from:\nMusic Library... Playlists.\n\n",
              MakeImportResultText(0, 1));
    EXPECT_EQ("Cantaro did not import any tracks or playlists.", MakeImportResultText(0, 0));
}

TEST(ImportTexts, SplitsOneFileAndAFolderWithNames)
{
    std::string folder;
    // The written \0 and the literal's own terminator make the double null that ends an open
    // dialog's selection.
    const char one[] = "C:\\music\\a.mp3\0";
    EXPECT_EQ(std::vector<std::string>{"C:\\music\\a.mp3"}, SplitChosenFiles(one, folder));
    EXPECT_EQ("C:\\music\\", folder);

    // Here the first string is the folder without its last backslash, and the names follow. A name
    // starting with a digit from 0 to 7 could not be written this way, as the digit would become
    // part of the \0 escape.
    const char several[] = "C:\\music\0a.mp3\0b.m3u\0";
    const std::vector<std::string> expected = {"C:\\music\\a.mp3", "C:\\music\\b.m3u"};
    EXPECT_EQ(expected, SplitChosenFiles(several, folder));
    EXPECT_EQ("C:\\music\\", folder);
}

TEST(ImportTexts, ScanResultsAndSummaries)
{
    // The arguments are whether the scan was declined, then the numbers of tracks and playlists.
    // With nothing found, one sentence covers both and the playlist text stays empty.
    const ScanResultTexts none = MakeScanResultTexts(false, 0, 0);
    EXPECT_EQ("Cantaro found no tracks or playlists to import.", none.tracks);
    EXPECT_TRUE(none.playlists.empty());
    const ScanResultTexts some = MakeScanResultTexts(false, 4, 0);
    EXPECT_EQ("Cantaro imported (4) tracks.", some.tracks);
    EXPECT_EQ("Cantaro found no playlists to import.", some.playlists);
    EXPECT_TRUE(some.trackDetails);
    EXPECT_FALSE(some.playlistDetails);
    // A declined scan decides the heading even though the counts are not zero.
    EXPECT_EQ("You have chosen not to scan for music files.",
              MakeScanResultTexts(true, 4, 1).heading);

    EXPECT_EQ("* Cantaro will not be your default CD Player\n* Cantaro will be your default MP3 "
              "Player\n* Your default media folder will be C:\\My Music\\\n",
              MakeConfigSummary(false, true, "C:\\My Music\\"));
    // The first number picks the kind of recording, 3 for analog and 2 for digital; the second
    // picks the playback line, 2 for full and 0 for none.
    EXPECT_EQ("* Analog Recording\n* Allow Full Playback During Record\n",
              MakeRecordConfigSummary(3, 2));
    EXPECT_EQ("* Digital Recording\n* No Playback During Record\n", MakeRecordConfigSummary(2, 0));
}

} // namespace
