/*
 * Plays both sides of the hand-over between two program instances inside one process.
 * RunningInstance creates the windows that a second start looks for, and its window procedure
 * stores what arrives in static vectors that the tests then read. Requests are posted and show up
 * only after Pump, whereas the file list is sent and has been read from the shared mapping by the
 * time the call returns. The mapping tests at the end call the reader directly, with sizes that do
 * not match the content.
 */
#include "app/SingleInstance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stand-in for the running instance: a beacon window pointing at a main
// window that records what arrives.
class RunningInstance
{
public:
    // Window classes stay registered for the life of the process, so from the second object on
    // RegisterClassA fails and the earlier registration serves. The records are static and must be
    // emptied for each test.
    RunningInstance()
    {
        WNDCLASSA main{};
        main.lpfnWndProc = MainProc;
        main.hInstance = GetModuleHandleA(nullptr);
        main.lpszClassName = "StartupTestMain";
        RegisterClassA(&main);
        WNDCLASSA beacon{};
        beacon.lpfnWndProc = DefWindowProcA;
        beacon.hInstance = GetModuleHandleA(nullptr);
        beacon.lpszClassName = kBeaconClassName;
        RegisterClassA(&beacon);
        m_main.reset(CreateWindowExA(0, "StartupTestMain", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr));
        m_beacon.reset(CreateWindowExA(0, kBeaconClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr,
                                       nullptr, GetModuleHandleA(nullptr), nullptr));
        s_received.clear();
        s_lists.clear();
    }

    // Until this call the beacon's user data is zero, which is the state of an instance that has
    // started but has no main window to offer yet.
    void Publish() const
    {
        SetWindowLongPtrA(m_beacon.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_main.get()));
    }
    HWND Main() const { return m_main.get(); }

    struct Message
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Static because the window procedure gets no object pointer. Two RunningInstance objects
    // alive at once would share these records.
    static inline std::vector<Message> s_received;
    static inline std::vector<std::string> s_lists;

    // Handles what is queued for this thread and returns when the queue is empty, so a missing
    // message fails a count instead of hanging the test.
    static void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }

private:
    static LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_IMPORT_FILE_LIST) {
            std::string list;
            // wParam is the size the sender claims. Reading inside the message means the list is
            // stored as soon as the send returns.
            if (ReadHandedOverFileList(wParam, list))
                s_lists.push_back(list);
            return 0;
        }
        // Leaves out the system's own window messages, so that the tests can expect exact counts.
        if (message >= WM_USER)
            s_received.push_back({message, wParam, lParam});
        return DefWindowProcA(window, message, wParam, lParam);
    }

    // Members go in reverse order, so the beacon disappears before the main window it points to.
    UniqueWindow m_main;
    UniqueWindow m_beacon;
};

TEST(InstanceDecision, OnlyTheFirstMakerIsFirst)
{
    CSingleInstance first;
    EXPECT_TRUE(first.Decide());
    EXPECT_TRUE(first.OwnsMutex());
    CSingleInstance second;
    EXPECT_FALSE(second.Decide());
    EXPECT_FALSE(second.OwnsMutex());
    // The object second is still in scope here, so the next check passes only if its failed
    // attempt left nothing behind that counts as a running instance.
    first.CloseMutex();
    // Once the first has gone, the next start is first again.
    CSingleInstance third;
    EXPECT_TRUE(third.Decide());
}

TEST(InstanceDecision, RunningBeaconMakesASecondInstance)
{
    // Publish is not called: the beacon window alone is enough to make the next start a second
    // instance.
    RunningInstance running;
    CSingleInstance instance;
    EXPECT_FALSE(instance.Decide());
}

TEST(HandOver, FindsTheMainWindowOnlyOncePublished)
{
    RunningInstance running;
    EXPECT_EQ(FindRunningMainWindow(), nullptr);
    running.Publish();
    EXPECT_EQ(FindRunningMainWindow(), running.Main());
}

TEST(HandOver, PostsTheRequestsAndSendsTheList)
{
    RunningInstance running;
    running.Publish();
    const CommandLineRequests requests =
        ParseCommandLine("/action:eject \"C:\\My Music\\a b.mp3\"");
    ASSERT_TRUE(HandOverToRunningInstance(requests, SW_HIDE));
    RunningInstance::Pump();
    ASSERT_EQ(RunningInstance::s_received.size(), 2u);
    // The play message is posted even though the line has no /play; it then carries track 0. That
    // makes two messages with the action.
    EXPECT_EQ(RunningInstance::s_received[0].message, WM_CMDLINE_PLAY_REMOTE);
    EXPECT_EQ(RunningInstance::s_received[0].wParam, 0u);
    EXPECT_EQ(RunningInstance::s_received[1].message, WM_ACTION_EJECT);
    // The whole line, action token included, is the list.
    ASSERT_EQ(RunningInstance::s_lists.size(), 1u);
    EXPECT_NE(RunningInstance::s_lists[0].find("C:\\My Music\\a b.mp3"), std::string::npos);
    EXPECT_EQ(RunningInstance::s_lists[0].back(), '\t');
}

TEST(HandOver, PlayRequestCarriesTrackAndDrive)
{
    RunningInstance running;
    running.Publish();
    ASSERT_TRUE(HandOverToRunningInstance(ParseCommandLine("/play E:\\Track07.cda"), SW_HIDE));
    RunningInstance::Pump();
    ASSERT_EQ(RunningInstance::s_received.size(), 1u);
    EXPECT_EQ(RunningInstance::s_received[0].message, WM_CMDLINE_PLAY_REMOTE);
    EXPECT_EQ(RunningInstance::s_received[0].wParam, 7u);
    EXPECT_EQ(RunningInstance::s_received[0].lParam, 'E');
    EXPECT_TRUE(RunningInstance::s_lists.empty());
}

TEST(HandOver, NothingWithoutARunningInstance)
{
    // No RunningInstance exists here, so there is no beacon to find and the hand-over reports
    // failure.
    EXPECT_FALSE(HandOverToRunningInstance(ParseCommandLine("/action:play"), SW_HIDE));
}

TEST(FileListMapping, RoundTrip)
{
    RunningInstance running;
    ASSERT_TRUE(SendFileList(running.Main(), "C:\\a.mp3\tC:\\b.m3u\t"));
    ASSERT_EQ(RunningInstance::s_lists.size(), 1u);
    EXPECT_EQ(RunningInstance::s_lists[0], "C:\\a.mp3\tC:\\b.m3u\t");
}

TEST(FileListMapping, ReaderStopsAtWhatTheMappingHolds)
{
    // A list without its terminator and a size that claims far more.
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const DWORD size = system.dwPageSize;
    UniqueKernelHandle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                  size, kFileListMappingName));
    ASSERT_TRUE(mapping);
    void* view = MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, size);
    ASSERT_NE(view, nullptr);
    // With no NUL anywhere in the page, only the mapping's own size can stop a read that claims 64
    // MiB.
    memset(view, 'x', size);
    UnmapViewOfFile(view);

    std::string list;
    ASSERT_TRUE(ReadHandedOverFileList(WPARAM{64} * 1024 * 1024, list));
    EXPECT_EQ(list.size(), size);
    // The opposite case: the claim of 10 is smaller than the page and sets the length.
    ASSERT_TRUE(ReadHandedOverFileList(10, list));
    EXPECT_EQ(list, std::string(10, 'x'));
}

TEST(FileListMapping, NoMappingNoList)
{
    // Starts filled to show that a failed read empties the caller's string.
    std::string list = "left over";
    EXPECT_FALSE(ReadHandedOverFileList(100, list));
    EXPECT_TRUE(list.empty());
}

} // namespace
