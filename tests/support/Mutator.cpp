/*
 * Produces damaged inputs that can be repeated exactly and feeds them to a check. RunMutations
 * reads the settings, derives a seed for each case from the run's seed and the case number, and
 * lets Mutate apply a few calls of Edit to a copy of one good input. All the choices for a case
 * come from one CFuzzRandom, so adding, removing or reordering a draw changes every later choice
 * and makes noted seeds give other inputs.
 */
#include "tests/support/Mutator.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace testsupport {
namespace {

constexpr std::uint64_t kDefaultSeed = 0x43414E5441524FULL;
// Counts the cases whose check has returned; each RunMutations starts it again at 0.
int g_lastCount = 0;

// The +1 keeps case 0 from using the run's seed unchanged, since a factor of 0 would cancel out.
// The extra draw mixes the result, so neighbouring cases start from unrelated states.
std::uint64_t CaseSeed(std::uint64_t seed, int index)
{
    CFuzzRandom mix(seed ^ (0x9E3779B97F4A7C15ULL * (static_cast<std::uint64_t>(index) + 1)));
    return mix.Next();
}

// Numbers that sit on the edges of what readers count with.
const char* const kTextNumbers[] = {
    "0",
    "-1",
    "1",
    "255",
    "256",
    "-2147483648",
    "2147483647",
    "2147483648",
    "4294967295",
    "4294967296",
    "9223372036854775807",
    "18446744073709551616",
    "99999999999999999999999",
    "00000000000000000000000000000000000001",
    "1e308",
    "-0",
    "+",
    "0x7FFFFFFF",
    "",
};
// These lie around the limits of 7, 8, 15, 16, 31 and 32 bits.
const std::uint32_t kBinaryNumbers[] = {
    0,      1,      0x7F,    0x80,       0xFF,       0x100,      0x7FFF,
    0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF,
};
const char kSetBytes[] = {'\0', '\xFF', '\x7F', '\x80'};

// Puts a boundary number at or after a position, as text or in binary. As text, "len=12;" with at
// 1 moves on to the digits at 4 and 5 and may become "len=4294967296;".
void SetNumber(std::string& bytes, std::size_t at, CFuzzRandom& random)
{
    if (random.Below(2) == 0) {
        // A decimal number in place of the digits found at or after at.
        std::size_t begin = at;
        // The comparison with '0' and '9' also works for bytes above 0x7F, which are negative
        // where char is signed.
        while (begin < bytes.size() && !(bytes[begin] >= '0' && bytes[begin] <= '9'))
            ++begin;
        // Without digits in the rest, begin returns to at and the replaced span is empty, so the
        // number is inserted there.
        if (begin == bytes.size())
            begin = at;
        std::size_t end = begin;
        while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
            ++end;
        const char* number = kTextNumbers[random.Below(std::size(kTextNumbers))];
        bytes.replace(begin, end - begin, number);
        return;
    }
    // A binary number of 1, 2 or 4 bytes, in either byte order.
    const std::uint32_t value = kBinaryNumbers[random.Below(std::size(kBinaryNumbers))];
    const std::size_t width = std::size_t{1} << random.Below(3);
    const bool bigEndian = random.Below(2) == 0;
    // Stops at the end of the input, so a binary number never makes it longer; a wide one may be
    // written in part.
    for (std::size_t i = 0; i < width && at + i < bytes.size(); ++i) {
        // For 0x100 in two bytes, big-endian order writes 01 00 and little-endian order 00 01. A
        // single byte takes only the low part, here 00.
        const std::size_t shift = 8 * (bigEndian ? width - 1 - i : i);
        bytes[at + i] = static_cast<char>((value >> shift) & 0xFF);
    }
}

void Edit(std::string& bytes, CFuzzRandom& random)
{
    // May equal the size, which stands for the end: spans and runs can then be appended, while the
    // edits that need an existing byte do nothing. An empty input gives 0.
    const std::size_t at = random.Below(bytes.size() + 1);
    const std::size_t rest = bytes.size() - at;
    switch (random.Below(10)) {
    case 0: // flip a bit
        if (at < bytes.size())
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << random.Below(8)));
        break;
    case 1: // a byte at an edge
        if (at < bytes.size())
            bytes[at] = kSetBytes[random.Below(std::size(kSetBytes))];
        break;
    case 2: // any byte
        if (at < bytes.size())
            bytes[at] = static_cast<char>(random.Next());
        break;
    case 3: // cut off
        bytes.resize(at);
        break;
    case 4: // a span twice
        // substr stops at the end of the input, so the length drawn may be larger than what is
        // left.
        bytes.insert(at, bytes.substr(at, 1 + random.Below(random.Below(2) ? 16 : 512)));
        break;
    case 5: // a span gone
        bytes.erase(at, 1 + random.Below(random.Below(2) ? 8 : 256));
        break;
    case 6: { // a long run
        static const std::size_t kLengths[] = {255, 256, 1024, 65535, 65536, 70000};
        // Two times in three a run of 1 to 300 bytes, otherwise one of the listed lengths.
        const std::size_t length =
            random.Below(3) ? 1 + random.Below(300) : kLengths[random.Below(std::size(kLengths))];
        const char fill = random.Below(2)     ? kSetBytes[random.Below(std::size(kSetBytes))]
                          : at < bytes.size() ? bytes[at]
                                              : 'A';
        bytes.insert(at, length, fill);
        break;
    }
    case 7:
    case 8:
        // Two of the ten choices lead here, so numbers are damaged twice as often as by any other
        // kind of edit.
        if (at < bytes.size())
            SetNumber(bytes, at, random);
        break;
    default: { // a span copied over another place
        if (bytes.empty())
            break;
        const std::size_t from = random.Below(bytes.size());
        const std::string span = bytes.substr(from, 1 + random.Below(64));
        // Replaces only as many bytes as are left, but inserts the whole span. With 10 bytes, at 8
        // and a span of 5, two bytes are replaced and the result is 13 long.
        bytes.replace(at, std::min(span.size(), rest), span);
        break;
    }
    }
}

} // namespace

std::uint64_t CFuzzRandom::Next()
{
    // The sum wraps around at 64 bits by design. Only this step changes the state; the mixing
    // below works on a copy.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::size_t CFuzzRandom::Below(std::size_t bound)
{
    // A bound of 0 is answered without a draw, which avoids a division by zero and leaves the
    // state as it was.
    return bound == 0 ? 0 : static_cast<std::size_t>(Next() % bound);
}

std::string Mutate(const std::string& good, CFuzzRandom& random)
{
    std::string bytes = good;
    // Mostly one or two edits, which keep most of the structure a reader
    // checks first; now and then many.
    const std::size_t edits = random.Below(8) == 0 ? 3 + random.Below(12) : 1 + random.Below(2);
    // One or two edits in most cases, otherwise 3 to 14; each works on the result of the one
    // before.
    for (std::size_t i = 0; i < edits; ++i)
        Edit(bytes, random);
    return bytes;
}

FuzzSettings FuzzSettingsFromEnvironment(int ciCount)
{
    FuzzSettings settings{kDefaultSeed, ciCount, -1};
    // A variable that is set but empty counts as not set. Text that is no number gives 0, and a
    // count of 0 runs no case.
    if (const char* count = std::getenv("CANTARO_FUZZ_COUNT"); count && *count)
        settings.count = std::atoi(count);
    // Base 0 accepts decimal, as the replay line prints it, and hexadecimal with 0x.
    if (const char* seed = std::getenv("CANTARO_FUZZ_SEED"); seed && *seed)
        settings.seed = std::strtoull(seed, nullptr, 0);
    if (const char* only = std::getenv("CANTARO_FUZZ_CASE"); only && *only)
        settings.onlyCase = std::atoi(only);
    return settings;
}

void RunMutations(const std::vector<std::string>& good, int ciCount,
                  const std::function<void(const std::string&, std::size_t)>& check,
                  unsigned caseLimitMs)
{
    const FuzzSettings settings = FuzzSettingsFromEnvironment(ciCount);
    // Has to come before the loop, where the size is a divisor; the assertion leaves the function
    // on failure.
    ASSERT_FALSE(good.empty());
    g_lastCount = 0;
    const int first = settings.onlyCase >= 0 ? settings.onlyCase : 0;
    // A single case ignores the count, so case 5000 can be replayed even where the count is 100.
    const int end = settings.onlyCase >= 0 ? settings.onlyCase + 1 : settings.count;
    for (int index = first; index < end; ++index) {
        CFuzzRandom random(CaseSeed(settings.seed, index));
        // The inputs take turns: with three of them, case 7 uses number 1.
        const std::size_t goodIndex = static_cast<std::size_t>(index) % good.size();
        const std::string bytes = Mutate(good[goodIndex], random);
        char replay[96];
        std::snprintf(replay, sizeof replay, "CANTARO_FUZZ_SEED=%llu CANTARO_FUZZ_CASE=%d",
                      static_cast<unsigned long long>(settings.seed), index);
        // Adds the replay settings to every failure that the check reports in this round.
        SCOPED_TRACE(replay);
        const ULONGLONG started = GetTickCount64();
        check(bytes, goodIndex);
        const ULONGLONG took = GetTickCount64() - started;
        ++g_lastCount;
        EXPECT_LE(took, caseLimitMs) << "one damaged input took too long";
        // Also catches failures that did not end the check, including the time limit just above.
        if (testing::Test::HasFailure()) {
            std::fprintf(stderr, "mutation failed; replay with %s\n", replay);
            return;
        }
    }
    std::printf("[ fuzz     ] %d mutations, seed %llu\n", g_lastCount,
                static_cast<unsigned long long>(settings.seed));
}

int LastMutationCount()
{
    return g_lastCount;
}

} // namespace testsupport
