// The files of the Music Search folder: which presentation plays, its
// background colour, and an update unpacked over the folder with its backup.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "pages/search/SearchFolder.h"
#include "tests/support/TestEnv.h"

namespace {

// Binary mode keeps the line ends as given, so "\r\n" in a package text reaches the disk
// unchanged. An existing file is replaced, which lets one test write msearch.vqp again for each
// case. The stream is a temporary that closes at the end of the statement, so the file can be read
// or deleted straight after.
void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A file that can't be opened reads as an empty string, so the tests compare with texts that are
// not empty.
std::string Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Answers for folders as well as files, which is how the tests ask about "hold".
bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// What the fake unzip does and answers; the destination is its folder.
struct FakeUnzip
{
    // Static, because Run is handed over as a plain function pointer and has no object. The values
    // outlast a test, so a test that lets Run be called sets written and answer first.
    static inline std::string written;
    static inline int answer = kUnzipOk;
    static inline std::string seenZip;

    static int WINAPI Run(UnzipCommand* command)
    {
        // File names are appended directly below, so the destination has to end in a backslash.
        const std::string folder = command->destination.text;
        seenZip = command->zipPath.text;
        EXPECT_EQ(command->size, kUnzipCommandSize);
        EXPECT_EQ(command->version, kUnzipCommandVersion);
        EXPECT_STREQ(command->pattern.text, "*.*");
        EXPECT_EQ(command->overwrite, 1u);
        EXPECT_EQ(command->keepFolders, 1u);
        EXPECT_TRUE(Exists(folder + "hold\\msearch.smi")) << "the backup is made first";
        // The zip stays out of the backup: a restore brings back the old files, not the update
        // itself.
        EXPECT_FALSE(Exists(folder + "hold\\msearch.zip"));
        // The new files take their names, even where the unpacking then fails.
        Write(folder + "msearch.smi", written);
        // The old folder has no file of this name, so it shows whether a restore also removes what
        // was added.
        Write(folder + "extra.bmp", "new picture");
        return answer;
    }
};

// Sets up a folder with an update waiting. The text "zip" is no real archive, which is enough
// because the fake never opens it.
std::string Folder(const char* name)
{
    const std::string folder = testsupport::MakeScratchSubdir(name);
    Write(folder + "msearch.smi", "old page");
    Write(folder + "msearch.vqp", "<PACKAGE>\r\n<TITLE>msearch.smi</TITLE>\r\n</PACKAGE>\r\n");
    Write(folder + "msearch.zip", "zip");
    return folder;
}

} // namespace

TEST(SearchFolder, PlaysThePackageTitleOrFallsBackToTheStartPage)
{
    const std::string folder = testsupport::MakeScratchSubdir("choose");
    std::string path;
    // A missing description is an error, while a description that leads to no file gives S_OK and
    // an empty path, as the end of this test shows.
    EXPECT_EQ(ChoosePresentationFile(folder, path), E_FAIL) << "no package description";

    struct Case
    {
        const char* package;
        const char* expected; // the file chosen, "" for none
    };
    // A name taken from a title comes back in capitals and the fallback in small letters, so the
    // exact comparison also tells which way the path was chosen.
    const Case cases[] = {
        {"<PACKAGE>\n\t<title>News.smi</title>\n</PACKAGE>\n", "NEWS.SMI"},
        {"<PACKAGE>\n<TRACKLIST>\n</PACKAGE>\n", "msearch.smi"},      // no title
        {"<TITLE>missing.smi</TITLE>\n", "msearch.smi"},              // names no file
        {"<TITLE>..\\outside.smi</TITLE>\n", "msearch.smi"},          // outside the folder
        {"<TITLE>c:\\windows\\win.ini</TITLE>\n", "msearch.smi"},     // anywhere else
        {"<TITLE>\n</TITLE>\n<TITLE>news.smi</TITLE>\n", "NEWS.SMI"}, // one line holds both
    };
    Write(folder + "news.smi", "<smil/>");
    // This file really exists one level up, so the "..\\outside.smi" case falls back because of
    // where the name points, not because the file is missing.
    Write(testsupport::ScratchDir() + "outside.smi", "<smil/>");
    Write(folder + "msearch.smi", "<smil/>");
    for (const Case& c : cases) {
        Write(folder + "msearch.vqp", c.package);
        ASSERT_EQ(ChoosePresentationFile(folder, path), S_OK);
        EXPECT_EQ(path, folder + c.expected) << c.package;
    }
    // news.smi is still in the folder but is not picked up unasked. The path still holds the last
    // case's file, so an empty one proves that it was cleared.
    DeleteFileA((folder + "msearch.smi").c_str());
    Write(folder + "msearch.vqp", "no title");
    ASSERT_EQ(ChoosePresentationFile(folder, path), S_OK);
    EXPECT_EQ(path, "") << "nothing to play";
}

TEST(SearchFolder, FindsTheFirstBackgroundColour)
{
    COLORREF color = 0;
    EXPECT_TRUE(FindBackgroundColor("<root-layout background-color=\"#0E1533\"/> "
                                    "<region background-color=\"#FFFFFF\"/>",
                                    color));
    // RGB puts red in the lowest byte, so the value is 0x33150E; reading the six digits as one
    // number would give 0x0E1533 and fail here.
    EXPECT_EQ(color, RGB(0x0E, 0x15, 0x33));
    color = 7;
    EXPECT_FALSE(FindBackgroundColor("<root-layout width=\"10\"/>", color));
    EXPECT_FALSE(FindBackgroundColor("background-color=\"#12\"", color)) << "cut short";
    EXPECT_FALSE(FindBackgroundColor("background-color=\"#12345G\"", color));
    EXPECT_EQ(color, 7u) << "nothing found changes nothing";
}

TEST(SearchFolder, ASoundUpdateReplacesTheFilesAndLeavesNoBackup)
{
    const std::string folder = Folder("unpacked");
    FakeUnzip::written = "new page";
    FakeUnzip::answer = kUnzipOk;
    EXPECT_EQ(UnpackSearchUpdate(folder, &FakeUnzip::Run), UnpackOutcome::kUnpacked);
    EXPECT_EQ(FakeUnzip::seenZip, folder + "msearch.zip");
    EXPECT_EQ(Read(folder + "msearch.smi"), "new page");
    EXPECT_TRUE(Exists(folder + "extra.bmp"));
    EXPECT_FALSE(Exists(folder + "msearch.zip"));
    EXPECT_FALSE(Exists(folder + "hold"));
}

TEST(SearchFolder, AFailedUpdateRestoresTheOldFilesEvenWhereNewOnesTookTheirNames)
{
    // The second round passes no unzip function at all and has to end like a failed unpacking.
    for (bool withUnzip : {true, false}) {
        const std::string folder = Folder(withUnzip ? "failed" : "nodll");
        FakeUnzip::written = "half a page";
        FakeUnzip::answer = kUnzipErrDamaged;
        EXPECT_EQ(UnpackSearchUpdate(folder, withUnzip ? &FakeUnzip::Run : nullptr),
                  UnpackOutcome::kRestored);
        EXPECT_EQ(Read(folder + "msearch.smi"), "old page");
        EXPECT_TRUE(Exists(folder + "msearch.vqp"));
        EXPECT_FALSE(Exists(folder + "extra.bmp")) << "what the failed update added goes";
        // The zip goes after a failure too, so the next call finds no update to try again.
        EXPECT_FALSE(Exists(folder + "msearch.zip"));
        EXPECT_FALSE(Exists(folder + "hold"));
    }
}

TEST(SearchFolder, WithoutAnUpdateNothingHappens)
{
    const std::string folder = Folder("nothing");
    // With the zip gone the other files are still in place, so its absence alone has to stop the
    // update before a backup is made.
    DeleteFileA((folder + "msearch.zip").c_str());
    EXPECT_EQ(UnpackSearchUpdate(folder, &FakeUnzip::Run), UnpackOutcome::kNothing);
    EXPECT_EQ(Read(folder + "msearch.smi"), "old page");
    EXPECT_FALSE(Exists(folder + "hold"));
}
