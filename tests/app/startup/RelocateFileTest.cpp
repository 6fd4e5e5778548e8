/*
 * Moves small real files with RelocateFile, then runs PrepareFileList, which applies such a move
 * to a file handed over by a browser. The source always holds "new" and an existing target "old",
 * so reading both files afterwards tells which of them survived. Same-drive cases stay in the
 * scratch folder, and cross-drive cases use the temp folder as the other drive. The browser tests
 * add download settings in the registry and a finder function that counts how often it is asked.
 */
#include "app/CommandLine.h"

#include "kits/toolkit/UniqueHandle.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

void Write(const std::string& path, const std::string& text)
{
    // The stream is a temporary, so the file is written and closed at the end of the statement. An
    // open handle could get in the way of the move that follows.
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so comparing with "old" or "new" also
// proves that the file exists.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A folder on another drive than the scratch folder (which lies on Z:).
std::string OtherDriveFolder(const std::string& name)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its path with a backslash, so the name follows directly. A folder left
    // from an earlier run is simply used again.
    std::string folder = std::string(temp) + "relocate-" + name + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

class RelocateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Naming the folder after the test keeps the files of one test out of the others' way.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        here = testsupport::MakeScratchSubdir(name);
        source = here + "song.mp3";
        Write(source, "new");
    }

    std::string here;
    std::string source;
};

TEST_F(RelocateTest, SamePathLeavesTheFileAlone)
{
    EXPECT_TRUE(RelocateFile(source.c_str(), source.c_str(), kRelocateReplace));
    // This spelling differs in text but names the same file. Treated as a separate target, it
    // would have the file replaced by itself.
    EXPECT_TRUE(RelocateFile(source.c_str(), (here + ".\\SONG.MP3").c_str(), 3));
    EXPECT_EQ(Read(source), "new");
}

TEST_F(RelocateTest, ExistingTargetStaysWithoutReplace)
{
    const std::string target = here + "target.mp3";
    Write(target, "old");
    EXPECT_FALSE(RelocateFile(source.c_str(), target.c_str(), 0));
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Read(source), "new");
}

TEST_F(RelocateTest, ReplacesAReadOnlyTargetOnTheSameDrive)
{
    const std::string target = here + "target.mp3";
    Write(target, "old");
    // Windows will not delete or overwrite a file while it is read-only, so the attribute has to
    // be dealt with before the move can succeed.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(RelocateFile(source.c_str(), target.c_str(), kRelocateReplace));
    EXPECT_EQ(Read(target), "new");
    EXPECT_FALSE(Exists(source));
}

TEST_F(RelocateTest, MovesToAnotherDrive)
{
    const std::string target = OtherDriveFolder("moves") + "song.mp3";
    Write(target, "old");
    EXPECT_TRUE(
        RelocateFile(source.c_str(), target.c_str(), kRelocateReplace | kRelocateCrossDrive));
    EXPECT_EQ(Read(target), "new");
    EXPECT_FALSE(Exists(source));
    // The side files next to the target must be gone once the move has ended, here after success
    // and in the next test after failure.
    EXPECT_FALSE(Exists(target + ".part"));
    EXPECT_FALSE(Exists(target + ".old"));
}

TEST_F(RelocateTest, SourceThatCannotGoKeepsTheOldTarget)
{
    const std::string target = OtherDriveFolder("stays") + "song.mp3";
    Write(target, "old");
    // Held open without delete sharing, the source cannot be deleted.
    UniqueHandle<handle_traits::Kernel> held(CreateFileA(source.c_str(), GENERIC_READ,
                                                         FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    // CreateFileA reports failure as INVALID_HANDLE_VALUE, not null.
    ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);
    // Read sharing still lets the source be copied; only deleting it fails. The move must
    // therefore undo its work and bring the old target back.
    EXPECT_FALSE(
        RelocateFile(source.c_str(), target.c_str(), kRelocateReplace | kRelocateCrossDrive));
    // release() gives up ownership, so the handle is closed here and not a second time by the
    // destructor.
    CloseHandle(held.release());
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(Read(source), "new");
    EXPECT_FALSE(Exists(target + ".part"));
    EXPECT_FALSE(Exists(target + ".old"));
}

TEST_F(RelocateTest, MissingSourceChangesNothing)
{
    const std::string target = here + "target.mp3";
    Write(target, "old");
    EXPECT_FALSE(RelocateFile((here + "gone.mp3").c_str(), target.c_str(), 3));
    EXPECT_EQ(Read(target), "old");
}

// The browser hand-over: "/m <word> <path>".
class BrowserHandOverTest : public RelocateTest
{
protected:
    void SetUp() override
    {
        // The base has to run first, as it creates the source file that Line() names.
        RelocateTest::SetUp();
        downloads = OtherDriveFolder("downloads");
        RegCreateKeyExA(HKEY_CLASSES_ROOT, "Software\\Ostrane\\Cantaro\\1.0\\Preferences", 0,
                        nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        SetText("DownloadDir", downloads);
        SetText("MoveBrowserFiles", "1");
        // These are static and keep their values between tests, and one test turns s_found off.
        s_found = true;
        s_asked = 0;
    }
    void TearDown() override
    {
        RegDeleteValueA(key, "MoveBrowserFiles");
        RegDeleteValueA(key, "DownloadDir");
        RegCloseKey(key);
    }
    void SetText(const char* name, const std::string& text)
    {
        // The stored size of a REG_SZ value includes the terminator: "1" takes 2 bytes.
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
    }
    // Stands in for the lookup of the address a file came from. The counter lets a test tell
    // "asked and not found" from "never asked".
    static bool Finder(const char*, std::string& url)
    {
        ++s_asked;
        if (s_found)
            url = "http://127.0.0.1/song.mp3";
        return s_found;
    }
    std::string Line() const { return "/m open " + source; }

    HKEY key = nullptr;
    std::string downloads;
    static inline bool s_found = true;
    static inline int s_asked = 0;
};

// Windows file names ignore case, so the path tests compare lowered text and accept a path that
// comes back in other letters.
std::string Lower(std::string text)
{
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

TEST_F(BrowserHandOverTest, LineWithoutMarkerIsTheList)
{
    EXPECT_EQ(PrepareFileList("C:\\a.mp3\t", ListReader::kFirstInstance, Finder), "C:\\a.mp3\t");
    EXPECT_EQ(s_asked, 0);
}

TEST_F(BrowserHandOverTest, KnownSourceIsMovedIntoTheDownloads)
{
    const std::string list = PrepareFileList(Line(), ListReader::kSecondInstance, Finder);
    EXPECT_EQ(Lower(list), Lower(downloads + "song.mp3"));
    EXPECT_EQ(Read(downloads + "song.mp3"), "new");
    EXPECT_FALSE(Exists(source));
}

TEST_F(BrowserHandOverTest, UnknownSourceStaysWhereItIs)
{
    // The finder is asked but knows no address, and without one the file is not moved although the
    // move switch is on.
    s_found = false;
    EXPECT_EQ(Lower(PrepareFileList(Line(), ListReader::kFirstInstance, Finder)), Lower(source));
    EXPECT_TRUE(Exists(source));
}

TEST_F(BrowserHandOverTest, PackagesAreNotLookedUp)
{
    const std::string package = here + "music.med";
    Write(package, "package");
    EXPECT_EQ(Lower(PrepareFileList("/m open " + package, ListReader::kFirstInstance, Finder)),
              Lower(package));
    // The .med file is passed on without the finder being asked at all, even though it would have
    // answered.
    EXPECT_EQ(s_asked, 0);
}

TEST_F(BrowserHandOverTest, MoveSwitchOffKeepsTheFile)
{
    SetText("MoveBrowserFiles", "0");
    EXPECT_EQ(Lower(PrepareFileList(Line(), ListReader::kSecondInstance, Finder)), Lower(source));
    EXPECT_TRUE(Exists(source));
}

TEST_F(BrowserHandOverTest, FailedMoveHandsTheOriginalOn)
{
    // These nested folders do not exist, so the move fails after a successful lookup. The list
    // must then name the file that is still there.
    SetText("DownloadDir", downloads + "missing\\folder\\");
    EXPECT_EQ(Lower(PrepareFileList(Line(), ListReader::kFirstInstance, Finder)), Lower(source));
    EXPECT_EQ(Read(source), "new");
}

TEST_F(BrowserHandOverTest, MarkerWithoutPathTakesTheLineAsItStands)
{
    // With a word but no path after the marker there is nothing to look up or move, and the text
    // comes back unchanged.
    EXPECT_EQ(PrepareFileList("/m open", ListReader::kFirstInstance, Finder), "/m open");
    EXPECT_EQ(s_asked, 0);
}

} // namespace
