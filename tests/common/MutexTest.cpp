#include "common/Mutex.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Mutex, IsReentrantAndExcludesOtherThreads)
{
    std::unique_ptr<IMutex> mutex;
    ASSERT_EQ(CreateMutexObject(mutex), S_OK);
    ASSERT_NE(mutex, nullptr);

    long counter = 0;
    constexpr int kRounds = 20000;
    auto work = [&] {
        for (int i = 0; i < kRounds; ++i) {
            CMutexLock outer(*mutex);
            CMutexLock inner(*mutex); // the owning thread may lock again
            const long seen = counter;
            counter = seen + 1;
        }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    EXPECT_EQ(counter, 2L * kRounds);
}

} // namespace
