/*
 * Loads vlrs3260.dll, creates its resource manager through the exported function and checks which
 * registered module answers for a text id. An id carries the module's tag in its high word and the
 * string's number in its low word, joined by MAKELONG. The fixture makes a new manager for each of
 * its tests, and its Load helper reads a text with guard bytes behind the buffer. The last test
 * goes through LoadResString and process-wide settings instead of the fixture's manager.
 */
#include "common/DllPathTable.h"
#include "common/ResourceManager.h"
#include "common/ResourceStrings.h"
#include "common/Unknown.h"
#include "tests/components/vlrs3260/StringIds.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Has to differ from kProgramModuleTag, since lookups under this tag are expected to find nothing.
constexpr WORD kOtherTag = 7;

// The running test program, whose string table holds the texts. GetModuleHandleA adds no
// reference, so nothing has to free the handle.
HINSTANCE Self()
{
    return GetModuleHandleA(nullptr);
}

class ResourceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_module = LoadLibraryA((testsupport::DistDir() + "vlrs3260.dll").c_str());
        ASSERT_NE(m_module, nullptr);
        auto create = reinterpret_cast<VLCreateInstanceFunction>(
            reinterpret_cast<void*>(GetProcAddress(m_module, kVLCreateInstanceExport)));
        ASSERT_NE(create, nullptr);
        IResourceManager* manager = nullptr;
        ASSERT_EQ(create(&manager), S_OK);
        m_manager.reset(manager);
    }
    void TearDown() override
    {
        // The manager's code lives in the DLL, so its reference has to go before the DLL is
        // unloaded.
        m_manager.reset();
        FreeLibrary(m_module);
    }

    std::string Load(UINT id, int length = 256)
    {
        // Eight bytes of 'x' lie behind the length that LoadText is told, so writing even just the
        // terminator too far changes text[length].
        std::string text(static_cast<size_t>(length) + 8, 'x');
        const int copied = m_manager->LoadText(id, text.data(), length);
        EXPECT_EQ(text[static_cast<size_t>(length)], 'x'); // nothing past the buffer
        text.resize(std::strlen(text.c_str()));
        EXPECT_EQ(copied, static_cast<int>(text.size()));
        return text;
    }

    HMODULE m_module = nullptr;
    ComPtr<IResourceManager> m_manager;
};

TEST_F(ResourceManagerTest, ServesTheStringTableOfTheTaggedModule)
{
    ASSERT_EQ(m_manager->RegisterModule(Self(), kProgramModuleTag), S_OK);
    EXPECT_EQ(Load(MAKELONG(IDS_TEST_CD_ERROR, kProgramModuleTag)), "The CD could not be read.");
    EXPECT_EQ(Load(MAKELONG(IDS_TEST_MISSING, kProgramModuleTag)), "");
    EXPECT_EQ(Load(MAKELONG(IDS_TEST_CD_ERROR, kOtherTag)), ""); // nobody registered that tag
    // Without a tag, the module registered first answers.
    EXPECT_EQ(Load(IDS_TEST_CD_ERROR), "The CD could not be read.");
}

TEST_F(ResourceManagerTest, CutsTextsToTheBuffer)
{
    m_manager->RegisterModule(Self(), kProgramModuleTag);
    // Seven bytes hold six characters and the terminator; the returned count leaves the terminator
    // out.
    EXPECT_EQ(Load(MAKELONG(IDS_TEST_LONG, kProgramModuleTag), 7), "A text");
    char one[1] = {'x'};
    // One byte has room for the terminator alone: the count is 0, yet the 'x' must be overwritten.
    EXPECT_EQ(m_manager->LoadText(MAKELONG(IDS_TEST_LONG, kProgramModuleTag), one, 1), 0);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(m_manager->LoadText(MAKELONG(IDS_TEST_LONG, kProgramModuleTag), nullptr, 10), 0);
}

TEST_F(ResourceManagerTest, ModulesAreKeptApartByTag)
{
    // The DLL itself has no string table: ids under its tag find nothing.
    ASSERT_EQ(m_manager->RegisterModule(m_module, kOtherTag), S_OK);
    ASSERT_EQ(m_manager->RegisterModule(Self(), kProgramModuleTag), S_OK);
    EXPECT_EQ(Load(MAKELONG(IDS_TEST_CD_ERROR, kOtherTag)), "");
    EXPECT_EQ(Load(MAKELONG(IDS_TEST_CD_ERROR, kProgramModuleTag)), "The CD could not be read.");
    EXPECT_EQ(m_manager->RegisterModule(nullptr, 9), E_INVALIDARG);

    IResourceManager* again = nullptr;
    ASSERT_EQ(m_manager->QueryInterface(IID_IResourceManager, reinterpret_cast<void**>(&again)),
              S_OK);
    EXPECT_EQ(again, m_manager.get());
    // QueryInterface handed out a counted reference of its own, apart from the one m_manager
    // holds.
    again->Release();
}

// The program's road: the DLL comes from the shared "DT_Common" folder.
TEST(ResourceStringsTest, ProgramTextsThroughTheSharedDll)
{
    GetDllPathTable()->SetPath(kDllCommon, testsupport::DistDir().c_str());
    SetResourceModuleTag(kProgramModuleTag);
    RegisterResourceModule(Self(), kProgramModuleTag);
    char text[64] = {};
    EXPECT_EQ(LoadResString(IDS_TEST_CD_ERROR, text, sizeof(text)), 25);
    EXPECT_STREQ(text, "The CD could not be read.");
    EXPECT_EQ(LoadResString(MAKELONG(IDS_TEST_CD_ERROR, kOtherTag), text, sizeof(text)), 0);
    EXPECT_STREQ(text, "");
    // 0xFFFF in the high word: no tag, so the first module answers.
    EXPECT_EQ(LoadResString(MAKELONG(IDS_TEST_LONG, 0xFFFF), text, 7), 6);
    EXPECT_STREQ(text, "A text");
}

} // namespace
