// Seeded mutations of good command lines and of the file list a second
// instance hands over in its shared mapping: the parsers stay inside their
// bounds and give requests the main frame knows. CANTARO_FUZZ_COUNT raises
// the number of cases (see tests/support/Mutator.h).
#include "app/CommandLine.h"
#include "app/SingleInstance.h"
#include "kits/toolkit/UniqueHandle.h"
#include "tests/support/Mutator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kGoodLines = {
    "/play D:\\Track02.cda",
    "/action:play /action:Stop",
    "\"C:\\My Music\\a.mp3\" \"C:\\b.m3u\"",
    "/m word C:\\dl\\x.vqp",
    "C:\\a.mp3\tC:\\b.m3u\trelative.wav\t",
};

// Zero counts as known because a line with no action, or with an action name that is not in the
// table, leaves the action at 0.
bool KnownAction(UINT message)
{
    for (const ActionName& action : kActions)
        if (action.message == message)
            return true;
    return message == 0;
}

TEST(CommandLineFuzz, DamagedLinesGiveBoundedRequests)
{
    testsupport::RunMutations(kGoodLines, 3000, [](const std::string& bytes, std::size_t) {
        // Copying through c_str() ends the line at the first NUL among the mutated bytes. The
        // emptiness check below then looks at the same text as the parser.
        const std::string line = bytes.c_str(); // as the system hands it over
        const CommandLineRequests requests = ParseCommandLine(line.c_str());
        EXPECT_EQ(requests.present, !line.empty());
        EXPECT_LE(requests.playFile.size(), kMaxPlayFile);
        EXPECT_TRUE(KnownAction(requests.action)) << requests.action;

        // The splitter hands out pointers into this text and ends entries in place, so it works on
        // a writable copy and line stays whole for NormalizeFileList.
        std::string list = line;
        const int count = CountFileListEntries(list.c_str());
        EXPECT_GE(count, 0);
        char* cursor = list.data();
        std::size_t steps = 0;
        while (char* entry = NextFileListEntry(&cursor)) {
            ASSERT_GE(entry, list.data());
            ASSERT_LE(entry, list.data() + list.size());
            FileListEntryPath(entry);
            // A cursor that stopped advancing would loop for good. A list of n bytes may give at
            // most n + 1 entries before the case is failed.
            ASSERT_LE(++steps, list.size() + 1) << "the entries never end";
        }

        const std::string normal = NormalizeFileList(line);
        if (!normal.empty()) {
            EXPECT_EQ(normal.back(), '\t');
        }
    });
}

TEST(CommandLineFuzz, DamagedHandedOverListsAreReadWithinTheMapping)
{
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    // Exactly one page, so that no spare bytes lie between the requested size and what the system
    // maps.
    const DWORD size = system.dwPageSize;
    UniqueKernelHandle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                                  size, kFileListMappingName));
    ASSERT_TRUE(mapping);
    // Sizes around the page limit, one of 64 MiB, and the largest WPARAM, which wraps to 0 as soon
    // as 1 is added for a terminator.
    const WPARAM claims[] = {0, 1, 16, size - 1, size, size + 1, WPARAM{64} << 20, ~WPARAM(0)};
    testsupport::RunMutations(
        {"C:\\a.mp3\tC:\\b.m3u\t" + std::string(1, '\0'),
         "\"C:\\My Music\\a.mp3\"\t" + std::string(1, '\0')},
        3000, [&](const std::string& bytes, std::size_t) {
            void* view = MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, size);
            ASSERT_NE(view, nullptr);
            // The mapping outlives the single case, so bytes of a longer earlier list would
            // otherwise remain behind a shorter one.
            std::memset(view, 0, size);
            std::memcpy(view, bytes.data(), std::min<std::size_t>(bytes.size(), size));
            UnmapViewOfFile(view);
            // The case's length picks the claim: 19 bytes give 19 % 8 = 3, which is size - 1.
            const WPARAM claim = claims[bytes.size() % std::size(claims)];
            std::string list;
            // Refusing the list is a valid answer. A list that is read must respect both the claim
            // and the page.
            if (ReadHandedOverFileList(claim, list)) {
                EXPECT_LE(list.size(), claim);
                EXPECT_LE(list.size(), size);
            }
        });
}

} // namespace
