// SPDX-License-Identifier: MIT
#include "kelvo/core/DrainPacer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Time stands still unless a test moves the captured clock, so the pacer runs without sleeping and
// its drains are exact. The first test walks a table of advances and expects drains at 10, 20, 45
// and 55 ms: the 25 ms gap earns one drain, not two. The second lets the drain itself move the
// clock.
TEST(DrainPacerTest, DrainsOncePerIntervalCountedFromTheEndOfTheLastDrain)
{
    CDrainPacer::TClock::time_point clock{};
    std::vector<long long> drainedAt;
    CDrainPacer pacer([&] { drainedAt.push_back(clock.time_since_epoch() / 1ms); }, 10ms,
                      [&] { return clock; });
    struct Step
    {
        std::chrono::milliseconds advance;
        bool drains;
    };
    const Step steps[] = {
        {0ms, false}, {9ms, false}, {1ms, true},  {1ms, false},
        {9ms, true},  {25ms, true}, {9ms, false}, {1ms, true},
    };
    std::vector<long long> expected;
    for (const Step& s : steps) {
        clock += s.advance;
        pacer();
        if (s.drains)
            expected.push_back(clock.time_since_epoch() / 1ms);
    }
    EXPECT_EQ(drainedAt, expected);
}

TEST(DrainPacerTest, ASlowDrainDoesNotRunAgainAtOnce)
{
    CDrainPacer::TClock::time_point clock{};
    int drains = 0;
    CDrainPacer pacer(
        [&] {
            ++drains;
            clock += 50ms; // the drain itself takes longer than the interval
        },
        10ms, [&] { return clock; });
    // The first call drains at 10 ms and ends at 60; the second, still at 60, must wait.
    clock += 10ms;
    pacer();
    pacer();
    EXPECT_EQ(drains, 1);
    clock += 10ms;
    pacer();
    EXPECT_EQ(drains, 2);
}

} // namespace
