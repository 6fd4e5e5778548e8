// Unpacking through DUNZIP32.dll's export with the command block that the
// program fills in, archives made by the test.
#include "sdk/Unzip.h"
#include "tests/components/dunzip32/ArchiveMaker.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using ziptest::Entry;

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found = {};
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            for (const std::string& inner : FilesIn(folder + name + "\\"))
                names.push_back(name + "\\" + inner);
            names.push_back(name + "\\");
        } else {
            names.push_back(name);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

std::string Binary(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + i / 97) & 0xFF);
    return bytes;
}

class Dunzip : public testing::Test
{
protected:
    void SetUp() override
    {
        m_module = LoadLibraryA((testsupport::DistDir() + kUnzipDllName).c_str());
        ASSERT_TRUE(m_module);
        m_dunzip = reinterpret_cast<UnzipFunction>(
            reinterpret_cast<void*>(GetProcAddress(m_module, kUnzipExportName)));
        ASSERT_TRUE(m_dunzip);
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        m_work = testsupport::MakeScratchSubdir(std::string("unzip-") + info->name());
        m_zip = m_work + "msearch.zip";
    }
    void TearDown() override
    {
        if (m_module)
            FreeLibrary(m_module);
    }

    // A fresh destination holding one earlier file.
    std::string FreshDestination()
    {
        const std::string folder = m_work + "dest" + std::to_string(++m_destinations) + "\\";
        CreateDirectoryA(folder.c_str(), nullptr);
        ziptest::WriteAll(folder + "msearch.smi", "the earlier page");
        return folder;
    }

    int Unzip(const std::string& destination, const char* pattern = kUnzipAllFiles,
              DWORD overwrite = 1, DWORD keepFolders = 1)
    {
        // As the program fills it in: zeroes, then the fields.
        UnzipCommand command;
        std::memset(&command, 0, sizeof command);
        command.size = kUnzipCommandSize;
        command.version = kUnzipCommandVersion;
        command.zipPath.text = m_zip.c_str();
        command.pattern.text = pattern;
        command.destination.text = destination.c_str();
        command.overwrite = overwrite;
        command.keepFolders = keepFolders;
        return m_dunzip(&command);
    }

    void Make(const std::vector<Entry>& entries)
    {
        ASSERT_TRUE(ziptest::MakeArchive(m_zip, entries));
    }

    HMODULE m_module = nullptr;
    UnzipFunction m_dunzip = nullptr;
    std::string m_work;
    std::string m_zip;
    int m_destinations = 0;
};

TEST_F(Dunzip, UnpacksEveryFileWithItsFoldersOverTheEarlierOnes)
{
    const std::string picture = Binary(200000);
    Make({{"msearch.smi", "<smil>the new page</smil>"},
          {"pics/", ""},
          {"pics/logo.bmp", picture, true},
          {"pics/deep/er/note.txt", "deep"},
          {"Caf\xC3\xA9.txt", "utf-8 name", false, true},
          {"empty.txt", ""}});
    const std::string folder = FreshDestination();
    ziptest::WriteAll(folder + "keep.txt", "not in the archive");
    ASSERT_EQ(Unzip(folder), kUnzipOk);
    EXPECT_EQ(ziptest::ReadAll(folder + "msearch.smi"), "<smil>the new page</smil>");
    EXPECT_TRUE(ziptest::ReadAll(folder + "pics\\logo.bmp") == picture);
    EXPECT_EQ(ziptest::ReadAll(folder + "pics\\deep\\er\\note.txt"), "deep");
    EXPECT_EQ(ziptest::ReadAll(folder + "keep.txt"), "not in the archive");
    const std::vector<std::string> expected = {
        "Caf\xE9.txt",   "empty.txt",    "keep.txt",         "msearch.smi",
        "pics\\",        "pics\\deep\\", "pics\\deep\\er\\", "pics\\deep\\er\\note.txt",
        "pics\\logo.bmp"};
    EXPECT_EQ(FilesIn(folder), expected) << "nothing temporary is left";
}

TEST_F(Dunzip, PatternOverwriteAndFoldersFlags)
{
    Make({{"msearch.smi", "new page"}, {"pics/logo.bmp", "logo"}, {"pics/back.BMP", "back"}});
    struct Case
    {
        const char* name;
        const char* pattern;
        DWORD overwrite, keepFolders;
        std::vector<std::string> files;
        const char* page;
    };
    const Case cases[] = {
        {"only pictures",
         "*.bmp",
         1,
         1,
         {"msearch.smi", "pics\\", "pics\\back.BMP", "pics\\logo.bmp"},
         "the earlier page"},
        {"one letter",
         "l?go.*",
         1,
         1,
         {"msearch.smi", "pics\\", "pics\\logo.bmp"},
         "the earlier page"},
        {"earlier files kept",
         "*.*",
         0,
         1,
         {"msearch.smi", "pics\\", "pics\\back.BMP", "pics\\logo.bmp"},
         "the earlier page"},
        {"without folders", "*", 1, 0, {"back.BMP", "logo.bmp", "msearch.smi"}, "new page"},
    };
    for (const Case& test : cases) {
        const std::string folder = FreshDestination();
        ASSERT_EQ(Unzip(folder, test.pattern, test.overwrite, test.keepFolders), kUnzipOk)
            << test.name;
        EXPECT_EQ(FilesIn(folder), test.files) << test.name;
        EXPECT_EQ(ziptest::ReadAll(folder + "msearch.smi"), test.page) << test.name;
    }
}

TEST_F(Dunzip, NamesThatReachOutsideChangeNothing)
{
    const char* const names[] = {
        "../evil.txt",  "..\\evil.txt", "pics/../../evil.txt", "/evil.txt",
        "\\evil.txt",   "C:\\evil.txt", "C:evil.txt",          "page.txt:stream",
        "CON",          "nul.txt",      "aux/evil.txt",        "dots.../x.txt",
        "blank /x.txt", "pics//x.txt",  "a\x01.txt",           "",
    };
    for (const char* name : names) {
        Make({{"msearch.smi", "new page"}, {name, "hostile"}});
        const std::string folder = FreshDestination();
        EXPECT_EQ(Unzip(folder), kUnzipErrUnsafeName) << name;
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"msearch.smi"}) << name;
        EXPECT_EQ(ziptest::ReadAll(folder + "msearch.smi"), "the earlier page") << name;
    }
    for (const std::string& file : FilesIn(testsupport::ScratchDir()))
        EXPECT_EQ(file.find("evil"), std::string::npos) << file;
}

TEST_F(Dunzip, ADamagedEntryIsAnErrorAndChangesNothing)
{
    const std::string data = Binary(5000);
    struct Case
    {
        const char* name;
        bool stored;
        int result;
        void (*damage)(std::string& archive, const ziptest::EntryPlace& place);
    };
    const Case cases[] = {
        // Stored data is only found wrong by its check sum, when the entry closes.
        {"stored byte flipped", true, kUnzipErrDamaged,
         [](std::string& a, const ziptest::EntryPlace& p) { a[p.data + 100] ^= 0x20; }},
        {"deflated byte flipped", false, kUnzipErrDamaged,
         [](std::string& a, const ziptest::EntryPlace& p) { a[p.data + 10] ^= 0x55; }},
        {"declares less than it holds", true, kUnzipErrDamaged,
         [](std::string& a, const ziptest::EntryPlace& p) {
             ziptest::Put32(a, p.local + ziptest::kLocalSize, 4000);
             ziptest::Put32(a, p.central + ziptest::kCentralSize, 4000);
         }},
        {"declares an absurd size", false, kUnzipErrTooLarge,
         [](std::string& a, const ziptest::EntryPlace& p) {
             ziptest::Put32(a, p.central + ziptest::kCentralSize, 0xF0000000ul);
         }},
        {"encrypted", false, kUnzipErrUnsupported,
         [](std::string& a, const ziptest::EntryPlace& p) {
             a[p.local + ziptest::kLocalFlags] |= 1;
             a[p.central + ziptest::kCentralFlags] |= 1;
         }},
        {"cut short", false, kUnzipErrNoArchive,
         [](std::string& a, const ziptest::EntryPlace& p) { a.resize(p.data + 20); }},
    };
    for (const Case& test : cases) {
        Make({{"msearch.smi", "new page"}, {"pics/logo.bmp", data, test.stored}});
        std::string archive = ziptest::ReadAll(m_zip);
        const ziptest::EntryPlace place = ziptest::FindEntry(archive, "pics/logo.bmp");
        ASSERT_NE(place.central, 0u);
        test.damage(archive, place);
        ziptest::WriteAll(m_zip, archive);
        const std::string folder = FreshDestination();
        EXPECT_EQ(Unzip(folder), test.result) << test.name;
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"msearch.smi"}) << test.name;
        EXPECT_EQ(ziptest::ReadAll(folder + "msearch.smi"), "the earlier page") << test.name;
    }
}

TEST_F(Dunzip, AnArchiveThatUnpacksToTooMuchIsRefused)
{
    // A real bomb: more zeros than any update holds, packed small.
    Make({{"msearch.smi", "new page"},
          {"zeros.bin", std::string(kUnzipMaxTotalBytes / 2 + 1, '\0')},
          {"more.bin", std::string(kUnzipMaxTotalBytes / 2, '\0')}});
    EXPECT_LT(ziptest::ReadAll(m_zip).size(), 1u << 20);
    std::string folder = FreshDestination();
    EXPECT_EQ(Unzip(folder), kUnzipErrTooLarge);
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"msearch.smi"});

    std::vector<Entry> many;
    for (DWORD i = 0; i <= kUnzipMaxEntries; ++i)
        many.push_back({"f" + std::to_string(i), "", true});
    Make(many);
    folder = FreshDestination();
    EXPECT_EQ(Unzip(folder), kUnzipErrTooLarge);
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"msearch.smi"});
}

TEST_F(Dunzip, RefusesABadCommandOrArchive)
{
    Make({{"msearch.smi", "new page"}});
    const std::string folder = FreshDestination();
    EXPECT_EQ(m_dunzip(nullptr), kUnzipErrBadCommand);
    UnzipCommand command = {};
    command.size = kUnzipCommandSize - 1;
    command.version = kUnzipCommandVersion;
    command.zipPath.text = m_zip.c_str();
    command.pattern.text = kUnzipAllFiles;
    command.destination.text = folder.c_str();
    EXPECT_EQ(m_dunzip(&command), kUnzipErrBadCommand) << "size";
    command.size = kUnzipCommandSize;
    command.version = kUnzipCommandVersion + 1;
    EXPECT_EQ(m_dunzip(&command), kUnzipErrBadCommand) << "version";
    command.version = kUnzipCommandVersion;
    command.pattern.text = nullptr;
    EXPECT_EQ(m_dunzip(&command), kUnzipErrBadCommand) << "no pattern";

    EXPECT_EQ(Unzip(m_work + "absent\\"), kUnzipErrNoDestination);
    ziptest::WriteAll(m_zip, "this is not an archive at all");
    EXPECT_EQ(Unzip(folder), kUnzipErrNoArchive);
    DeleteFileA(m_zip.c_str());
    EXPECT_EQ(Unzip(folder), kUnzipErrNoArchive);
    EXPECT_EQ(ziptest::ReadAll(folder + "msearch.smi"), "the earlier page");
}

} // namespace
