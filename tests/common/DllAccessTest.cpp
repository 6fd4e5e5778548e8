#include "common/DllAccess.h"

#include "common/DllLoad.h"
#include "common/DllPathTable.h"
#include "common/PluginDll.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// dllprobe.dll is built beside the test program.
constexpr char kProbe[] = "dllprobe.dll";

using GetReceivedList = int(WINAPI*)(char* out, int size);
using ObjectCount = LONG(WINAPI*)();

class DllAccessTest : public ::testing::Test
{
protected:
    void SetUp() override { GetDllPathTable()->RemoveAll(); }
    void TearDown() override { GetDllPathTable()->RemoveAll(); }
};

TEST_F(DllAccessTest, LoadsFromTheFolderOfItsKind)
{
    GetDllPathTable()->SetPath(kDllCodecs, GetProgramFolder().c_str());
    GetDllPathTable()->SetPath(kDllUpdate, "C:\\Update");
    DLLAccess dll;
    ASSERT_EQ(dll.open(kProbe, kDllCodecs), kDllAccessOk);
    EXPECT_TRUE(dll.isLoaded());
    EXPECT_EQ(dll.getFileName(), GetProgramFolder() + kProbe);

    // It was handed the folder list through its SetDLLAccessPath export.
    auto received = dll.getFunction<GetReceivedList>("ProbeGetReceivedList");
    ASSERT_NE(received, nullptr);
    char list[512] = {};
    const int length = received(list, sizeof(list));
    ASSERT_GT(length, 0);
    const std::string text(list, static_cast<size_t>(length));
    EXPECT_NE(text.find(std::string("DT_Update=C:\\Update\\") + '\0'), std::string::npos);
    EXPECT_NE(text.find("DT_Codecs=" + GetProgramFolder() + '\0'), std::string::npos);
    EXPECT_EQ(text.back(), '\0');
}

TEST_F(DllAccessTest, RecordsEachFailure)
{
    DLLAccess dll;
    EXPECT_EQ(dll.close(), kDllAccessLoadFailed);
    EXPECT_STREQ(dll.getErrorText(), "DLL not loaded");
    EXPECT_EQ(dll.getSymbol("CreateObject"), nullptr);
    EXPECT_EQ(dll.getErrorCode(), kDllAccessSymbolFailed);
    EXPECT_STREQ(dll.getErrorText(), "DLL not loaded");

    EXPECT_EQ(dll.open("nosuch.dll", kDllNotDef), kDllAccessLoadFailed);
    EXPECT_STREQ(dll.getErrorText(), "Unable to load library");

    ASSERT_EQ(dll.open(kProbe, kDllNotDef), kDllAccessOk);
    EXPECT_EQ(dll.open(kProbe, kDllNotDef), kDllAccessLoadFailed);
    EXPECT_STREQ(dll.getErrorText(), "DLL already open");
    EXPECT_EQ(dll.getSymbol("NoSuchExport"), nullptr);
    EXPECT_STREQ(dll.getErrorText(), "Symbol not found");
    EXPECT_NE(dll.getSymbol("CreateObject"), nullptr);

    EXPECT_EQ(dll.close(), kDllAccessOk);
    EXPECT_FALSE(dll.isLoaded());
    EXPECT_STREQ(dll.getFileName(), "");
    EXPECT_EQ(dll.getSymbol("CreateObject"), nullptr);
    EXPECT_EQ(dll.getErrorCode(), kDllAccessSymbolFailed);
    EXPECT_STREQ(dll.getErrorText(), "DLL not loaded");
}

TEST_F(DllAccessTest, ADllWithoutTheFolderExportLoadsToo)
{
    GetDllPathTable()->SetPath(kDllCommon, testsupport::DistDir().c_str());
    DLLAccess dll;
    EXPECT_EQ(dll.open("vlrs3260.dll", kDllCommon), kDllAccessOk);
    EXPECT_EQ(dll.getErrorCode(), kDllAccessOk);
}

// The program is often started from a download folder: a DLL named without
// a folder must never come from the current directory.
TEST_F(DllAccessTest, NeverLoadsFromTheCurrentDirectory)
{
    const std::string downloads = testsupport::MakeScratchSubdir("downloads");
    ASSERT_TRUE(CopyFileA((GetProgramFolder() + kProbe).c_str(),
                          (downloads + "planted.dll").c_str(), FALSE));
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryA(downloads.c_str()));

    // The plain system call would take it, so the test shows the difference.
    HMODULE unsafe = LoadLibraryA("planted.dll");
    EXPECT_NE(unsafe, nullptr);
    if (unsafe)
        FreeLibrary(unsafe);

    DLLAccess dll;
    EXPECT_EQ(dll.open("planted.dll", kDllNotDef), kDllAccessLoadFailed);
    HMODULE plugin = nullptr;
    EXPECT_EQ(LoadPluginDll(&plugin, "planted.dll"), E_FAIL);
    EXPECT_EQ(LoadDllSafely("planted.dll"), nullptr);
    EXPECT_EQ(LoadDllSafely(".\\planted.dll"), nullptr);

    // The program's own folder and the system folder still serve bare names.
    EXPECT_EQ(dll.open(kProbe, kDllNotDef), kDllAccessOk);
    dll.close();
    HMODULE system = LoadDllSafely("version.dll");
    EXPECT_NE(system, nullptr);
    if (system)
        FreeLibrary(system);
    SetCurrentDirectoryA(previous);
}

TEST(PluginDllTest, CreatesTheObjectOfItsExport)
{
    HMODULE module = nullptr;
    ASSERT_EQ(LoadPluginDll(&module, (GetProgramFolder() + kProbe).c_str()), S_OK);
    auto count = reinterpret_cast<ObjectCount>(
        reinterpret_cast<void*>(GetProcAddress(module, "ProbeObjectCount")));
    ASSERT_NE(count, nullptr);
    IUnknown* object = PluginCreateObject(module);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(count(), 1);
    object->Release();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(FreePluginDll(module), S_OK);

    EXPECT_EQ(PluginCreateObject(nullptr), nullptr);
    EXPECT_EQ(FreePluginDll(nullptr), E_FAIL);
    HMODULE noFactory = nullptr;
    ASSERT_EQ(LoadPluginDll(&noFactory, (testsupport::DistDir() + "vlrs3260.dll").c_str()), S_OK);
    EXPECT_EQ(PluginCreateObject(noFactory), nullptr);
    FreePluginDll(noFactory);
}

} // namespace
