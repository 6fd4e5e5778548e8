// Seeded mutations of good DiscRelay profile files, read through the DLL as
// the import reads them: each gives no library or a library whose every text
// fits its buffer, ended, and whose counts are bounded by the file.
// CANTARO_FUZZ_COUNT raises the number of cases (see tests/support/Mutator.h).
#include "sdk/DiscRelay.h"
#include "tests/support/Mutator.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

void WriteFile(const std::string& path, const std::string& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// A text output with room behind it that must stay untouched.
struct Output
{
    static constexpr int kGuard = 32;
    char bytes[kDiscRelayTextSize + kGuard];
    Output() { std::memset(bytes, 0x5A, sizeof bytes); }
    void Check() const
    {
        EXPECT_NE(std::memchr(bytes, 0, kDiscRelayTextSize), nullptr) << "ended";
        for (int i = kDiscRelayTextSize; i < kDiscRelayTextSize + kGuard; ++i) {
            ASSERT_EQ(bytes[i], 0x5A) << "written past the buffer";
        }
    }
};

class ProfileFuzz : public testing::Test
{
protected:
    void SetUp() override
    {
        m_module = LoadLibraryA((testsupport::DistDir() + kDiscRelayDllName).c_str());
        ASSERT_NE(m_module, nullptr);
        Bind(m_init, "init_dll");
        Bind(m_shutdown, "shutdown_dll");
        Bind(m_titles, "No_Titles");
        Bind(m_title, "Title_info");
        Bind(m_playlists, "No_PlayLists");
        Bind(m_playlist, "PlayList_info");
        Bind(m_index, "Title_index");
        m_folder = testsupport::MakeScratchSubdir("drconv_fuzz");
    }
    void TearDown() override
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    template <class Function> void Bind(Function& function, const char* name)
    {
        function =
            reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
        ASSERT_NE(function, nullptr) << name;
    }

    void ReadAll()
    {
        if (m_init(m_folder.c_str(), m_folder.c_str(), (m_folder + "out\\").c_str()) != 0) {
            EXPECT_EQ(m_titles(), 0);
            EXPECT_EQ(m_playlists(), 0);
            return;
        }
        const int titles = m_titles();
        const int playlists = m_playlists();
        EXPECT_GE(titles, 0);
        EXPECT_GE(playlists, 0);
        for (int title = -1; title <= titles && title < 300; ++title) {
            Output artist, name, file;
            m_title(title, artist.bytes, name.bytes, file.bytes);
            artist.Check();
            name.Check();
            file.Check();
        }
        for (int list = -1; list <= playlists && list < 50; ++list) {
            Output name;
            const int length = m_playlist(list, name.bytes);
            name.Check();
            EXPECT_GE(length, 0);
            for (int position = -1; position <= length && position < 300; ++position) {
                const int title = m_index(list, position);
                EXPECT_TRUE(title == -1 || (title >= 0 && title < titles)) << title;
            }
        }
        m_shutdown();
    }

    HMODULE m_module = nullptr;
    init_dllFn m_init = nullptr;
    shutdown_dllFn m_shutdown = nullptr;
    No_TitlesFn m_titles = nullptr;
    Title_infoFn m_title = nullptr;
    No_PlayListsFn m_playlists = nullptr;
    PlayList_infoFn m_playlist = nullptr;
    Title_indexFn m_index = nullptr;
    std::string m_folder;
};

// Found by the mutations: numbers at the top of the range once wrapped the
// limit they set and ended the program.
TEST_F(ProfileFuzz, SectionsNumberedAtTheTopOfTheRangeAreBounded)
{
    WriteFile(m_folder + "drxufdb.ini", "[Titles]\r\nCount=2147483647\r\n[Title0]\r\nFile=a.xu\r\n"
                                        "[Title99999999999]\r\nFile=b.xu\r\n");
    WriteFile(m_folder + "xuplists.ini", "[PlayLists]\nCount=1\n[PlayList0]\nName=x\nCount=9\n"
                                         "Title0=0\nTitle2147483647=0\n");
    ASSERT_EQ(m_init(m_folder.c_str(), m_folder.c_str(), (m_folder + "out\\").c_str()), 0);
    EXPECT_EQ(m_titles(), 1000000);
    Output name;
    EXPECT_EQ(m_playlist(0, name.bytes), 9);
    EXPECT_EQ(m_index(0, 0), 0);
    m_shutdown();
}

const char kTitles[] = "; the titles\r\n[Titles]\r\nCount=3\r\n"
                       "[Title0]\r\nArtist = The Band \r\nTitle=First\r\nFile=audio\\first.xu\r\n"
                       "[title1]\r\nARTIST=Other\r\nTitle=Second\r\nFile=D:\\Music\\second.xu\r\n"
                       "[Title2]\r\nTitle=No file\r\nFile=..\\x.xu\r\n";
const char kLists[] = "[PlayLists]\nCount=2\n[PlayList0]\nName=Road Trip\nCount=4\n"
                      "Title0=1\nTitle1=0\nTitle2=7\nTitle3=x\n[PlayList1]\nName=B\nCount=1\n"
                      "Title0=2\n";

TEST_F(ProfileFuzz, DamagedTitlesAndPlaylistsGiveNoLibraryOrABoundedOne)
{
    // Even cases damage the titles, odd ones the playlists.
    testsupport::RunMutations(
        {kTitles, kLists}, 600, [&](const std::string& bytes, std::size_t which) {
            const bool titles = which == 0;
            WriteFile(m_folder + "drxufdb.ini", titles ? bytes : std::string(kTitles));
            WriteFile(m_folder + "xuplists.ini", titles ? std::string(kLists) : bytes);
            ReadAll();
        });
}

} // namespace
