// The client service through its DLL: what it writes into the user's
// classes, and that it writes nothing unless asked.
#include "common/Unknown.h"
#include "components/filetypescore/FileTypes.h"
#include "sdk/ClientService.h"
#include "sdk/UpdateEngine.h"
#include "tests/app/WindowDriver.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kFirstTypeBox = 110; // the dialog's check boxes, in the order of GetFileTypes()

class FakeManager final : public IUpdateManager
{
public:
    explicit FakeManager(std::string program) : m_program(std::move(program)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        *out = nullptr;
        if (!GuidEquals(iid, IID_IUnknown) && !GuidEquals(iid, IID_IUpdateManager))
            return E_NOINTERFACE;
        *out = static_cast<IUpdateManager*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_count); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--m_count); }
    HRESULT STDMETHODCALLTYPE StartAutomaticCheck(HWND owner, BOOL quiet) override
    {
        m_checks.emplace_back(owner, quiet != FALSE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetProgramPath(char* buffer, DWORD size) override
    {
        lstrcpynA(buffer, ("\"" + m_program + "\"").c_str(), static_cast<int>(size));
        return S_OK;
    }

    std::vector<std::pair<HWND, bool>> m_checks;
    LONG m_count = 0;

private:
    std::string m_program;
};

// Every value under the user's classes keys that the service may touch.
std::map<std::string, std::string> Snapshot()
{
    std::map<std::string, std::string> values;
    for (const char* key : {".mp3", ".wav", ".vq", ".vqj", ".xu", "AudioCD\\shell",
                            "Cantaro.MusicFile\\shell\\open\\command"}) {
        HKEY open = nullptr;
        const std::string path = std::string("Software\\Classes\\") + key;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &open) != ERROR_SUCCESS)
            continue;
        char text[512] = {};
        DWORD size = sizeof text - 1;
        if (RegQueryValueExA(open, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(text),
                             &size) == ERROR_SUCCESS)
            values[key] = text;
        else
            values[key] = "(no value)";
        RegCloseKey(open);
    }
    return values;
}

std::string UserClassValue(const std::string& key)
{
    const std::map<std::string, std::string> values = Snapshot();
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

void SetUserClassValue(const std::string& key, const char* value)
{
    HKEY open = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, ("Software\\Classes\\" + key).c_str(), 0, nullptr, 0,
                    KEY_SET_VALUE, nullptr, &open, nullptr);
    RegSetValueExA(open, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>(std::strlen(value) + 1));
    RegCloseKey(open);
}

class ClientServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* key :
             {".mp3", ".wav", ".vq", ".vqj", ".xu", "AudioCD", "Cantaro.MusicFile"})
            RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\Classes\\") + key).c_str());
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Ostrane\\Cantaro\\1.0\\FileTypes");
        m_program = testsupport::ScratchDir() + "Cantaro Folder\\Cantbox.exe";
        m_manager = std::make_unique<FakeManager>(m_program);

        m_module = LoadLibraryA((testsupport::DistDir() + kClientServiceDllName).c_str());
        ASSERT_NE(m_module, nullptr);
        m_create = reinterpret_cast<ZCreateInstanceFunction>(
            reinterpret_cast<void*>(GetProcAddress(m_module, kZCreateInstanceExport)));
        ASSERT_NE(m_create, nullptr);
        IUnknown* object = nullptr;
        ASSERT_EQ(m_create(CLSID_ClientService, &object), S_OK);
        IClientService* service = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_IClientService, reinterpret_cast<void**>(&service)),
                  S_OK);
        object->Release();
        m_service.reset(service);
        ASSERT_EQ(m_service->Attach(m_manager.get()), S_OK);
    }
    void TearDown() override
    {
        m_service.reset();
        EXPECT_EQ(m_manager->m_count, 0);
        FreeLibrary(m_module);
    }

    std::string m_program;
    std::unique_ptr<FakeManager> m_manager;
    HMODULE m_module = nullptr;
    ZCreateInstanceFunction m_create = nullptr;
    ComPtr<IClientService> m_service;
};

TEST_F(ClientServiceTest, MakesOnlyItsOwnClass)
{
    IUnknown* object = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(m_create(IID_IClientService, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ClientServiceTest, ChangesNothingUnlessAsked)
{
    SetUserClassValue(".mp3", "OtherPlayer.mp3");
    const auto before = Snapshot();
    EXPECT_TRUE(m_service->IsAvailable(kServiceReady));
    EXPECT_TRUE(m_service->IsAvailable(kServiceTypesOpen));
    EXPECT_FALSE(m_service->HoldsFileTypes());
    EXPECT_FALSE(m_service->HasChosenFileTypes());
    EXPECT_EQ(m_service->ReclaimFileTypes(), S_OK);
    EXPECT_EQ(m_service->Finish(TRUE), S_OK);
    EXPECT_EQ(m_service->DiscardChoice(), S_OK);
    auto initialize = reinterpret_cast<InitializeAudioCDHandlingFunction>(
        reinterpret_cast<void*>(GetProcAddress(m_module, kInitializeAudioCDHandlingExport)));
    auto defaultApp = reinterpret_cast<DefaultAudioCDAppFunction>(
        reinterpret_cast<void*>(GetProcAddress(m_module, kDefaultAudioCDAppExport)));
    ASSERT_NE(initialize, nullptr);
    ASSERT_NE(defaultApp, nullptr);
    EXPECT_EQ(initialize(1), 0);
    EXPECT_EQ(defaultApp(1), 0);
    EXPECT_EQ(defaultApp(0), 0);
    EXPECT_EQ(Snapshot(), before);
    // Finish starts the quiet automatic check, without a notice window.
    ASSERT_EQ(m_manager->m_checks.size(), 1u);
    EXPECT_EQ(m_manager->m_checks[0].first, nullptr);
    EXPECT_TRUE(m_manager->m_checks[0].second);
}

TEST_F(ClientServiceTest, ClaimsEveryTypeForTheUserAndGivesThemBack)
{
    SetUserClassValue(".mp3", "OtherPlayer.mp3");
    ASSERT_EQ(m_service->ClaimFileTypes(), S_OK);
    for (const char* ext : {".mp3", ".wav", ".vq", ".vqj", ".xu"})
        EXPECT_EQ(UserClassValue(ext), kMusicFileClass) << ext;
    EXPECT_EQ(UserClassValue("Cantaro.MusicFile\\shell\\open\\command"),
              "\"" + m_program + "\" \"%1\"");
    EXPECT_EQ(UserClassValue("AudioCD\\shell"), kAudioCdVerb);
    EXPECT_TRUE(m_service->HoldsFileTypes());
    EXPECT_FALSE(m_service->IsAvailable(kServiceTypesOpen));
    // Nothing was written for the machine.
    HKEY machine = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Classes\\Cantaro.MusicFile", 0, KEY_READ,
                            &machine),
              ERROR_SUCCESS);

    ASSERT_EQ(m_service->ReleaseFileTypes(), S_OK);
    EXPECT_EQ(UserClassValue(".mp3"), "OtherPlayer.mp3");
    EXPECT_EQ(UserClassValue(".wav"), "(no value)");
    EXPECT_EQ(UserClassValue("AudioCD\\shell"), "(no value)");
    EXPECT_EQ(UserClassValue("Cantaro.MusicFile\\shell\\open\\command"), "");
    EXPECT_FALSE(m_service->HoldsFileTypes());
}

TEST_F(ClientServiceTest, ReclaimTakesBackOnlyWhatTheUserGaveBefore)
{
    const FileType* mp3 = FindFileType(kFileTypeMp3);
    ASSERT_NE(mp3, nullptr);
    ASSERT_TRUE(ClaimFileType(*mp3, m_program));
    // Another player takes MP3 and Wave files.
    SetUserClassValue(".mp3", "OtherPlayer.mp3");
    SetUserClassValue(".wav", "OtherPlayer.wav");
    EXPECT_EQ(m_service->ReclaimFileTypes(), S_OK);
    EXPECT_EQ(UserClassValue(".mp3"), kMusicFileClass);
    EXPECT_EQ(UserClassValue(".wav"), "OtherPlayer.wav");
    // Giving MP3 back returns it to the player that had it before the reclaim.
    EXPECT_TRUE(ReleaseFileType(*mp3));
    EXPECT_EQ(UserClassValue(".mp3"), "OtherPlayer.mp3");
}

TEST_F(ClientServiceTest, TheDialogsChoiceWaitsUntilItIsCommitted)
{
    testsupport::WindowWatcher watcher(
        "Preferences - Advanced", IDOK, 30000, [](const testsupport::SeenWindow& seen) {
            // Tick "Wave Sound", the second type.
            SendMessageA(GetDlgItem(seen.window, kFirstTypeBox + 1), BM_SETCHECK, BST_CHECKED, 0);
        });
    EXPECT_EQ(m_service->ChooseFileTypes(nullptr, "Preferences - Advanced",
                                         "Place a checkmark beside a music file type.", FALSE),
              1u);
    ASSERT_TRUE(watcher.Wait());
    EXPECT_EQ(watcher.Seen().Text(kFirstTypeBox), kFileTypeMp3);
    EXPECT_EQ(watcher.Seen().Text(kFirstTypeBox + 3), kFileTypeCdAudio);
    EXPECT_TRUE(m_service->HasChosenFileTypes());
    EXPECT_EQ(UserClassValue(".wav"), "");

    EXPECT_EQ(m_service->CommitChoice(), S_OK);
    EXPECT_EQ(UserClassValue(".wav"), kMusicFileClass);
    EXPECT_EQ(UserClassValue(".mp3"), "");
    EXPECT_FALSE(m_service->ClaimRemainingFileTypes() == FALSE);
    EXPECT_EQ(UserClassValue(".mp3"), kMusicFileClass);
}

TEST_F(ClientServiceTest, ACancelledDialogChoosesNothing)
{
    testsupport::WindowWatcher watcher("Choose", IDCANCEL);
    EXPECT_EQ(m_service->ChooseFileTypes(nullptr, "Choose", "", TRUE), 0u);
    ASSERT_TRUE(watcher.Wait());
    EXPECT_FALSE(m_service->HasChosenFileTypes());
    EXPECT_EQ(m_service->CommitChoice(), S_FALSE);
    EXPECT_TRUE(Snapshot().empty());
}

TEST_F(ClientServiceTest, FinishAppliesAWaitingChoiceAndStartsTheCheck)
{
    HWND owner = reinterpret_cast<HWND>(0x1234);
    m_service->SetNoticeOwner(owner, "Cantaro");
    testsupport::WindowWatcher watcher(
        "Types", IDOK, 30000, [](const testsupport::SeenWindow& seen) {
            SendMessageA(GetDlgItem(seen.window, kFirstTypeBox), BM_SETCHECK, BST_CHECKED, 0);
        });
    EXPECT_EQ(m_service->ChooseFileTypes(nullptr, "Types", "", FALSE), 1u);
    ASSERT_TRUE(watcher.Wait());
    EXPECT_EQ(m_service->Finish(FALSE), S_OK);
    EXPECT_EQ(UserClassValue(".mp3"), kMusicFileClass);
    ASSERT_EQ(m_manager->m_checks.size(), 1u);
    EXPECT_EQ(m_manager->m_checks[0].first, owner);
    EXPECT_FALSE(m_manager->m_checks[0].second);
}

} // namespace
