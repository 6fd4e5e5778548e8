// Seeded mutations of the Music Search folder's files: the package
// description, the start page's colour and an update archive unpacked with
// the real unzip DLL. The title names a file of the folder or nothing, and a
// failed update leaves the folder's previous files as they were.
// CANTARO_FUZZ_COUNT raises the number of cases (see tests/support/Mutator.h).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "pages/search/SearchFolder.h"
#include "tests/components/dunzip32/ArchiveMaker.h"
#include "tests/support/Mutator.h"
#include "tests/support/TestEnv.h"

namespace {

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(SearchFolderFuzz, DamagedDescriptionsAndPagesGiveAFileOfTheFolderOrNone)
{
    const std::string folder = testsupport::MakeScratchSubdir("search-fuzz");
    Write(folder + "msearch.smi", "<smil/>");
    Write(folder + "news.smi", "<smil/>");
    const std::string page = "<smil><head><layout><root-layout background-color=\"#0E1533\"/>"
                             "<region background-color=\"#FFFFFF\"/></layout></head></smil>";
    testsupport::RunMutations(
        {"<PACKAGE>\r\n\t<TITLE>news.smi</TITLE>\r\n\t<TRACKLIST>\r\n</PACKAGE>\r\n", page}, 1000,
        [&](const std::string& bytes, std::size_t which) {
            if (which == 1) {
                COLORREF color = 7;
                if (!FindBackgroundColor(bytes, color)) {
                    EXPECT_EQ(color, 7u);
                } else {
                    EXPECT_EQ(color & 0xFF000000u, 0u);
                }
                return;
            }
            Write(folder + "msearch.vqp", bytes);
            std::string path;
            ASSERT_EQ(ChoosePresentationFile(folder, path), S_OK);
            if (path.empty())
                return;
            ASSERT_EQ(path.compare(0, folder.size(), folder), 0) << path;
            const std::string name = path.substr(folder.size());
            EXPECT_EQ(name.find_first_of("\\/:"), std::string::npos) << name;
            EXPECT_TRUE(Exists(path)) << path;
        });
}

TEST(SearchFolderFuzz, ADamagedUpdateLeavesTheFolderAsItWas)
{
    HMODULE module = LoadLibraryA((testsupport::DistDir() + kUnzipDllName).c_str());
    ASSERT_TRUE(module);
    const auto unzip = reinterpret_cast<UnzipFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, kUnzipExportName)));
    ASSERT_TRUE(unzip);
    const std::string folder = testsupport::MakeScratchSubdir("search-update-fuzz");
    ASSERT_TRUE(ziptest::MakeArchive(folder + "made.zip",
                                     {{"msearch.smi", "<smil>new page</smil>"},
                                      {"msearch.vqp", "<TITLE>msearch.smi</TITLE>"},
                                      {"pics/logo.bmp", std::string(2000, 'p'), true}}));
    const std::string good = ziptest::ReadAll(folder + "made.zip");
    DeleteFileA((folder + "made.zip").c_str());
    int unpacked = 0;
    testsupport::RunMutations({good}, 150, [&](const std::string& archive, std::size_t) {
        // Only the earlier page and description: nothing of an earlier update.
        testsupport::RemoveFolderTree(folder);
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        Write(folder + "msearch.smi", "old page");
        Write(folder + "msearch.vqp", "old description");
        Write(folder + kSearchUpdateFile, archive);
        const UnpackOutcome outcome = UnpackSearchUpdate(folder, unzip);
        EXPECT_FALSE(Exists(folder + kSearchUpdateFile));
        EXPECT_FALSE(Exists(folder + "hold")) << "no backup is left behind";
        if (outcome == UnpackOutcome::kUnpacked) {
            ++unpacked;
            return;
        }
        ASSERT_EQ(outcome, UnpackOutcome::kRestored);
        EXPECT_EQ(Read(folder + "msearch.smi"), "old page");
        EXPECT_EQ(Read(folder + "msearch.vqp"), "old description");
        EXPECT_FALSE(Exists(folder + "pics\\logo.bmp")) << "what the failed update added goes";
    });
    if (testsupport::LastMutationCount() >= 150) {
        EXPECT_GT(unpacked, 0);
    }
    FreeLibrary(module);
}

} // namespace
