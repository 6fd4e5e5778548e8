/*
 * Checks the proxy settings: where they are stored, what happens when the machine's keys refuse a
 * write, and how the browser's proxy is taken over. The browser's values come through the update
 * engine, which has to be loaded before SetProxyFromBrowser can fetch them; without it the stored
 * host stays in use. The fixture releases the engine after each test, so one test's engine does
 * not serve the next.
 */
#include "app/App.h"
#include "common/ClassesRoot.h"
#include "tests/app/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds the host as the unnamed value of a key of its own. The path spells out Software\Classes
// because the tests open it under the machine's and the user's root, not through
// HKEY_CLASSES_ROOT.
constexpr char kMachineHostKey[] =
    "Software\\Classes\\Software\\Ostrane\\VellMediaSDK\\6.0\\Preferences\\HTTPProxyHost";
constexpr char kInternetSettings[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// RegQueryValueA reads a subkey's unnamed value; the size goes in as the bytes of the buffer,
// terminator included.
std::string DefaultText(HKEY root, const char* path)
{
    char text[256] = {};
    LONG size = sizeof text;
    if (RegQueryValueA(root, path, text, &size) != ERROR_SUCCESS)
        return "(none)";
    return text;
}

class AppProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::ClearPreferences();
        // Removes the machine-wide settings as well, so a host or port from an earlier run cannot
        // pass for a default.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\Classes\\Software\\Ostrane");
    }
    void TearDown() override
    {
        g_app->ReleaseUpdateEngine();
        apptest::ClearPreferences();
    }
};

TEST_F(AppProxyTest, KeepsTheSharedSettings)
{
    g_app->SetProxySupport(true);
    g_app->SetProxyHost("proxy.local");
    // Wider than a WORD on purpose: 70000 - 65536 = 4464 is what the getter returns.
    g_app->SetProxyPort(70000);
    bool on = false;
    g_app->GetProxySupport(&on);
    EXPECT_TRUE(on);
    char host[64] = {};
    g_app->GetProxyHost(host, sizeof host);
    EXPECT_STREQ(host, "proxy.local");
    WORD port = 0;
    g_app->GetProxyPort(&port);
    EXPECT_EQ(port, 4464) << "the low 16 bits of 70000";
    // Where the maker's other programs read them.
    EXPECT_EQ(DefaultText(HKEY_LOCAL_MACHINE, kMachineHostKey), "proxy.local");

    // Leaving the browser's proxy also resets the others: support goes off and the port reads 80
    // instead of the 4464 set above.
    g_app->SetProxyFromBrowser(false);
    g_app->GetProxySupport(&on);
    EXPECT_FALSE(on);
    g_app->GetProxyPort(&port);
    EXPECT_EQ(port, 80);
    EXPECT_FALSE(g_app->IsProxyFromBrowser());
}

TEST_F(AppProxyTest, AUserWhoMayNotWriteTheMachinesKeysKeepsHisOwn)
{
    RefuseClassesRootWrites(true);
    g_app->SetProxyHost("mine.local");
    RefuseClassesRootWrites(false);
    EXPECT_EQ(DefaultText(HKEY_CURRENT_USER, kMachineHostKey), "mine.local");
}

TEST_F(AppProxyTest, TheBrowsersProxyNeedsTheUpdateEngine)
{
    // No engine is loaded in this test, so the choice is remembered but the host falls back to the
    // stored one, and applying the settings fails.
    g_app->SetProxyHost("stored.local");
    g_app->SetProxyFromBrowser(true);
    ASSERT_TRUE(g_app->IsProxyFromBrowser());
    char host[64] = {};
    g_app->GetProxyHost(host, sizeof host);
    EXPECT_STREQ(host, "stored.local");
    EXPECT_EQ(g_app->ApplyProxySettings(), E_FAIL);
}

TEST_F(AppProxyTest, TakesTheBrowsersProxyFromTheUpdateEngine)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kInternetSettings, 0, nullptr, 0, KEY_SET_VALUE,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD enable = 1;
    RegSetValueExA(key, "ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enable),
                   sizeof enable);
    // The list names a proxy per protocol. The "http" entry has to be found by its name, since the
    // first entry, files:21, serves ftp.
    const char server[] = "ftp=files:21;http=webproxy.local:8080";
    RegSetValueExA(key, "ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(server),
                   sizeof server);

    ASSERT_TRUE(g_app->LoadUpdateEngine());
    g_app->SetProxyFromBrowser(true);
    char host[64] = {};
    g_app->GetProxyHost(host, sizeof host);
    EXPECT_STREQ(host, "webproxy.local");
    WORD port = 0;
    g_app->GetProxyPort(&port);
    EXPECT_EQ(port, 8080);
    bool on = false;
    g_app->GetProxySupport(&on);
    EXPECT_TRUE(on);
    EXPECT_EQ(g_app->ApplyProxySettings(), S_OK);

    // A browser that uses no proxy turns it off.
    const DWORD disable = 0;
    // The server text stays in place, so ProxyEnable alone has to decide.
    RegSetValueExA(key, "ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&disable),
                   sizeof disable);
    // Called again so that the changed browser settings are fetched; the result is stored as the
    // text "0".
    g_app->SetProxyFromBrowser(true);
    EXPECT_EQ(DefaultText(HKEY_CLASSES_ROOT,
                          "Software\\Ostrane\\VellMediaSDK\\6.0\\Preferences\\HTTPProxySupport"),
              "0");
    RegDeleteValueA(key, "ProxyEnable");
    RegDeleteValueA(key, "ProxyServer");
    RegCloseKey(key);
}

} // namespace
