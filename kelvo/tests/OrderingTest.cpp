// SPDX-License-Identifier: MIT
#include "kelvo/core/Ordering.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <vector>

namespace {

// The order a stable comparison sort of the indexes gives, as the oracle.
std::vector<int> StableOrder(const std::vector<std::uint64_t>& keyOf, bool bLargestFirst)
{
    std::vector<int> order(keyOf.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const std::uint64_t ka = keyOf[static_cast<std::size_t>(a)];
        const std::uint64_t kb = keyOf[static_cast<std::size_t>(b)];
        return bLargestFirst ? ka > kb : ka < kb;
    });
    return order;
}

TEST(OrderingTest, EqualKeysStandInIndexOrderBothWays)
{
    const std::vector<std::uint64_t> sizes = {5, 9, 9, 1, 5};
    EXPECT_EQ(COrdering::IndexesByKey(sizes, true), (std::vector<int>{1, 2, 0, 4, 3}));
    EXPECT_EQ(COrdering::IndexesByKey(sizes, false), (std::vector<int>{3, 0, 4, 1, 2}));
    EXPECT_TRUE(COrdering::IndexesByKey({}, true).empty());
    EXPECT_EQ(COrdering::IndexesByKey({7}, false), (std::vector<int>{0}));
}

// Few distinct keys, so that most tie, spread over all eight bytes or kept in
// the lowest, and keys that differ only in the highest byte, where the radix
// passes over the shared bytes are left out.
TEST(OrderingTest, RandomTablesGiveTheStableSortsOrder)
{
    std::mt19937_64 rng(20261226);
    for (int table = 0; table < 300; ++table) {
        const std::size_t n = rng() % 300;
        const std::uint64_t distinct = 1 + rng() % (table % 3 == 0 ? 4 : 400);
        const std::uint64_t spread = table % 3 == 1   ? 1
                                     : table % 3 == 2 ? std::uint64_t{1} << 56
                                                      : 0x9E3779B97F4A7C15ULL;
        std::vector<std::uint64_t> keys(n);
        for (std::uint64_t& key : keys)
            key = rng() % distinct * spread;
        for (const bool bLargestFirst : {true, false})
            ASSERT_EQ(COrdering::IndexesByKey(keys, bLargestFirst),
                      StableOrder(keys, bLargestFirst))
                << "table " << table << " largest first " << bLargestFirst;
    }
}

} // namespace
