#include "common/DllPathTable.h"

#include "tests/common/RegistrySandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// What the last folder list handed to a callback held.
std::map<std::string, std::string> g_received;
int g_calls = 0;

void WINAPI ReceiveList(const char* list)
{
    ++g_calls;
    g_received.clear();
    for (const char* entry = list; *entry; entry += std::strlen(entry) + 1) {
        const char* equals = std::strchr(entry, '=');
        g_received[std::string(entry, equals)] = equals + 1;
    }
}

class DllPathTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_received.clear();
        g_calls = 0;
    }
    CDllPathTable m_table;
};

TEST_F(DllPathTableTest, FoldersEndInABackslash)
{
    EXPECT_EQ(m_table.SetPath(kDllCommon, "C:\\Shared\\Common"), S_OK);
    EXPECT_STREQ(m_table.GetPath(kDllCommon), "C:\\Shared\\Common\\");
    m_table.SetPath(kDllCodecs, "D:\\Codecs\\");
    EXPECT_STREQ(m_table.GetPathByName("DT_Codecs"), "D:\\Codecs\\");

    // A null folder changes nothing; an empty one is not stored.
    m_table.SetPath(kDllCommon, nullptr);
    EXPECT_STREQ(m_table.GetPath(kDllCommon), "C:\\Shared\\Common\\");
    m_table.SetPath(kDllUpdate, "");
    EXPECT_EQ(m_table.GetPath(kDllUpdate), nullptr);

    EXPECT_EQ(m_table.SetPath(kDllKindCount, "C:\\x"), E_FAIL);
    EXPECT_EQ(m_table.GetPath(kDllKindCount), nullptr);
    EXPECT_STREQ(CDllPathTable::GetKindName(kDllNotDef), "DT_NotDef");
    EXPECT_STREQ(CDllPathTable::GetKindName(kDllUpdate), "DT_Update");
    EXPECT_EQ(CDllPathTable::GetKindName(6), nullptr);
}

TEST_F(DllPathTableTest, ListsGoBothWays)
{
    const char list[] = "DT_Codecs=C:\\Codecs\0garbage\0DT_Update=D:\\Upd\\\0\0DT_Plugins=E:\\\0";
    EXPECT_EQ(m_table.SetPathsFromList(list), S_OK);
    EXPECT_STREQ(m_table.GetPath(kDllCodecs), "C:\\Codecs\\");
    EXPECT_STREQ(m_table.GetPath(kDllUpdate), "D:\\Upd\\");
    EXPECT_EQ(m_table.GetPath(kDllPlugins), nullptr); // behind the empty entry

    EXPECT_EQ(m_table.PassPathList(ReceiveList), S_OK);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_received, (std::map<std::string, std::string>{{"DT_Codecs", "C:\\Codecs\\"},
                                                              {"DT_Update", "D:\\Upd\\"}}));
}

TEST_F(DllPathTableTest, EmptyTableCallsNobody)
{
    EXPECT_EQ(m_table.PassPathList(ReceiveList), S_OK);
    EXPECT_EQ(g_calls, 0);
}

TEST(DllPathPreferencesTest, LoadsTheSharedFolders)
{
    RegistrySandbox sandbox;
    RegistrySandbox::SetText(sandbox.Classes(), "Software\\Ostrane\\Preferences\\DT_Codecs",
                             nullptr, "C:\\Program Files\\Common Files\\Vell\\Codecs");
    RegistrySandbox::SetText(sandbox.Classes(), "Software\\Ostrane\\Preferences\\DT_Common",
                             nullptr, "C:\\Common\\");
    CDllPathTable* table = GetDllPathTable();
    table->RemoveAll();
    EXPECT_EQ(LoadDllPathsFromPreferences(), S_OK);
    EXPECT_STREQ(table->GetPath(kDllCodecs), "C:\\Program Files\\Common Files\\Vell\\Codecs\\");
    EXPECT_STREQ(table->GetPath(kDllCommon), "C:\\Common\\");
    EXPECT_EQ(table->GetPath(kDllPlugins), nullptr);

    SetDllAccessPaths("DT_Update=C:\\Update\0\0");
    EXPECT_STREQ(table->GetPath(kDllUpdate), "C:\\Update\\");
    table->RemoveAll();
}

} // namespace
