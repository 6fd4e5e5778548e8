/*
 * Runs CFileSearch over a small folder tree and checks the order of its callbacks, stopping,
 * waiting and folder counts. Record runs on the search's thread and appends each call to a
 * Recorder, which can also make it stop the search, send a window message or block. The tests read
 * the events after waiting for the search to finish. Whatever ends a search, the last event must
 * be the end call, kept as an Event with an empty folder.
 */
#include "library/search/FileSearch.h"
#include "tests/library/import/ImportTestHost.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace importtest {
namespace {

struct Event
{
    std::string folder; // "" for the end call
    std::string name;
    bool isFolder;
};

// Steers Record as well as storing its calls, so its settings must be in place before Start.
struct Recorder
{
    std::mutex lock;
    std::vector<Event> events;
    CFileSearch* search = nullptr;
    // -1 never equals the number of events, so by default nothing is stopped.
    int stopAfter = -1; // stop from the callback after this many calls
    HWND notify = nullptr;
    HANDLE hold = nullptr; // the first call waits for it
    HANDLE held = nullptr;
};

void Record(const WIN32_FIND_DATAA* entry, const char* folder, void* user)
{
    auto* recorder = static_cast<Recorder*>(user);
    // Only the first call blocks, as events is still empty then. held is signalled first, so the
    // test knows the thread is inside the callback.
    if (recorder->hold && recorder->events.empty()) {
        SetEvent(recorder->held);
        WaitForSingleObject(recorder->hold, INFINITE);
    }
    std::lock_guard<std::mutex> hold(recorder->lock);
    // A null entry marks the end call, whose folder is null too.
    if (!entry) {
        EXPECT_EQ(folder, nullptr);
        recorder->events.push_back({"", "", false});
        // SendMessageA returns only after the window's thread has handled the message, so this
        // blocks until that thread serves it.
        if (recorder->notify)
            SendMessageA(recorder->notify, WM_USER, 0, 0);
        return;
    }
    recorder->events.push_back(
        {folder, entry->cFileName, (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    // Tested after the append and for equality, so the stop is asked for once: with stopAfter = 1,
    // right after the first event. The end call has returned earlier.
    if (static_cast<int>(recorder->events.size()) == recorder->stopAfter)
        recorder->search->StopAndWait(true);
}

class FileSearchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_root = TestFolder();
        // Parents come before their children, since CreateDirectoryA makes only the last folder of
        // a path.
        for (const char* folder : {"A1", "A1\\deep", "B2", "B2\\empty"})
            CreateDirectoryA((m_root + folder).c_str(), nullptr);
        for (const char* file :
             {"top.mp3", "skip.txt", "A1\\b.mp3", "A1\\deep\\c.MP3", "B2\\d.mp3"})
            WriteBytes(m_root + file, "x");
        m_upper = Upper(m_root);
        m_recorder.search = &m_search;
    }
    // StopAndWait(false) lets the search run to its natural end, where true asks it to stop.
    // Afterwards the events can be read without the lock.
    void Run()
    {
        ASSERT_TRUE(m_search.Start(m_root.c_str(), "*.mp3", &Record, &m_recorder));
        ASSERT_TRUE(m_search.StopAndWait(false));
    }

    std::string m_root;
    std::string m_upper;
    CFileSearch m_search;
    Recorder m_recorder;
};

TEST_F(FileSearchTest, FilesThenEachFirstLevelFolderFollowedByWhatLiesBelowIt)
{
    Run();
    const std::vector<Event>& events = m_recorder.events;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().folder, "") << "the end call comes last";
    std::vector<std::string> seen;
    // The first-level folder reported last. While it is empty, only the root's own files may
    // appear; after that, each file must lie below it.
    std::string currentTop;
    for (std::size_t at = 0; at + 1 < events.size(); ++at) {
        const Event& event = events[at];
        ASSERT_EQ(event.folder.compare(0, m_upper.size(), m_upper), 0) << event.folder;
        if (event.isFolder) {
            EXPECT_EQ(event.folder, m_upper) << "only first-level folders are reported";
            currentTop = Upper(event.name);
        } else if (event.folder == m_upper) {
            EXPECT_TRUE(currentTop.empty()) << "the root's files come before its folders";
        } else {
            EXPECT_EQ(event.folder.compare(m_upper.size(), currentTop.size(), currentTop), 0)
                << event.folder << " under " << currentTop;
        }
        // The root arrives in upper case and is cut off; the part below keeps its own case, as in
        // "A1\deep\c.MP3". The folders deep and empty get no event of their own.
        seen.push_back(event.folder.substr(m_upper.size()) + event.name);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"A1", "A1\\b.mp3", "A1\\deep\\c.MP3", "B2",
                                              "B2\\d.mp3", "top.mp3"}));
}

TEST_F(FileSearchTest, StopFromTheCallbackStillEndsWithTheEndCall)
{
    m_recorder.stopAfter = 1;
    Run();
    // One event before the stop, and the end call.
    ASSERT_EQ(m_recorder.events.size(), 2u);
    EXPECT_EQ(m_recorder.events.back().folder, "");
}

TEST_F(FileSearchTest, UnreadableRootEndsAtOnce)
{
    ASSERT_TRUE(m_search.Start("Q:\\no\\such\\root\\", "*.mp3", &Record, &m_recorder));
    ASSERT_TRUE(m_search.StopAndWait(false));
    ASSERT_EQ(m_recorder.events.size(), 1u);
    EXPECT_EQ(m_recorder.events[0].folder, "");
}

// Needs no lock: a window procedure runs on the thread that created the window, here the test's
// own.
int g_served = 0;

LRESULT CALLBACK CountSent(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER)
        ++g_served;
    return DefWindowProcA(window, message, wParam, lParam);
}

// The callback sends to a window of the waiting thread, as the wizards'
// progress bars do: the wait serves it instead of running out.
TEST_F(FileSearchTest, WaitingServesWhatTheSearchSends)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &CountSent;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "FileSearchTestTarget";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
    m_recorder.notify = window;
    const DWORD start = GetTickCount();
    ASSERT_TRUE(m_search.Start(m_root.c_str(), "*.mp3", &Record, &m_recorder));
    // The end call sends WM_USER to this waiting thread. A wait that did not serve sent messages
    // would hold up the search until the time limit, which the next check would show.
    EXPECT_TRUE(m_search.StopAndWait(true));
    EXPECT_LT(GetTickCount() - start, CFileSearch::kStopWaitMs);
    EXPECT_EQ(g_served, 1);
    DestroyWindow(window);
}

// The object is never freed under its thread: the destructor waits.
TEST_F(FileSearchTest, DestructorWaitsForTheThread)
{
    m_recorder.hold = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_recorder.held = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    auto search = std::make_unique<CFileSearch>();
    m_recorder.search = search.get();
    ASSERT_TRUE(search->Start(m_root.c_str(), "*.mp3", &Record, &m_recorder));
    // From here the search thread stands in its first callback and cannot finish until hold is
    // set.
    ASSERT_EQ(WaitForSingleObject(m_recorder.held, 60000), WAIT_OBJECT_0);

    // Destroys the search on a second thread, so the test can watch the destructor block and then
    // release it.
    struct Deleter
    {
        std::unique_ptr<CFileSearch> search;
        static DWORD WINAPI Run(void* self)
        {
            static_cast<Deleter*>(self)->search.reset();
            return 0;
        }
    } deleter{std::move(search)};
    HANDLE thread = CreateThread(nullptr, 0, &Deleter::Run, &deleter, 0, nullptr);
    // The timeout is the expected result: after 300 ms the destructor is still waiting for the
    // held callback.
    EXPECT_EQ(WaitForSingleObject(thread, 300), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(m_recorder.hold);
    ASSERT_EQ(WaitForSingleObject(thread, 60000), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_EQ(m_recorder.events.back().folder, "");
    CloseHandle(m_recorder.hold);
    CloseHandle(m_recorder.held);
}

TEST_F(FileSearchTest, CountsFolders)
{
    // Direct children only: A1 and B2 count, deep and empty do not. Below, B2 gives 1 for its
    // folder empty, and a missing folder gives 0.
    EXPECT_EQ(CFileSearch::CountSubfolders(m_root.c_str()), 2);
    EXPECT_EQ(CFileSearch::CountSubfolders((m_root + "B2").c_str()), 1);
    EXPECT_EQ(CFileSearch::CountSubfolders((m_root + "nothing").c_str()), 0);
    EXPECT_EQ(CFileSearch::CountFolders(m_root.c_str()), 0) << "not a drive's root";
    EXPECT_EQ(CFileSearch::CountFolders("Q:\\"), 0);
    EXPECT_GE(CFileSearch::CountFoldersAllDrives(), 0);
}

TEST_F(FileSearchTest, AllDrivesCanBeStopped)
{
    m_recorder.stopAfter = 3;
    ASSERT_TRUE(m_search.StartAllDrives("*.mp3", &Record, &m_recorder));
    ASSERT_TRUE(m_search.StopAndWait(false));
    ASSERT_FALSE(m_recorder.events.empty());
    // At most three events and the end call; a machine with fewer matches gives fewer.
    EXPECT_LE(m_recorder.events.size(), 4u);
    EXPECT_EQ(m_recorder.events.back().folder, "");
}

// Run by make-link-tree.sh, which links a folder back to its parent.
TEST(FileSearchLinks, FollowsNoLinkInCircles)
{
    const char* tree = std::getenv("SEARCH_LINK_TREE");
    if (!tree)
        GTEST_SKIP() << "run by make-link-tree.sh";
    const std::string root = std::string(tree) + "\\";
    Recorder recorder;
    CFileSearch search;
    recorder.search = &search;
    ASSERT_TRUE(search.Start(root.c_str(), "*.mp3", &Record, &recorder));
    ASSERT_TRUE(search.StopAndWait(false));
    // Counted by name, so a link followed in circles would show up as more than 2.
    int songs = 0;
    for (const Event& event : recorder.events) {
        if (event.name == "song.mp3")
            ++songs;
    }
    EXPECT_EQ(songs, 2) << "the real one and the one behind the outside link";
    EXPECT_EQ(recorder.events.back().folder, "");
}

} // namespace
} // namespace importtest
