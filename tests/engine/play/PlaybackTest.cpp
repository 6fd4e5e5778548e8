/*
 * Tests CPlaybackSDK and the engine's file items with a fake playback DLL, found through a folder
 * named in the environment. The fixture registers its own engine services, loads the DLL through
 * the SDK and fetches extra exports that show which URL was opened, the volume and the device
 * overrides. Playback events start on the player's own thread, so the engine tests pump messages
 * until the recorder has seen what they wait for. The engine is built after the services and the
 * DLL are in place and goes before the services are withdrawn.
 */
#include "engine/core/Engine.h"
#include "engine/core/EngineServices.h"
#include "engine/play/FilePlayItem.h"
#include "engine/play/PlaybackSDK.h"
#include "library/db/MusicDatabase.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/TestEnv.h"

#include <cstdlib>
#include <fstream>

namespace {

using enginetest::CEventRecorder;
using enginetest::Event;
using enginetest::PumpPending;
using enginetest::PumpUntil;

// Answers the engine's questions with whatever the test has put into the public fields, and
// records what was asked. The fixture owns it and registers it in SetUp.
class CServices final : public IEngineServices
{
public:
    bool LocateMissingFile(const char* path, char* newPath, size_t size) override
    {
        asked = path;
        // An empty path means the user picked nothing, and the base class gives the answer.
        if (located.empty())
            return IEngineServices::LocateMissingFile(path, newPath, size);
        std::snprintf(newPath, size, "%s", located.c_str());
        return true;
    }
    HRESULT AnswerSiteWindowRequest() override { return siteAnswer; }
    HRESULT RegisterFileSystemPlugin(IValueList* properties) override
    {
        ++registrations;
        // Counts as installed only if the list holds exactly one property and the test supplied a
        // function; that function then makes the fake know the scheme.
        if (properties && properties->GetCount() == 1 && installPlugin)
            installPlugin(TRUE);
        return installPlugin ? S_OK : E_FAIL;
    }
    CMusicDatabase* GetDatabase() override { return database; }

    std::string located;
    std::string asked;
    // The window test only checks that this very value comes back, so it differs from the usual
    // result codes.
    HRESULT siteAnswer = static_cast<HRESULT>(0x00001234);
    // Not owned. A test that sets it must set it back to null before its database goes away.
    CMusicDatabase* database = nullptr;
    int registrations = 0;
    // While this is null, registration fails with E_FAIL, though the attempt is still counted.
    void(WINAPI* installPlugin)(BOOL) = nullptr;
};

// The least a music database needs from its host: a folder. Every preference reads as the default
// the caller passes in, and writes are dropped.
class CLibraryHost final : public ILibraryHost
{
public:
    explicit CLibraryHost(std::string folder) : m_folder(std::move(folder)) {}
    CDynString GetDatabasePath() override { return m_folder.c_str(); }
    DWORD GetPrefDWORD(const char*, DWORD value) override { return value; }
    void SetPrefDWORD(const char*, DWORD) override {}
    void SetLegacyPrefString(const char*, const char*) override {}
    void ReportError(HRESULT) override {}
    bool AskRestoreDatabase() override { return false; }
    void ShowDebugMessage(const char*) override {}
    CDynString BuildTrackPath(const TrackNaming&, int) override { return ""; }
    void ShowInLibrary(int, bool) override {}

private:
    std::string m_folder;
};

class PlaybackTest : public enginetest::UiThreadTest
{
protected:
    void SetUp() override
    {
        UiThreadTest::SetUp();
        const char* fake = std::getenv("CANTARO_FAKE_PLAYBACK");
        ASSERT_NE(fake, nullptr);
        // Must come before Load, because it puts the fake's folder on the search path from which
        // the DLL is loaded.
        SetDllDirectoryA(fake);
        SetEngineServices(&services);
        ASSERT_EQ(playback.Load(), S_OK);
        // The exports are taken from the very module the SDK loaded, so they read the same globals
        // that playback writes.
        HMODULE module = playback.GetModule();
        getLastUrl = reinterpret_cast<LONG(WINAPI*)(char*, LONG)>(
            reinterpret_cast<void*>(GetProcAddress(module, "FakeGetLastUrl")));
        getOverrides = reinterpret_cast<LONG(WINAPI*)(LONG*)>(
            reinterpret_cast<void*>(GetProcAddress(module, "FakeGetOverrides")));
        getVolume = reinterpret_cast<DWORD(WINAPI*)()>(
            reinterpret_cast<void*>(GetProcAddress(module, "FakeGetVolume")));
        knowsScheme = reinterpret_cast<void(WINAPI*)(BOOL)>(
            reinterpret_cast<void*>(GetProcAddress(module, "FakeSetKnowsScheme")));
        ASSERT_TRUE(getLastUrl && getOverrides && getVolume && knowsScheme);
        // The flag lives in the DLL and may outlast one test, so a FALSE set by an earlier test is
        // undone here.
        knowsScheme(TRUE);
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = testsupport::MakeScratchSubdir(info->name());
    }

    void TearDown() override
    {
        // The engine holds a plain pointer to the services member, which is destroyed with the
        // fixture, so the pointer is withdrawn first.
        SetEngineServices(nullptr);
        UiThreadTest::TearDown();
    }

    // A file that the fake component plays for as many ms as it has bytes.
    std::string MakeFile(const std::string& name, size_t milliseconds)
    {
        const std::string path = folder + name;
        std::ofstream(path, std::ios::binary) << std::string(milliseconds, 'x');
        return path;
    }

    std::string LastUrl()
    {
        // Twice MAX_PATH leaves room for the scheme in front of a full path; the fake cuts off
        // anything longer.
        char url[MAX_PATH * 2] = {};
        getLastUrl(url, sizeof(url));
        return url;
    }

    CServices services;
    CPlaybackSDK playback;
    std::string folder;
    // Returns how many overrides were installed and writes how many were removed through the
    // pointer.
    LONG(WINAPI* getLastUrl)(char*, LONG) = nullptr;
    LONG(WINAPI* getOverrides)(LONG*) = nullptr;
    DWORD(WINAPI* getVolume)() = nullptr;
    void(WINAPI* knowsScheme)(BOOL) = nullptr;
};

TEST_F(PlaybackTest, AFileIsOpenedAsZfileFollowedByThePathAsItStands)
{
    char path[MAX_PATH] = {};
    // A writable buffer with its size, not a constant string: PlayFile may put another path into
    // it when the user locates a missing file.
    std::snprintf(path, sizeof(path), "%s", MakeFile("Song #1 (live).mp3", 200).c_str());
    ASSERT_EQ(playback.PlayFile(path, sizeof(path), 0, 0), S_OK);
    // The space, the # and the brackets must arrive unescaped, since the fake uses the rest of the
    // URL directly as a file name.
    EXPECT_EQ(LastUrl(), std::string("zfile://") + path);
    EXPECT_EQ(playback.Stop(), S_OK);
}

TEST_F(PlaybackTest, AMissingFileSystemPluginIsInstalledBeforeTheFileIsOpened)
{
    char path[MAX_PATH] = {};
    std::snprintf(path, sizeof(path), "%s", MakeFile("plugin.mp3", 200).c_str());
    knowsScheme(FALSE);
    // The scheme is unknown and there is no installer yet, so registration is tried once and its
    // E_FAIL becomes the result.
    EXPECT_EQ(playback.PlayFile(path, sizeof(path), 0, 0), E_FAIL);
    EXPECT_EQ(services.registrations, 1);
    // Installing now simply switches the scheme on. The second play registers again, which makes
    // two attempts, and then opens the file.
    services.installPlugin = knowsScheme;
    ASSERT_EQ(playback.PlayFile(path, sizeof(path), 0, 0), S_OK);
    EXPECT_EQ(services.registrations, 2);
    EXPECT_EQ(LastUrl(), std::string("zfile://") + path);
    playback.Stop();
}

TEST_F(PlaybackTest, AMissingFileIsLocatedByTheUserOrFails)
{
    char path[MAX_PATH] = {};
    std::snprintf(path, sizeof(path), "%sgone.mp3", folder.c_str());
    EXPECT_EQ(playback.PlayFile(path, sizeof(path), 0, 0), kPlayErrFileNotFound);
    EXPECT_EQ(services.asked, path);

    services.located = MakeFile("found.mp3", 200);
    ASSERT_EQ(playback.PlayFile(path, sizeof(path), 0, 0), S_OK);
    // The located path has replaced the missing one in the caller's buffer, and the URL is built
    // from it.
    EXPECT_STREQ(path, services.located.c_str());
    EXPECT_EQ(LastUrl(), "zfile://" + services.located);
    playback.Stop();
}

TEST_F(PlaybackTest, MediaInformationComesSilentlyOnAPlayerOfItsOwn)
{
    const PlayerHandle current = playback.GetCurrentPlayer();
    // 777 bytes stand for 777 ms. The fake leaves fileSize at zero, so the 777 expected there has
    // to be filled in on the SDK's side.
    const std::string path = MakeFile("Info.mp3", 777);
    MediaInfo info{};
    HRESULT error = S_OK;
    ASSERT_EQ(playback.ReadMediaInfo(&info, path.c_str(), &error), S_OK);
    EXPECT_STREQ(info.title, "Info.mp3");
    EXPECT_EQ(info.lengthMs, 777);
    EXPECT_EQ(info.fileSize, 777);
    EXPECT_EQ(playback.GetCurrentPlayer(), current);
    // The silent device was installed for the read and taken away after it.
    LONG removed = 0;
    // The counters run for as long as the DLL is loaded and may include earlier reads, so the test
    // compares the two totals instead of expecting exactly one.
    const LONG installed = getOverrides(&removed);
    EXPECT_GE(installed, 1);
    EXPECT_EQ(installed, removed);
}

TEST_F(PlaybackTest, AFileThePlayerCannotPlayGivesItsErrorCode)
{
    // The first name fails while opening, the second only through an error event after playback
    // began. Both ways must end in the same error code and leave the current player alone.
    for (const char* name : {"damaged.mp3", "fails.mp3"}) {
        const PlayerHandle current = playback.GetCurrentPlayer();
        MediaInfo info{};
        HRESULT error = S_OK;
        EXPECT_EQ(playback.ReadMediaInfo(&info, MakeFile(name, 100).c_str(), &error), E_FAIL)
            << name;
        EXPECT_EQ(error, kPlayErrDamaged) << name;
        EXPECT_EQ(playback.GetCurrentPlayer(), current);
    }
    MediaInfo info{};
    HRESULT error = S_OK;
    EXPECT_EQ(playback.ReadMediaInfo(&info, (folder + "none.mp3").c_str(), &error), E_FAIL);
    EXPECT_EQ(error, kPlayErrFileNotFound);
}

// Adds an engine with a recording observer to the loaded component. Teardown runs in reverse: the
// observer is removed, the engine destroyed, and only then does the base fixture withdraw the
// services.
class FileItemTest : public PlaybackTest
{
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        engine = std::make_unique<CEngine>();
        engine->AddObserver(&observer);
    }
    void TearDown() override
    {
        engine->RemoveObserver(&observer);
        engine.reset();
        PlaybackTest::TearDown();
    }

    std::unique_ptr<CEngine> engine;
    CEventRecorder observer;
};

TEST_F(FileItemTest, AFilePlayedToItsEndMovesOnAndTheLastOneStopsTheQueue)
{
    // Only the address matters: it is handed in as the items' owner and compared again below.
    static const int page = 0;
    ASSERT_EQ(engine->AddFileItem(MakeFile("one.mp3", 400).c_str(), -1, &page, -1), S_OK);
    ASSERT_EQ(engine->AddFileItem(MakeFile("two.mp3", 300).c_str(), -1, &page, -1), S_OK);
    ASSERT_EQ(engine->Play(false, 0), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return observer.Count(EV_PLAY_NEXT_ITEM) == 1; }));
    Event next{};
    observer.Last(EV_PLAY_NEXT_ITEM, &next);
    // The event carries the index of the item to come, here the second one. The engine only
    // announces it; the test has to start it.
    EXPECT_EQ(next.lParam, 1);
    Event started{};
    ASSERT_TRUE(observer.Last(EV_ITEM_STARTED, &started));
    PlayItemInfo info;
    ASSERT_TRUE(engine->GetPlayItemInfo(static_cast<ItemKey>(started.wParam), &info));
    EXPECT_EQ(info.owner, &page);
    EXPECT_EQ(info.index, 0);

    // The page starts the next item.
    ASSERT_EQ(engine->SelectPlayItem(1, true), S_OK);
    ASSERT_TRUE(PumpUntil([&] { return observer.Count(EV_PLAY_STOPPED) == 1; }));
    Event stopped{};
    observer.Last(EV_PLAY_STOPPED, &stopped);
    EXPECT_EQ(stopped.wParam, 0u);
    EXPECT_FALSE(engine->IsPlaying());
    // The fake sends 0, 100, 200, 300 and 400 for the first file and 0 to 300 for the second, nine
    // in all. The test asks only for more than three.
    EXPECT_GT(observer.Count(EV_ITEM_POSITION), 3u);
}

TEST_F(FileItemTest, AnItemWithoutAPathPlaysTheFileOfItsLibraryTrack)
{
    const std::string dbFolder = testsupport::MakeScratchSubdir("TrackFileLibrary");
    CLibraryHost host(dbFolder);
    CMusicDatabase database;
    database.SetHost(&host);
    ASSERT_TRUE(database.Open());
    services.database = &database;
    const int id = database.AddTrack();
    const std::string file = MakeFile("library.mp3", 200);
    ASSERT_TRUE(database.SetTrackField(TRACKS_FILE, id, file.c_str()));
    // The path is empty, so the track id is the only way to the file.
    ASSERT_EQ(engine->AddFileItem("", id, nullptr, -1), S_OK);
    ASSERT_EQ(engine->Play(false, 0), S_OK);
    EXPECT_EQ(LastUrl(), "zfile://" + file);
    engine->StopPlayback();
    // Playback and the queued items go first, then the service's pointer, and the database closes
    // last, so nothing in the engine still refers to a closed database.
    engine->ClearAll();
    services.database = nullptr;
    database.Close();
}

TEST_F(FileItemTest, FollowingARecordingPlaysTheFileTheEncoderWrites)
{
    // 50000 bytes are 500 steps of at least 5 ms each, so the file is still playing when the URL
    // is checked.
    const std::string growing = MakeFile("enc0000BEEF~.mp3", 50000);
    engine->Broadcast(EV_RECORD_FILE, 0, engine->AddEventText(growing.c_str()));
    // This file does not exist. Seeing the growing file's URL therefore proves that the queue
    // followed the recording and not the item's own path.
    ASSERT_EQ(engine->AddFileItem((folder + "Not Yet.mp3").c_str(), -1, nullptr, -1), S_OK);
    engine->GetPlayQueue().SetRecordingFollow(true);
    ASSERT_EQ(engine->Play(false, 0), S_OK);
    EXPECT_EQ(LastUrl(), "zfile://" + growing);
    engine->StopPlayback();
}

TEST_F(FileItemTest, ClosingThePlayersWindowStopsTheItem)
{
    // An endless file sends no end event, so the item can stop only because the window was closed.
    ASSERT_EQ(engine->AddFileItem(MakeFile("endless.mp3", 100).c_str(), -1, nullptr, -1), S_OK);
    ASSERT_EQ(engine->Play(false, 0), S_OK);
    const ItemKey key = engine->GetPlayQueue().GetItemKey(0);
    HWND window = CreateWindowExA(0, "STATIC", "player", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    // Called directly, as the component would do it, with the item's key as the context pointer.
    CFilePlayItem::OnPlaybackEvent(kPlayEventPlayerWindow, reinterpret_cast<ULONG_PTR>(window), 0,
                                   reinterpret_cast<void*>(key));
    // Handles whatever the window event has queued for this thread. SendMessageA below does not
    // wait for queued messages, so without this the close could come first.
    PumpPending();
    SendMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return !engine->IsPlaying(); }));
    DestroyWindow(window);
    // The site-window request is answered at once, not queued.
    EXPECT_EQ(CFilePlayItem::OnPlaybackEvent(kPlayEventSiteWindowRequest, 0, 0,
                                             reinterpret_cast<void*>(key)),
              services.siteAnswer);
}

TEST_F(FileItemTest, AMixerWithoutAWorkingWaveVolumeStillPlaysAndStillMutes)
{
    // No mixer is open: the mixer keeps the wave volume itself.
    GetMixer().Close();
    ASSERT_EQ(engine->AddFileItem(MakeFile("endless.mp3", 100).c_str(), -1, nullptr, -1), S_OK);
    ASSERT_EQ(engine->Play(false, 0), S_OK);
    EXPECT_EQ(getVolume(), 100u);
    GetMixer().SetRecordMute(true);
    // The fake's volume falls to 0, so the mute went through the player and not through a mixer
    // control.
    EXPECT_EQ(getVolume(), 0u);
    // A second mute must not save the 0 as the volume to return to; afterwards 100 is expected
    // again.
    GetMixer().SetRecordMute(true);
    GetMixer().SetRecordMute(false);
    EXPECT_EQ(getVolume(), 100u);
    engine->StopPlayback();
}

} // namespace
