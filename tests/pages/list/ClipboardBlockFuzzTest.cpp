// Seeded mutations of good id and entry blocks, as another program could put
// them on the clipboard or in a drag: a block is read whole, as far as its
// count and its size agree, or refused. CANTARO_FUZZ_COUNT raises the number
// of blocks (see tests/support/Mutator.h).
#include "pages/list/ClipboardBlock.h"
#include "tests/support/Mutator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::string BytesOf(HGLOBAL block)
{
    CGlobalLock lock(block);
    return std::string(reinterpret_cast<const char*>(lock.Bytes()), lock.Size());
}

UniqueGlobal BlockOf(const std::string& bytes)
{
    // A block of no bytes cannot be had; one byte stands for it.
    UniqueGlobal block(
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.empty() ? 1 : bytes.size()));
    CGlobalLock lock(block.get());
    if (!bytes.empty())
        std::memcpy(lock.Bytes(), bytes.data(), bytes.size());
    return block;
}

TEST(ClipboardBlockFuzz, DamagedBlocksAreReadWholeOrRefused)
{
    UniqueGlobal ids(BuildIdBlock(std::vector<int>{7, -1, 2000000000, 0, 12}));
    UniqueGlobal entries(BuildEntryBlock({{1, 2, 3, 4}, {5, 6, 7, 8}}));
    const std::vector<std::string> good = {BytesOf(ids.get()), BytesOf(entries.get())};
    testsupport::RunMutations(good, 3000, [&](const std::string& bytes, std::size_t) {
        UniqueGlobal block = BlockOf(bytes);
        const std::size_t size = GlobalSize(block.get());
        std::int32_t count = -1;
        if (bytes.size() >= 4)
            std::memcpy(&count, bytes.data(), 4);
        std::vector<int> read;
        if (ReadIdBlock(block.get(), read)) {
            EXPECT_GE(count, 0);
            EXPECT_EQ(read.size(), static_cast<std::size_t>(count));
            EXPECT_LE(4 + 4 * read.size(), size);
        } else {
            EXPECT_TRUE(read.empty());
        }
        std::vector<LibraryEntryKeys> keys;
        if (ReadEntryBlock(block.get(), keys)) {
            EXPECT_GE(count, 0);
            EXPECT_EQ(keys.size(), static_cast<std::size_t>(count));
            EXPECT_LE(4 + 16 * keys.size(), size);
        } else {
            EXPECT_TRUE(keys.empty());
        }
    });
}

} // namespace
