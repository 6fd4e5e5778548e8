/*
 * Builds the process-wide g_app once for all tests and takes it down at the end, through a global
 * googletest environment. The toolkit and the string resources are set up before the application
 * is created, and the toolkit is shut down last. The other functions let a test replace the
 * services file, drop stored preferences and attach a player to g_app for one scope.
 */
#include "tests/app/AppTestEnvironment.h"

#include "app/ServiceAddresses.h"
#include "common/DllPathTable.h"
#include "common/ResourceManager.h"
#include "common/ResourceStrings.h"
#include "kits/toolkit/VLGui.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <fstream>

namespace apptest {
namespace {

class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const HINSTANCE self = GetModuleHandleA(nullptr);
        VLGuiInitialize(self);
        GetDllPathTable()->SetPath(kDllCommon, testsupport::DistDir().c_str());
        InitResourceManager();
        RegisterResourceModule(self, kProgramModuleTag);
        SetResourceModuleTag(kProgramModuleTag);
        SetServicesFile(ServicesFile());
        WriteServices("");
        g_app = new CApp();
        g_app->InitFolder(self);
        g_app->SetAppFolder(testsupport::DistDir().c_str());
    }
    void TearDown() override
    {
        delete g_app;
        g_app = nullptr;
        VLGuiTerminate();
    }
};

// Runs during static initialisation; googletest takes ownership and deletes the object.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

} // namespace

std::string ServicesFile()
{
    return testsupport::ScratchDir() + "services.ini";
}

void WriteServices(const std::string& section)
{
    // Opening truncates the file, so each call replaces the earlier contents; an empty section
    // leaves just the header.
    std::ofstream ini(ServicesFile());
    ini << "[services]\n" << section << "\n";
}

void ClearPreferences()
{
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "Software\\Ostrane");
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrane");
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\Software\\Ostrane");
}

} // namespace apptest

#include "tests/app/FakePlayer.h"

namespace apptest {

PlayerScope::PlayerScope(FakePlayer& player)
{
    g_app->SetPlayerObject(static_cast<IHyperlinkNavigator*>(&player));
}

PlayerScope::~PlayerScope()
{
    g_app->SetPlayerObject(nullptr);
}

} // namespace apptest
