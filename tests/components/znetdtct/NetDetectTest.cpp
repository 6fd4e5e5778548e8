/*
 * Checks that IsConnected of znetdtct.dll follows the state line of a components.ini beside the
 * DLL. The fixture loads a copy of the DLL from a scratch folder and keeps one INetDetect for the
 * whole test, while WriteState replaces the file between calls. An answer that changes with the
 * file therefore shows that the settings are read again at each call. Where the file gives no
 * usable state, the expected value is what WinINet reports for the machine.
 */
#include "sdk/NetDetect.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <wininet.h>

namespace {

class NetDetectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::MakeScratchSubdir("netdetect");
        const std::string dll = m_folder + "znetdtct.dll";
        ASSERT_TRUE(
            CopyFileA((testsupport::DistDir() + "znetdtct.dll").c_str(), dll.c_str(), FALSE));
        m_module = LoadLibraryA(dll.c_str());
        ASSERT_NE(nullptr, m_module);
        using Create = int(__cdecl*)(IUnknown**);
        auto create = reinterpret_cast<Create>(
            reinterpret_cast<void*>(GetProcAddress(m_module, "CreateObject")));
        ASSERT_NE(nullptr, create);
        IUnknown* object = nullptr;
        ASSERT_EQ(0, create(&object));
        ASSERT_EQ(S_OK,
                  object->QueryInterface(IID_INetDetect, reinterpret_cast<void**>(&m_detect)));
        // m_detect holds a reference of its own from here on.
        object->Release();
    }
    void TearDown() override
    {
        if (m_detect)
            m_detect->Release();
        if (m_module)
            FreeLibrary(m_module);
    }
    void WriteState(const std::string& line)
    {
        std::ofstream(m_folder + "components.ini") << "[network]\n" << line << "\n";
    }
    // What the system itself says, which "auto" follows.
    static LONG SystemAnswer()
    {
        DWORD how = 0;
        // A nonzero return is not enough: the offline flag can be set as well, and then the answer
        // is offline.
        return InternetGetConnectedState(&how, 0) && !(how & INTERNET_CONNECTION_OFFLINE)
                   ? kNetConnected
                   : kNetOffline;
    }

    std::string m_folder;
    HMODULE m_module = nullptr;
    INetDetect* m_detect = nullptr;
};

} // namespace

TEST_F(NetDetectTest, FollowsTheNetworkStateOfComponentsIniAtEveryCall)
{
    struct Case
    {
        const char* line;
        LONG expected;
    };
    // A semicolon starts a comment only after a blank. In "offline;no blank..." it belongs to the
    // value, which is then no known state and falls back to the system's answer, just like
    // "sometimes".
    const Case cases[] = {
        {"state=online             ; auto, online or offline", kNetConnected},
        {"state=offline", kNetOffline},
        {"state = ONLINE", kNetConnected},
        {"state=offline;no blank before this is part of the value", SystemAnswer()},
        {"state=auto", SystemAnswer()},
        {"state=sometimes", SystemAnswer()},
        {"; no state at all", SystemAnswer()},
    };
    for (const Case& c : cases) {
        WriteState(c.line);
        EXPECT_EQ(c.expected, m_detect->IsConnected(kNetScopeInternet, 0)) << c.line;
    }
    // A missing file counts like one without a state.
    DeleteFileA((m_folder + "components.ini").c_str());
    EXPECT_EQ(SystemAnswer(), m_detect->IsConnected(kNetScopeInternet, 0));
}

TEST_F(NetDetectTest, OnlyTheInternetScopeIsKnown)
{
    // With the state forced to online, an offline answer can come only from the unknown scope.
    WriteState("state=online");
    EXPECT_EQ(kNetOffline, m_detect->IsConnected(kNetScopeInternet + 1, 0));
    EXPECT_EQ(kNetOffline, m_detect->IsConnected(0, 0));
}
