/*
 * Checks command line parsing in two stages: a line becomes a CommandLineRequests, and a file list
 * is counted, split, unquoted and made into full paths. The parse cases run as a table through one
 * parameterised test, while the list functions are called directly with small literals. Tabs
 * separate entries except inside double quotes, and that rule runs through counting, splitting and
 * normalising alike. Only the normalising tests touch process state, the current directory, which
 * their fixture saves and puts back.
 */
#include "app/CommandLine.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row is a line and the whole result expected from it. A request that the line does not make
// is expected as 0, an empty string or false.
struct ParseCase
{
    const char* line;
    bool present;
    const char* playFile;
    WPARAM track;
    char drive;
    UINT action;
    bool fileList;
};

class ParseTest : public ::testing::TestWithParam<ParseCase>
{};

TEST_P(ParseTest, GivesTheRequests)
{
    const ParseCase& c = GetParam();
    const CommandLineRequests r = ParseCommandLine(c.line);
    EXPECT_EQ(r.present, c.present);
    EXPECT_EQ(r.playFile, c.playFile);
    EXPECT_EQ(r.track, c.track);
    // Going through unsigned char keeps a drive character above 0x7F from turning into a negative
    // LPARAM.
    EXPECT_EQ(r.drive, static_cast<LPARAM>(static_cast<unsigned char>(c.drive)));
    EXPECT_EQ(r.action, c.action);
    EXPECT_EQ(r.fileList, c.fileList);
    EXPECT_EQ(r.commandLine, c.line);
}

// The rows also fix how requests combine: of two actions the later one wins, an unknown name still
// counts as present but gives 0, and an action followed by a path sets both the action and
// fileList.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTest,
    ::testing::Values(
        ParseCase{"", false, "", 0, 0, 0, false},
        ParseCase{"/play E:\\Track03.cda", true, "E:\\Track03.cda", 3, 'E', 0, false},
        // Every digit of the play file counts, the folder's too.
        ParseCase{"/PLAY D:\\CD1\\Track12.cda", true, "D:\\CD1\\Track12.cda", 112, 'D', 0, false},
        ParseCase{"/play", true, "", 0, 0, 0, false},
        ParseCase{"/action:EJECT", true, "", 0, 0, WM_ACTION_EJECT, false},
        ParseCase{"/action:rewind", true, "", 0, 0, 0, false},
        ParseCase{"/action:stop /action:next", true, "", 0, 0, WM_ACTION_NEXT, false},
        ParseCase{"/action:play C:\\a.mp3", true, "", 0, 0, WM_ACTION_PLAY, true},
        ParseCase{"\"C:\\My Music\\a.mp3\"", true, "", 0, 0, 0, true},
        ParseCase{"  /play\tF:\\Track01.cda  ", true, "F:\\Track01.cda", 1, 'F', 0, false}));

TEST(ActionTable, KnowsEveryNameAndNoOther)
{
    // The messages are spelled as numbers, so renumbering a constant fails here even when the code
    // still agrees with itself.
    const std::pair<const char*, UINT> names[] = {
        {"play", 2874},  {"record", 2875},  {"pause", 2876},  {"next", 2877},
        {"prev", 2878},  {"library", 2879}, {"eject", 2881},  {"about", 2882},
        {"prefs", 2883}, {"stop", 2884},    {"upgrade", 2885}};
    for (const auto& [name, message] : names)
        EXPECT_EQ(FindActionMessage(name), message) << name;
    EXPECT_EQ(FindActionMessage(""), 0u);
    EXPECT_EQ(FindActionMessage("plays"), 0u);
    EXPECT_EQ(FindActionMessage(nullptr), 0u);
}

TEST(PlayFile, LongTokenIsCutToTheBuffer)
{
    // The token has 3 + 400 + 5 = 408 characters and its only digit sits at index 403.
    const std::string line = "/play E:\\" + std::string(400, 'x') + "7.cda";
    const CommandLineRequests r = ParseCommandLine(line.c_str());
    EXPECT_EQ(r.playFile.size(), kMaxPlayFile);
    EXPECT_EQ(r.track, 0u); // the digit lay beyond the cut
}

// Splits a private, terminated copy, since NextFileListEntry writes into the text it walks. Each
// entry is copied out before the cursor moves on.
std::vector<std::string> Entries(std::string text)
{
    std::vector<std::string> entries;
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    char* cursor = buffer.data();
    while (char* entry = NextFileListEntry(&cursor))
        entries.push_back(entry);
    return entries;
}

TEST(FileList, CountsTabsOutsideQuotes)
{
    EXPECT_EQ(CountFileListEntries("a.mp3\tb.mp3\t"), 2);
    EXPECT_EQ(CountFileListEntries("a.mp3"), 1);
    // A last entry without its closing tab counts too: one tab here, two entries.
    EXPECT_EQ(CountFileListEntries("a.mp3\tb.mp3"), 1);
    EXPECT_EQ(CountFileListEntries("\"x\ty.mp3\"\t"), 1);
    EXPECT_EQ(CountFileListEntries(""), 0);
    EXPECT_EQ(CountFileListEntries(nullptr), 0);
}

TEST(FileList, NextEntrySplitsAtTabsOutsideQuotes)
{
    EXPECT_EQ(Entries("a\tb\t"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Entries("a\tb"), (std::vector<std::string>{"a", "b"}));
    // Splitting leaves the quotes on the entry; FileListEntryPath is what takes them off.
    EXPECT_EQ(Entries("\"x\ty\"\tz\t"), (std::vector<std::string>{"\"x\ty\"", "z"}));
    EXPECT_EQ(Entries("single"), (std::vector<std::string>{"single"}));
    char* none = nullptr;
    EXPECT_EQ(NextFileListEntry(&none), nullptr);
    EXPECT_EQ(NextFileListEntry(nullptr), nullptr);
}

TEST(FileList, EntryPathDropsTheShellsQuotes)
{
    EXPECT_EQ(FileListEntryPath("\"C:\\My Music\\a.mp3\""), "C:\\My Music\\a.mp3");
    EXPECT_EQ(FileListEntryPath("  C:\\a.mp3 "), "C:\\a.mp3");
    // A lone quote is not a pair, so it stays part of the path.
    EXPECT_EQ(FileListEntryPath("\""), "\"");
    EXPECT_EQ(FileListEntryPath("   "), "");
}

class NormalizeTest : public ::testing::Test
{
protected:
    // The current directory belongs to the whole process, so the old one has to be read before the
    // change for TearDown to restore it.
    void SetUp() override
    {
        folder = testsupport::MakeScratchSubdir("normalize");
        GetCurrentDirectoryA(MAX_PATH, saved);
        SetCurrentDirectoryA(folder.c_str());
    }
    void TearDown() override { SetCurrentDirectoryA(saved); }

    std::string folder;
    char saved[MAX_PATH] = {};
};

TEST_F(NormalizeTest, MakesRelativePathsFull)
{
    EXPECT_EQ(NormalizeFileList("a.mp3\tsub\\b.m3u\t"),
              folder + "a.mp3\t" + folder + "sub\\b.m3u\t");
}

TEST_F(NormalizeTest, TakesTheShellsQuotedPaths)
{
    EXPECT_EQ(NormalizeFileList("\"C:\\My Music\\a b.mp3\""), "C:\\My Music\\a b.mp3\t");
    EXPECT_EQ(NormalizeFileList("\"C:\\a.mp3\" \"D:\\b c.mp3\""), "C:\\a.mp3\tD:\\b c.mp3\t");
    // The quoted tab survives as part of the name, while the empty entry between the two closing
    // tabs disappears.
    EXPECT_EQ(NormalizeFileList("\"C:\\x\ty.mp3\"\t\t"), "C:\\x\ty.mp3\t");
    EXPECT_EQ(NormalizeFileList(""), "");
}

} // namespace
