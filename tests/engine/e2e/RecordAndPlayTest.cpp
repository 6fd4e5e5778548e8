// The engine from end to end, as the CD and Library pages drive it: a disc
// whose names come from a CDDB server is recorded into the library, track
// by track, and the recordings are played back; a disc recorded before its
// names were known is renamed, tracks and files, when the names arrive.
#include "engine/cdinfo/CDInfoClient.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "tests/engine/DiscEnvironment.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/e2e/E2eEnvironment.h"

#include <memory>

namespace {

using disctest::Host;
using disctest::Services;
using enginetest::CEventRecorder;
using enginetest::Event;
using enginetest::PumpPending;
using enginetest::PumpUntil;

using e2etest::kLateDrive;
using e2etest::kNamedDrive;
using e2etest::kTrackNames;
using e2etest::kTracks;
constexpr DWORD kRecordWaitMs = 120000;

class RecordAndPlayTest : public enginetest::UiThreadTest
{
protected:
    static void SetUpTestSuite() { e2etest::Prepare(); }

    void SetUp() override
    {
        UiThreadTest::SetUp();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        music = testsupport::MakeScratchSubdir(std::string(info->name()) + "Music");
        host =
            std::make_unique<disctest::CLibraryHost>(testsupport::MakeScratchSubdir(info->name()));
        database.SetHost(host.get());
        ASSERT_TRUE(database.Open());
        client = CCDInfoClient::Create();
        ASSERT_NE(client, nullptr);
        Services().database = &database;
        Services().client = client;
        Host().SetPrefString("DestAudioPath", music);
        Host().SetPrefString("DefEADll", "zeamp3.dll");
        Host().SetPrefDWORD("FirstTime", 0);
        engine = std::make_unique<CEngine>();
        engine->AddObserver(&observer);
    }

    void TearDown() override
    {
        engine->RemoveObserver(&observer);
        engine.reset();
        {
            // A look-up still running ends before the library goes.
            std::lock_guard<std::recursive_mutex> hold(CDiscInfo::GetLookupLock());
        }
        Services().client = nullptr;
        Services().database = nullptr;
        client->Release();
        database.Close();
        UiThreadTest::TearDown();
    }

    std::string Toc()
    {
        char toc[kTocTextLength] = {};
        CCDAudio().GetTOCString(toc, sizeof(toc));
        return toc;
    }

    // As the CD page records: a job per track to a unique path, and each
    // finished recording into the library when its result arrives.
    std::vector<int> RecordDisc(LONG drive)
    {
        CDiscInfo disc;
        const std::string toc = Toc();
        engine->ClearAll();
        for (LONG i = 0; i < kTracks; ++i) {
            char path[MAX_PATH] = {};
            EXPECT_EQ(disc.MakeUniqueTargetPath(toc.c_str(), i, path, MAX_PATH, true), S_OK);
            EXPECT_EQ(engine->AddRecordJob(drive, i, -1, path), S_OK);
        }
        observer.Clear();
        EXPECT_EQ(engine->StartRecording(), S_OK);
        std::vector<int> tracks;
        size_t handled = 0;
        const bool finished = PumpUntil(
            [&] {
                const std::vector<Event> events = observer.Events();
                for (; handled < events.size(); ++handled) {
                    const Event& event = events[handled];
                    if (event.code != EV_JOB_RESULT)
                        continue;
                    EXPECT_EQ(event.wParam & 0xFFFF, 0u) << "track " << (event.wParam >> 16);
                    const std::string path =
                        engine->GetEventText(static_cast<UINT_PTR>(event.lParam));
                    tracks.push_back(disc.AddRecordingToLibrary(
                        static_cast<LONG>(event.wParam >> 16), path.c_str()));
                }
                return observer.Count(EV_RECORD_FINISHED) == 1 && handled == events.size();
            },
            kRecordWaitMs);
        EXPECT_TRUE(finished);
        EXPECT_FALSE(engine->IsRecording());
        return tracks;
    }

    std::string Field(int track, int field)
    {
        char text[MAX_PATH] = {};
        database.GetTrackField(field, track, text, sizeof(text));
        return text;
    }

    std::string music;
    std::unique_ptr<disctest::CLibraryHost> host;
    CMusicDatabase database;
    CCDInfoClient* client = nullptr;
    std::unique_ptr<CEngine> engine;
    CEventRecorder observer;
};

TEST_F(RecordAndPlayTest, ADiscNamedByTheServerIsRecordedIntoTheLibraryAndPlayedBack)
{
    disctest::UseDrive(kNamedDrive);
    // The unknown disc is added and looked up in the background.
    CDiscInfo disc;
    CDiscSummary summary{};
    ASSERT_EQ(disc.GetDiscSummary(nullptr, &summary), S_OK);
    ASSERT_TRUE(PumpUntil([] { return !CDiscInfo::IsLookupRunning(); }, 30000));
    ASSERT_EQ(disc.GetDiscSummary(nullptr, &summary), S_OK);
    EXPECT_STREQ(summary.title, "Harbour Songs");
    EXPECT_STREQ(summary.artist, "The Pier");
    EXPECT_STREQ(summary.genre, "Folk");
    EXPECT_EQ(summary.pending, 0);

    const std::vector<int> tracks = RecordDisc(kNamedDrive);
    ASSERT_EQ(tracks.size(), static_cast<size_t>(kTracks));
    for (int i = 0; i < kTracks; ++i) {
        const int id = tracks[i];
        ASSERT_GT(id, 0);
        EXPECT_EQ(Field(id, TRACKS_TITLE), kTrackNames[i]);
        EXPECT_EQ(Field(id, TRACKS_ARTIST), "The Pier");
        EXPECT_EQ(Field(id, TRACKS_ALBUMTITLE), "Harbour Songs");
        const std::string file = Field(id, TRACKS_FILE);
        // "CON" is no file name Windows takes as it stands.
        const std::string name =
            i == 2 ? "The Pier - CON.mp3" : std::string("The Pier - ") + kTrackNames[i] + ".mp3";
        EXPECT_EQ(file, music + name);
        EXPECT_TRUE(disctest::FileExistsAndIsFilled(file)) << file;
    }

    // Played back as the Library page does: items that take the file of
    // their library track, each next one started by the page.
    engine->ClearAll();
    static const int page = 0;
    for (int id : tracks)
        ASSERT_EQ(engine->AddFileItem("", id, &page, -1), S_OK);
    observer.Clear();
    ASSERT_EQ(engine->Play(false, 0), S_OK);
    size_t handled = 0;
    int started = 0;
    const bool stopped = PumpUntil(
        [&] {
            const std::vector<Event> events = observer.Events();
            for (; handled < events.size(); ++handled) {
                if (events[handled].code == EV_PLAY_NEXT_ITEM)
                    engine->SelectPlayItem(static_cast<LONG>(events[handled].lParam), true);
                if (events[handled].code == EV_ITEM_STARTED)
                    ++started;
            }
            return observer.Count(EV_PLAY_STOPPED) == 1;
        },
        60000);
    ASSERT_TRUE(stopped);
    Event end{};
    observer.Last(EV_PLAY_STOPPED, &end);
    EXPECT_EQ(end.wParam, 0u) << "every track is played to its end";
    EXPECT_EQ(started, kTracks);
    EXPECT_EQ(observer.Count(EV_PLAY_NEXT_ITEM), static_cast<size_t>(kTracks - 1));
    EXPECT_EQ(observer.Count(EV_PLAYBACK_ERROR), 0u);
    // Each played track is stamped as played.
    EXPECT_FALSE(Field(tracks[0], TRACKS_LASTPLAYED).empty());
}

TEST_F(RecordAndPlayTest, ALateLookUpRenamesTheTracksAndTheirFiles)
{
    disctest::UseDrive(kLateDrive);
    // Not the first start, but look-ups are off: the disc stays unnamed.
    Host().SetPrefDWORD("GetCDInfo", 0);
    const std::vector<int> tracks = RecordDisc(kLateDrive);
    Host().SetPrefDWORD("GetCDInfo", 1);
    ASSERT_EQ(tracks.size(), static_cast<size_t>(kTracks));
    EXPECT_EQ(Field(tracks[1], TRACKS_TITLE), "Track 2");
    const std::string before = Field(tracks[1], TRACKS_FILE);
    EXPECT_NE(before.find("Track 2"), std::string::npos) << before;
    ASSERT_TRUE(disctest::FileExistsAndIsFilled(before));

    // The user asks for the names; the library carries them to the tracks.
    ASSERT_TRUE(CDiscInfo::StartLookupThread(true, false));
    ASSERT_TRUE(PumpUntil([] { return !CDiscInfo::IsLookupRunning(); }, 30000));
    database.ResolvePendingCDInfo();
    EXPECT_EQ(Field(tracks[1], TRACKS_TITLE), "Gulls");
    EXPECT_EQ(Field(tracks[1], TRACKS_ARTIST), "The Pier");
    const std::string after = Field(tracks[1], TRACKS_FILE);
    EXPECT_EQ(after, music + "The Pier - Gulls.mp3");
    EXPECT_TRUE(disctest::FileExistsAndIsFilled(after));
    EXPECT_FALSE(disctest::FileExistsAndIsFilled(before));
    EXPECT_EQ(Field(tracks[1], TRACKS_CDDBPNDG), "0");
}

TEST_F(RecordAndPlayTest, ALookUpThatCannotReachTheServerLeavesTheDiscPending)
{
    disctest::UseDrive(kLateDrive);
    e2etest::g_serverFails = true;
    CDiscInfo disc;
    CDiscSummary summary{};
    ASSERT_EQ(disc.GetDiscSummary(nullptr, &summary), S_OK);
    ASSERT_TRUE(PumpUntil([] { return !CDiscInfo::IsLookupRunning(); }, 30000));
    e2etest::g_serverFails = false;
    ASSERT_EQ(disc.GetDiscSummary(nullptr, &summary), S_OK);
    EXPECT_EQ(summary.pending, 1) << "the names are still to come";
    int pending = -1;
    EXPECT_TRUE(database.FindPendingCD(&pending));

    // A later look-up, asked for by the user, finds them.
    ASSERT_TRUE(CDiscInfo::StartLookupThread(true, false));
    ASSERT_TRUE(PumpUntil([] { return !CDiscInfo::IsLookupRunning(); }, 30000));
    ASSERT_EQ(disc.GetDiscSummary(nullptr, &summary), S_OK);
    EXPECT_EQ(summary.pending, 0);
    EXPECT_STREQ(summary.title, "Harbour Songs");
}

} // namespace
