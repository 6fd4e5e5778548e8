#include "sdk/DiscRelay.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Write(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

class DiscRelayFiles : public testing::Test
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
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        m_folder = testsupport::MakeScratchSubdir(std::string("drconv_") + info->name());
        CreateDirectoryA((m_folder + "data").c_str(), nullptr);
        CreateDirectoryA((m_folder + "data\\lists").c_str(), nullptr);
    }
    void TearDown() override
    {
        if (m_shutdown)
            m_shutdown();
        if (m_module)
            FreeLibrary(m_module);
    }
    template <class Function> void Bind(Function& function, const char* name)
    {
        function =
            reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
        ASSERT_NE(function, nullptr) << name;
    }
    int Open() { return m_init(m_folder.c_str(), m_folder.c_str(), (m_folder + "out\\").c_str()); }

    struct Title
    {
        int result;
        std::string artist, name, file;
    };
    Title GetTitle(int index)
    {
        char artist[kDiscRelayTextSize] = "x";
        char name[kDiscRelayTextSize] = "x";
        char file[kDiscRelayTextSize] = "x";
        const int result = m_title(index, artist, name, file);
        return {result, artist, name, file};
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

TEST_F(DiscRelayFiles, ListsTitlesAndPlaylistsFoundBelowTheFolder)
{
    Write(m_folder + "data\\drxufdb.ini", "; the titles\r\n[Titles]\r\nCount=3\r\n"
                                          "[Title0]\r\nArtist = The Band \r\nTitle=First\r\n"
                                          "File=audio\\first.xu\r\n"
                                          "[title1]\r\nARTIST=Other\r\nTitle=Second\r\n"
                                          "File=D:\\Music\\second.xu\r\nFile=ignored\r\n"
                                          "[Title2]\r\nTitle=No file\r\n");
    Write(m_folder + "data\\lists\\xuplists.ini",
          "[PlayLists]\nCount=1\n[PlayList0]\nName=Road Trip\nCount=4\n"
          "Title0=1\nTitle1=0\nTitle2=7\nTitle3=x\n");
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(m_titles(), 3);
    const Title first = GetTitle(0);
    EXPECT_EQ(first.result, 0);
    EXPECT_EQ(first.artist, "The Band");
    EXPECT_EQ(first.name, "First");
    EXPECT_EQ(first.file, m_folder + "data\\audio\\first.xu");
    const Title second = GetTitle(1);
    EXPECT_EQ(second.artist, "Other");
    EXPECT_EQ(second.file, "D:\\Music\\second.xu");
    for (int missing : {2, 3, -1}) {
        const Title title = GetTitle(missing);
        EXPECT_NE(title.result, 0) << missing;
        EXPECT_EQ(title.file, "") << missing;
    }

    EXPECT_EQ(m_playlists(), 1);
    char name[kDiscRelayTextSize] = {};
    EXPECT_EQ(m_playlist(0, name), 4);
    EXPECT_STREQ(name, "Road Trip");
    EXPECT_EQ(m_index(0, 0), 1);
    EXPECT_EQ(m_index(0, 1), 0);
    EXPECT_EQ(m_index(0, 2), -1) << "no title 7";
    EXPECT_EQ(m_index(0, 3), -1) << "not a number";
    EXPECT_EQ(m_index(0, 4), -1);
    EXPECT_EQ(m_index(5, 0), -1);
    EXPECT_EQ(m_playlist(5, name), 0);

    m_shutdown();
    EXPECT_EQ(m_titles(), 0);
    EXPECT_EQ(m_playlists(), 0);
}

TEST_F(DiscRelayFiles, CountsAreBelievedOnlyAsFarAsTheFileGoes)
{
    Write(m_folder + "drxufdb.ini", "[Titles]\r\nCount=2147483647\r\n[Title0]\r\nFile=a.xu\r\n"
                                    "[Title4]\r\nFile=e.xu\r\n");
    Write(m_folder + "xuplists.ini", "[PlayLists]\r\nCount=99999\r\n[PlayList0]\r\nCount=-3\r\n"
                                     "[PlayList1]\r\nName=Big\r\nCount=1000000000\r\nTitle2=4\r\n");
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(m_titles(), 5);
    EXPECT_EQ(GetTitle(4).result, 0);
    EXPECT_NE(GetTitle(2).result, 0);
    EXPECT_EQ(m_playlists(), 2);
    char name[kDiscRelayTextSize] = {};
    EXPECT_EQ(m_playlist(0, name), 0);
    EXPECT_EQ(m_playlist(1, name), 3);
    EXPECT_EQ(m_index(1, 2), 4);
}

TEST_F(DiscRelayFiles, LongTextsAreCutAndEnded)
{
    const std::string longText(1000, 'L');
    Write(m_folder + "drxufdb.ini",
          "[Titles]\r\nCount=2\r\n[Title0]\r\nArtist=" + longText + "\r\nTitle=" + longText +
              "\r\nFile=a.xu\r\n[Title1]\r\nFile=" + longText + ".xu\r\n");
    ASSERT_EQ(Open(), 0);
    const Title title = GetTitle(0);
    EXPECT_EQ(title.artist.size(), 259u);
    EXPECT_EQ(title.name.size(), 259u);
    EXPECT_NE(GetTitle(1).result, 0) << "a path that does not fit names no file";
}

TEST_F(DiscRelayFiles, WithoutTheTitlesFileThereIsNoLibrary)
{
    Write(m_folder + "xuplists.ini", "[PlayLists]\r\nCount=1\r\n[PlayList0]\r\nName=x\r\n");
    EXPECT_NE(Open(), 0);
    EXPECT_EQ(m_titles(), 0);
    EXPECT_EQ(m_playlists(), 0);
    EXPECT_NE(m_init(nullptr, nullptr, nullptr), 0);
    Write(m_folder + "drxufdb.ini", "[Titles]\r\nCount=1\r\n[Title0]\r\nFile=a.xu\r\n");
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(m_titles(), 1);
    EXPECT_EQ(m_playlists(), 1);
}

} // namespace
