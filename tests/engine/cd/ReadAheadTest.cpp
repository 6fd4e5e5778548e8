// The reading ahead of the encoder: every block once and in order, nothing
// handed on after a failed read, and a stop that does not wait for a taker.
#include "engine/encode/ReadAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// Block n is filled with the byte n, so that order and lengths show.
struct CountingSource
{
    std::atomic<int> reads{0};
    std::atomic<int> ends{0};
    int failAt = -1; // the read that fails, -1 for none
    DWORD sleepMs = 0;

    CReadAhead::ReadFn Read()
    {
        return [this](BYTE* buffer, DWORD room, DWORD due) {
            const int n = reads++;
            if (sleepMs)
                Sleep(sleepMs);
            if (n == failAt)
                return false;
            std::fill(buffer, buffer + room, static_cast<BYTE>(n));
            return due <= room;
        };
    }
    CReadAhead::EndFn End()
    {
        return [this] { ++ends; };
    }
};

TEST(ReadAhead, HandsOnEveryBlockInOrderWithTheLastOneShort)
{
    // A slow reader (the taker waits) and a slow taker (the reader fills up).
    for (const bool slowReader : {true, false}) {
        CountingSource source;
        source.sleepMs = slowReader ? 2 : 0;
        CReadAhead ahead;
        constexpr DWORD kBlock = 1000;
        ASSERT_EQ(ahead.Start(9 * kBlock + 300, kBlock, 3, source.Read(), source.End()), S_OK);
        std::vector<BYTE> block(kBlock);
        for (int n = 0; n < 10; ++n) {
            if (!slowReader)
                Sleep(2);
            DWORD bytes = 0;
            ASSERT_TRUE(ahead.Take(block.data(), &bytes)) << n;
            EXPECT_EQ(bytes, n < 9 ? kBlock : 300u) << n;
            EXPECT_EQ(block[0], n);
            EXPECT_EQ(block[bytes - 1], n);
        }
        DWORD bytes = 1;
        EXPECT_FALSE(ahead.Take(block.data(), &bytes));
        EXPECT_EQ(bytes, 0u);
        ahead.Stop();
        EXPECT_EQ(source.reads.load(), 10);
        EXPECT_EQ(source.ends.load(), 1);
    }
}

TEST(ReadAhead, AFailedReadEndsTheReadingAfterTheBlocksBeforeIt)
{
    CountingSource source;
    source.failAt = 2;
    CReadAhead ahead;
    ASSERT_EQ(ahead.Start(int64_t{10} * 100, 100, 4, source.Read(), source.End()), S_OK);
    BYTE block[100];
    DWORD bytes = 0;
    EXPECT_TRUE(ahead.Take(block, &bytes));
    EXPECT_TRUE(ahead.Take(block, &bytes));
    EXPECT_EQ(block[0], 1);
    EXPECT_FALSE(ahead.Take(block, &bytes));
    EXPECT_EQ(bytes, 0u);
    EXPECT_FALSE(ahead.Take(block, &bytes));
    ahead.Stop();
    EXPECT_EQ(source.reads.load(), 3); // nothing was read after the failed block
    EXPECT_EQ(source.ends.load(), 1);
}

TEST(ReadAhead, AStopEndsAReadingNobodyTakesFrom)
{
    CountingSource source;
    CReadAhead ahead;
    ASSERT_EQ(ahead.Start(int64_t{1000} * 100, 100, 4, source.Read(), source.End()), S_OK);
    while (source.reads < 4)
        Sleep(1);
    Sleep(20);
    EXPECT_EQ(source.reads.load(), 4); // full: it waits for a taker
    ahead.Stop();
    EXPECT_EQ(source.ends.load(), 1);
    EXPECT_FALSE(ahead.IsStarted());
    BYTE block[100];
    DWORD bytes = 0;
    EXPECT_FALSE(ahead.Take(block, &bytes));
    // It starts afresh, and a second start stops the first reading.
    ASSERT_EQ(ahead.Start(300, 100, 2, source.Read(), source.End()), S_OK);
    ASSERT_EQ(ahead.Start(300, 100, 2, source.Read(), source.End()), S_OK);
    for (int n = 0; n < 3; ++n)
        EXPECT_TRUE(ahead.Take(block, &bytes));
    ahead.Stop();
    EXPECT_EQ(source.ends.load(), 3);
    EXPECT_EQ(ahead.Start(100, 0, 2, source.Read(), source.End()), E_INVALIDARG);
    EXPECT_FALSE(ahead.Take(block, &bytes));
}

} // namespace
