// The update engine and the client service as the application object hooks
// them up, and the program without them.
#include "app/App.h"
#include "app/PrefKeys.h"
#include "app/UpdateSite.h"
#include "sdk/ClientService.h"
#include "sdk/UpdateEngine.h"
#include "tests/app/AppTestEnvironment.h"
#include "tests/app/LoopbackServer.h"
#include "tests/app/WindowDriver.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using testsupport::HttpReply;
using testsupport::LoopbackServer;
using testsupport::WindowWatcher;

class UpdateHookupTest : public ::testing::Test
{
protected:
    void SetUp() override { apptest::ClearPreferences(); }
    void TearDown() override
    {
        g_app->ReleaseUpdateEngine();
        g_app->UnloadClientService();
        apptest::ClearPreferences();
    }
};

TEST_F(UpdateHookupTest, TheProgramWorksWithoutEitherComponent)
{
    CApp app;
    app.SetAppFolder(testsupport::MakeScratchSubdir("bare").c_str());
    EXPECT_FALSE(app.LoadUpdateEngine());
    EXPECT_FALSE(app.HasUpdateEngine());
    EXPECT_FALSE(app.LoadClientService());
    IClientService* service = nullptr;
    EXPECT_FALSE(app.GetUpdateService(&service));
    app.CheckForUpdate(false);
    app.TriggerUpdateEngine();
    EXPECT_EQ(app.GetDownloadManager(), nullptr);
    EXPECT_EQ(app.SetDownloadDir("C:\\Downloads\\"), 0);
    EXPECT_EQ(app.ApplyProxySettings(), S_OK);

    WindowWatcher watcher("Missing Component", IDOK);
    EXPECT_FALSE(app.DownloadMissingComponent(nullptr));
    ASSERT_TRUE(watcher.Wait());
}

TEST_F(UpdateHookupTest, LoadsTheEngineFromTheUpdateFolderOnce)
{
    ASSERT_TRUE(g_app->LoadUpdateEngine());
    EXPECT_FALSE(g_app->LoadUpdateEngine()) << "already loaded";
    ASSERT_TRUE(g_app->LoadClientService());
    IClientService* service = nullptr;
    ASSERT_TRUE(g_app->GetUpdateService(&service));
    EXPECT_TRUE(service->IsAvailable(kServiceReady));
    service->Release();
    g_app->ReleaseUpdateEngine();
    EXPECT_FALSE(g_app->HasUpdateEngine());
    EXPECT_FALSE(g_app->GetUpdateService(&service));
}

TEST_F(UpdateHookupTest, TheStartUpCheckAsksTheUpdateServiceQuietly)
{
    const std::string folder = testsupport::MakeScratchSubdir("installed");
    LoopbackServer server([](const std::string&) { return HttpReply::Ok("version=1.0.0.240\n"); });
    std::ofstream(folder + "components.ini") << "[services]\nupdate=" << server.Url("/v") << "\n";
    CApp::SetPrefString(kPrefAppPath, (folder + "Cantbox.exe").c_str());
    ASSERT_TRUE(g_app->LoadUpdateEngine());
    ASSERT_TRUE(g_app->LoadClientService());
    g_app->CheckForUpdate(false);
    EXPECT_TRUE(server.WaitForRequests(1, 20000));
    EXPECT_EQ(testsupport::FindOwnWindow("Cantaro Upgrade"), nullptr);
}

TEST_F(UpdateHookupTest, TheRepairOfAMissingComponentIsDeclinedWithAReason)
{
    ASSERT_TRUE(g_app->LoadUpdateEngine());
    ResetComponentRepairEnded();
    WindowWatcher question("Missing Component", IDOK);
    WindowWatcher declined("Cantaro Upgrade", IDOK, 60000);
    EXPECT_FALSE(g_app->DownloadMissingComponent(nullptr));
    ASSERT_TRUE(question.Wait());
    EXPECT_NE(question.Seen().AllText().find("is missing"), std::string::npos);
    ASSERT_TRUE(declined.Wait());
    EXPECT_NE(declined.Seen().AllText().find("cannot repair it"), std::string::npos);
    EXPECT_TRUE(IsComponentRepairEnded());

    // Cancel asks nothing of the engine.
    ResetComponentRepairEnded();
    WindowWatcher cancel("Missing Component", IDCANCEL);
    EXPECT_FALSE(g_app->DownloadMissingComponent(nullptr));
    ASSERT_TRUE(cancel.Wait());
    EXPECT_FALSE(IsComponentRepairEnded());
}

TEST_F(UpdateHookupTest, TheSiteDescribesTheProgram)
{
    ASSERT_TRUE(g_app->LoadUpdateEngine());
    ComPtr<CUpdateSite> site(g_app->GetUpdateSite());
    ASSERT_NE(site, nullptr);
    IUpdateProduct* product = site.get();
    EXPECT_EQ(product->GetBuild(), 240u);
    char name[8] = {};
    EXPECT_EQ(product->GetProductName(name, 8), S_OK);
    EXPECT_STREQ(name, "Cantaro");
    EXPECT_EQ(product->GetProductName(name, 7), OLE_E_INVALIDRECT);
    EXPECT_EQ(product->GetProgramPath(name, sizeof name), E_FAIL);

    CApp::SetPrefString(kPrefClientId, "scrambled");
    IUpdateSiteProperties* properties = nullptr;
    ASSERT_EQ(
        g_app->QueryInterface(IID_IUpdateSiteProperties, reinterpret_cast<void**>(&properties)),
        S_OK);
    IBuffer* value = nullptr;
    ASSERT_EQ(properties->GetProperty("kelsan", &value), S_OK);
    EXPECT_STREQ(reinterpret_cast<const char*>(value->GetBuffer()), "scrambled");
    value->Release();
    EXPECT_EQ(properties->GetProperty("Other", &value), E_NOTIMPL);
    properties->Release();

    // An id nobody knows ends a wait for a repair.
    ResetComponentRepairEnded();
    IUnknown* unknown = nullptr;
    const GUID nobody = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    EXPECT_EQ(site->QueryInterface(nobody, reinterpret_cast<void**>(&unknown)), E_NOINTERFACE);
    EXPECT_TRUE(IsComponentRepairEnded());
}

} // namespace
