// Seeded mutations of good CDDB replies, served to the engine by a server of
// ours: each lookup ends with one of its outcomes, in bounded time, and names
// only tracks the disc has. CANTARO_FUZZ_COUNT raises the number of replies
// (see tests/support/Mutator.h).
#include "tests/components/zcdinfo/CdInfoFixture.h"
#include "tests/support/Mutator.h"

#include <mutex>
#include <set>

using namespace cdinfotest;

namespace {

constexpr int kTracks = 3;

const char kQuery[] = "200 jazz 0a0b0c03 Miles Davis / Kind of Blue\r\n";
const char kMatches[] = "211 Found inexact matches, list follows (until terminating `.')\r\n"
                        "rock aaaa0001 First / One\r\nmisc aaaa0002 Second / Two\r\n.\r\n";
const char kEntry[] = "210 jazz 0a0b0c03 CD database entry follows (until terminating `.')\r\n"
                      "# xmcd\r\nDISCID=0a0b0c03\r\nDTITLE=Miles Davis / Kind \r\n"
                      "DTITLE=of Blue\r\nDYEAR=1959\r\nDGENRE=jazz fusion\r\nTTITLE0=So What\r\n"
                      "TTITLE1=Freddie Free\r\nTTITLE1=loader\r\n"
                      "TTITLE2=Blue in\\nGreen \\\\ Take 1\r\nEXTD=\r\nPLAYORDER=\r\n.\r\n";

} // namespace

TEST_F(CdInfoTest, DamagedRepliesEndTheLookupWithAnOutcome)
{
    std::mutex lock;
    std::string query, entry;
    StartServer(
        [&](const std::string& command) {
            std::lock_guard<std::mutex> hold(lock);
            // An empty answer would hold the connection: a space stands in.
            const std::string& reply = command.rfind("cddb query ", 0) == 0 ? query : entry;
            return reply.empty() ? std::string(" ") : reply;
        },
        "timeout=5\n");
    const std::set<HRESULT> outcomes = {S_OK, kCdInfoNoMatch, kCdInfoProtocolError,
                                        kCdInfoServerError, kCdInfoTooManyRequests};
    testsupport::RunMutations(
        {kQuery, kMatches, kEntry}, 90,
        [&](const std::string& bytes, std::size_t which) {
            {
                std::lock_guard<std::mutex> hold(lock);
                query = which < 2 ? bytes : std::string(kQuery);
                entry = which == 2 ? bytes : std::string(kEntry);
            }
            m_callback.ClearRecords();
            const HRESULT result = Lookup(DiscOfTracks(kTracks));
            EXPECT_TRUE(outcomes.count(result)) << std::hex << result;
            for (const auto& [number, name] : m_callback.tracks) {
                EXPECT_GE(number, 1);
                EXPECT_LE(number, kTracks);
            }
            if (result != S_OK) {
                EXPECT_TRUE(m_callback.tracks.empty()) << std::hex << result;
            }
        },
        8000);
}
