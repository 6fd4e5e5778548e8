#include "common/RingBuffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

TEST(RingBuffer, SizedInWholeElementsWithOneSpareByte)
{
    CRingBuffer ring(10, 4); // raised to 12
    ASSERT_TRUE(ring.IsValid());
    EXPECT_EQ(ring.GetStorageSize(), 13u);
    const std::vector<unsigned char> sixteen(16, 1);
    EXPECT_EQ(ring.Write(sixteen.data(), 16), 0u); // all or nothing
    EXPECT_EQ(ring.Write(sixteen.data(), 12), 12u);
    EXPECT_EQ(ring.GetFree(), 0u);
    EXPECT_EQ(ring.Write(sixteen.data(), 1), 0u);
}

TEST(RingBuffer, WrapsAroundTheEndOfItsStorage)
{
    CRingBuffer ring(12, 4);
    std::vector<unsigned char> data(12);
    std::iota(data.begin(), data.end(), static_cast<unsigned char>(1));
    std::vector<unsigned char> out(12);

    ASSERT_EQ(ring.Write(data.data(), 8), 8u);
    ASSERT_EQ(ring.Read(out.data(), 4), 4u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[3], 4);
    ASSERT_EQ(ring.Write(data.data() + 4, 8), 8u); // wraps
    EXPECT_EQ(ring.GetHeld(), 12u);

    // Peek leaves the bytes; Read beyond what is held gives what is held.
    ASSERT_EQ(ring.Peek(out.data(), 2), 2u);
    EXPECT_EQ(out[0], 5);
    ASSERT_EQ(ring.Read(out.data(), 100), 12u);
    const std::vector<unsigned char> expected = {5, 6, 7, 8, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(ring.Read(out.data(), 1), 0u);
}

TEST(RingBuffer, ReadsAWrappedRunShorterThanAsked)
{
    CRingBuffer ring(6, 1);
    const unsigned char bytes[] = {1, 2, 3, 4, 5, 6};
    unsigned char out[8] = {};
    ring.Write(bytes, 5);
    ring.Read(out, 5);
    ring.Write(bytes, 4); // runs over the end of the storage
    EXPECT_EQ(ring.Read(out, 8), 4u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[3], 4);
}

TEST(RingBuffer, SizesBeyondTheLimitGiveAnInvalidBuffer)
{
    struct Case
    {
        size_t capacity;
        size_t elementSize;
        bool valid;
    } cases[] = {
        {65534, 1, true},   {65535, 1, false}, {65536, 1, false},
        {65537, 1, false},  {65532, 4, true},  {65533, 4, false}, // raised to 65536
        {100000, 1, false}, {12, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        CRingBuffer ring(c.capacity, c.elementSize);
        EXPECT_EQ(ring.IsValid(), c.valid);
        const unsigned char byte = 0;
        EXPECT_EQ(ring.Write(&byte, 1), c.valid ? 1u : 0u);
    }
}

TEST(RingBuffer, ElementCountsOfARecordBuffer)
{
    struct CPointerRing : CRingBuffer
    {
        CPointerRing() : CRingBuffer(4 * sizeof(void*), sizeof(void*)) {}
        size_t GetElementSize() const override { return sizeof(void*); }
    } ring;
    int a = 0, b = 0;
    void* in[] = {&a, &b};
    void* out[2] = {};
    EXPECT_EQ(ring.WriteElements(in, 2), 2 * sizeof(void*));
    EXPECT_EQ(ring.ReadElements(out, 2), 2 * sizeof(void*));
    EXPECT_EQ(out[1], &b);
    EXPECT_EQ(ring.WriteElements(in, static_cast<size_t>(-1) / 2), 0u); // no wrap to a small count
}

} // namespace
