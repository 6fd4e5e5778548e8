#include "common/MsgBouncer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Runs on the UI thread only, so the record needs no lock.
struct CallLog
{
    std::vector<UINT_PTR> values;
    std::vector<DWORD> threads;
};

void __cdecl RecordCall(UINT_PTR value, UINT_PTR a, UINT_PTR b, UINT_PTR c)
{
    CallLog* log = reinterpret_cast<CallLog*>(a);
    log->values.push_back(value + b + c);
    log->threads.push_back(GetCurrentThreadId());
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

class MsgBouncerTest : public ::testing::Test
{
protected:
    void SetUp() override { CMsgBouncer::SetUiThread(); }
    void TearDown() override
    {
        PumpMessages();
        EXPECT_EQ(CMsgBouncer::GetUseCount(), 0);
        EXPECT_EQ(CMsgBouncer::GetWindow(), nullptr);
    }
    CMsgBouncer m_bouncer;
};

TEST_F(MsgBouncerTest, WindowLivesWhileAcquired)
{
    ASSERT_TRUE(m_bouncer.Acquire());
    HWND first = CMsgBouncer::GetWindow();
    ASSERT_TRUE(IsWindow(first));
    char className[32] = {};
    GetClassNameA(first, className, sizeof(className));
    EXPECT_STREQ(className, "MsgHandlCls");
    EXPECT_FALSE(IsWindowVisible(first));

    EXPECT_TRUE(m_bouncer.Acquire());
    EXPECT_EQ(m_bouncer.Release(), 1);
    EXPECT_EQ(CMsgBouncer::GetWindow(), first);
    EXPECT_NE(m_bouncer.Release(), 0); // the destruction's result
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(CMsgBouncer::GetWindow(), nullptr);

    // The class stays registered: a new window comes without registering again.
    ASSERT_TRUE(m_bouncer.Acquire());
    EXPECT_TRUE(IsWindow(CMsgBouncer::GetWindow()));
    m_bouncer.Release();
}

TEST_F(MsgBouncerTest, CallsRunOnTheUiThreadInOrder)
{
    ASSERT_TRUE(m_bouncer.Acquire());
    CallLog log;
    const UINT_PTR logWord = reinterpret_cast<UINT_PTR>(&log);
    EXPECT_TRUE(m_bouncer.Post(RecordCall, 1, logWord, 0, 0));
    EXPECT_TRUE(m_bouncer.Post(RecordCall, 2, logWord, 10, 100));
    EXPECT_TRUE(log.values.empty());
    PumpMessages();
    EXPECT_EQ(log.values, (std::vector<UINT_PTR>{1, 112}));
    m_bouncer.Release();
}

TEST_F(MsgBouncerTest, FlushedCallsNeverRun)
{
    ASSERT_TRUE(m_bouncer.Acquire());
    CallLog log;
    m_bouncer.Post(RecordCall, 1, reinterpret_cast<UINT_PTR>(&log), 0, 0);
    m_bouncer.Post(RecordCall, 2, reinterpret_cast<UINT_PTR>(&log), 0, 0);
    m_bouncer.FlushPending();
    PumpMessages();
    EXPECT_TRUE(log.values.empty());

    // Calls still queued when the last user lets go are dropped with the window.
    m_bouncer.Post(RecordCall, 3, reinterpret_cast<UINT_PTR>(&log), 0, 0);
    m_bouncer.Release();
    PumpMessages();
    EXPECT_TRUE(log.values.empty());
}

TEST_F(MsgBouncerTest, PostWithoutWindowFails)
{
    CallLog log;
    EXPECT_FALSE(m_bouncer.Post(RecordCall, 1, reinterpret_cast<UINT_PTR>(&log), 0, 0));
    PumpMessages();
    EXPECT_TRUE(log.values.empty());
}

TEST_F(MsgBouncerTest, CallsFromOtherThreadsRunOnceEachOnTheUiThread)
{
    ASSERT_TRUE(m_bouncer.Acquire());
    CallLog log;
    const UINT_PTR logWord = reinterpret_cast<UINT_PTR>(&log);
    constexpr int kCallsPerThread = 50;
    auto poster = [&](UINT_PTR base) {
        CMsgBouncer bouncer;
        bouncer.Acquire();
        for (int i = 0; i < kCallsPerThread; ++i)
            EXPECT_TRUE(bouncer.Post(RecordCall, base + static_cast<UINT_PTR>(i), logWord, 0, 0));
        bouncer.Release();
    };
    std::thread first(poster, 1000);
    std::thread second(poster, 2000);
    first.join();
    second.join();
    EXPECT_EQ(CMsgBouncer::GetUseCount(), 1);
    PumpMessages();

    ASSERT_EQ(log.values.size(), 2u * kCallsPerThread);
    std::vector<int> seen(size_t{2} * kCallsPerThread, 0);
    for (UINT_PTR value : log.values)
        ++seen[(value >= 2000 ? kCallsPerThread : 0) + static_cast<int>(value % 1000)];
    for (int count : seen)
        EXPECT_EQ(count, 1);
    for (DWORD thread : log.threads)
        EXPECT_EQ(thread, GetCurrentThreadId());
    m_bouncer.Release();
}

// The engine's threads may hold the bouncer last; the window is still
// destroyed by the UI thread, and not while someone holds it again.
TEST_F(MsgBouncerTest, LastReleaseOnAnotherThreadLeavesDestructionToTheUiThread)
{
    ASSERT_TRUE(m_bouncer.Acquire());
    HWND window = CMsgBouncer::GetWindow();
    CMsgBouncer worker;
    std::thread([&] { EXPECT_TRUE(worker.Acquire()); }).join();
    m_bouncer.Release();
    std::thread([&] { worker.Release(); }).join();
    EXPECT_TRUE(IsWindow(window)); // not yet: only the UI thread may destroy it

    // Acquired again before the UI thread got to it: the window stays.
    std::thread([&] { EXPECT_TRUE(worker.Acquire()); }).join();
    PumpMessages();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(CMsgBouncer::GetWindow(), window);

    std::thread([&] { worker.Release(); }).join();
    PumpMessages();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(MsgBouncerTest, AcquireOnAnotherThreadNeverCreatesTheWindow)
{
    CMsgBouncer worker;
    std::thread([&] {
        EXPECT_FALSE(worker.Acquire());
        EXPECT_EQ(CMsgBouncer::GetWindow(), nullptr);
    }).join();
    // The UI thread's own acquire creates it, owned by the UI thread.
    ASSERT_TRUE(m_bouncer.Acquire());
    EXPECT_EQ(GetWindowThreadProcessId(CMsgBouncer::GetWindow(), nullptr), GetCurrentThreadId());
    m_bouncer.Release();
    worker.Release(); // the UI thread's release at 0 destroys it at once
    EXPECT_EQ(CMsgBouncer::GetWindow(), nullptr);
}

} // namespace
