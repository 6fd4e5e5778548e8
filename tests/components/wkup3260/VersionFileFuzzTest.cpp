// Seeded mutations of a good version file, as the upgrade service could
// serve it: it is refused, or it gives a version of one to four numbers of
// at most 65535 and a page that may be opened. CANTARO_FUZZ_COUNT raises the
// number of files (see tests/support/Mutator.h).
#include "components/wkup3260/VersionFile.h"
#include "tests/support/Mutator.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionFileFuzz, DamagedFilesAreRefusedOrSound)
{
    const std::vector<std::string> good = {
        "; the current version\r\nversion=1.0.0.241\r\npage=https://example.com/cantaro/\r\n",
        "# comment\nversion=2.5\nother=x\npage=http://example.com/a?b=c\n",
    };
    testsupport::RunMutations(good, 5000, [](const std::string& text, std::size_t) {
        VersionFile file;
        if (!ParseVersionFile(text, file))
            return;
        EXPECT_LE(text.size(), kMaxVersionFileBytes);
        for (unsigned part : file.version) {
            EXPECT_LE(part, 65535u);
        }
        VersionNumber again{};
        EXPECT_TRUE(ParseVersionNumber(file.versionText, again)) << file.versionText;
        EXPECT_EQ(again, file.version);
        if (!file.page.empty()) {
            EXPECT_TRUE(IsOpenableAddress(file.page)) << file.page;
        }
    });
}

} // namespace
