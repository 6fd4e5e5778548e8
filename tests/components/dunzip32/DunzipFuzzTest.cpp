// Seeded mutations of good update archives, unpacked through the DLL's
// export: each gives a known result, an error leaves the destination as it
// was, and nothing is ever written outside it. CANTARO_FUZZ_COUNT raises the
// number of archives (see tests/support/Mutator.h).
#include "sdk/Unzip.h"
#include "tests/components/dunzip32/ArchiveMaker.h"
#include "tests/support/Mutator.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.insert(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

class DunzipFuzz : public testing::Test
{
protected:
    void SetUp() override
    {
        m_module = LoadLibraryA((testsupport::DistDir() + kUnzipDllName).c_str());
        ASSERT_TRUE(m_module);
        m_dunzip = reinterpret_cast<UnzipFunction>(
            reinterpret_cast<void*>(GetProcAddress(m_module, kUnzipExportName)));
        ASSERT_TRUE(m_dunzip);
        m_work = testsupport::MakeScratchSubdir("unzip-fuzz");
        m_zip = m_work + "msearch.zip";
    }
    void TearDown() override
    {
        if (m_module)
            FreeLibrary(m_module);
    }

    int Unzip(const std::string& destination)
    {
        UnzipCommand command;
        std::memset(&command, 0, sizeof command);
        command.size = kUnzipCommandSize;
        command.version = kUnzipCommandVersion;
        command.zipPath.text = m_zip.c_str();
        command.pattern.text = kUnzipAllFiles;
        command.destination.text = destination.c_str();
        command.overwrite = 1;
        command.keepFolders = 1;
        return m_dunzip(&command);
    }

    HMODULE m_module = nullptr;
    UnzipFunction m_dunzip = nullptr;
    std::string m_work;
    std::string m_zip;
};

TEST_F(DunzipFuzz, DamagedArchivesGiveAnErrorAndChangeNothing)
{
    std::string data(3000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>((i * 31 + i / 97) & 0xFF);
    std::vector<std::string> good;
    for (bool stored : {false, true}) {
        ASSERT_TRUE(ziptest::MakeArchive(m_zip, {{"msearch.smi", "<smil>new page</smil>", stored},
                                                 {"pics/", ""},
                                                 {"pics/logo.bmp", data, stored},
                                                 {"Caf\xC3\xA9.txt", "utf-8", stored, true}}));
        good.push_back(ziptest::ReadAll(m_zip));
    }
    const std::set<std::string> around = {"dest", "msearch.zip"};
    const std::string folder = m_work + "dest\\";
    const std::set<int> known = {
        kUnzipOk,          kUnzipErrNoArchive, kUnzipErrDamaged,    kUnzipErrUnsafeName,
        kUnzipErrTooLarge, kUnzipErrWrite,     kUnzipErrUnsupported};
    int unpacked = 0;
    testsupport::RunMutations(good, 300, [&](const std::string& archive, std::size_t) {
        testsupport::RemoveFolderTree(folder);
        ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        ziptest::WriteAll(folder + "msearch.smi", "the earlier page");
        ziptest::WriteAll(m_zip, archive);
        const int result = Unzip(folder);
        EXPECT_TRUE(known.count(result)) << result;
        if (result == kUnzipOk) {
            ++unpacked;
        } else {
            EXPECT_EQ(NamesIn(folder), std::set<std::string>{"msearch.smi"}) << result;
            EXPECT_EQ(ziptest::ReadAll(folder + "msearch.smi"), "the earlier page") << result;
        }
        EXPECT_EQ(NamesIn(m_work), around) << "written outside the destination";
    });
    if (testsupport::LastMutationCount() >= 300) {
        EXPECT_GT(unpacked, 0) << "some damage leaves an archive that still unpacks";
    }
}

} // namespace
