#pragma once

// Seeded mutations of good input, for the tests that feed damaged files,
// replies and blocks to the program's readers.
//
// Each case is made from the run's seed and the case's number alone, so one
// failing case can be made again without the cases before it:
//   CANTARO_FUZZ_COUNT  cases per test (default: the small count the test names)
//   CANTARO_FUZZ_SEED   the run's seed (default: a fixed one, so CI is repeatable)
//   CANTARO_FUZZ_CASE   run this one case only
// A failure names the seed and the case.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A small, fast generator (splitmix64): the same seed gives the same cases on
// every compiler, which std::uniform_int_distribution does not promise.
class CFuzzRandom
{
public:
    explicit CFuzzRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next();
    // A number in [0, bound); bound 0 gives 0.
    std::size_t Below(std::size_t bound);

private:
    std::uint64_t m_state;
};

// Damages a copy of good input with one to a few edits: bit flips, bytes set
// to 0, 0xFF, 0x7F or 0x80, truncation, duplicated and removed spans, long runs
// inserted, decimal and binary numbers at their boundaries, and spans copied
// from elsewhere in the input.
std::string Mutate(const std::string& good, CFuzzRandom& random);

struct FuzzSettings
{
    std::uint64_t seed;
    int count;
    int onlyCase; // -1: all
};

// The settings from the environment, with ciCount as the default count.
FuzzSettings FuzzSettingsFromEnvironment(int ciCount);

// Runs the cases: case i mutates good[i % good.size()] and hands it to check,
// with its number of good input. Stops at the first failing case and names it.
// Each case must finish within caseLimitMs (a reader that spins is a fault).
void RunMutations(const std::vector<std::string>& good, int ciCount,
                  const std::function<void(const std::string& bytes, std::size_t goodIndex)>& check,
                  unsigned caseLimitMs = 5000);

// The number of cases the last RunMutations ran (for the tests' figures).
int LastMutationCount();

} // namespace testsupport
