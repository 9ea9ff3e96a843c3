// SPDX-License-Identifier: MIT
#include "kelvo/core/Ordering.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The exchange procedure itself, quadratic, as the oracle.
template <class Key, class Compare>
void ExchangeSort(std::vector<int>& order, const std::vector<Key>& keyOf, Compare compare)
{
    const std::size_t n = order.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (compare(keyOf[static_cast<std::size_t>(order[j])],
                        keyOf[static_cast<std::size_t>(order[i])]) < 0)
                std::swap(order[i], order[j]);
}

template <class Key, class Compare>
void FastSort(std::vector<int>& order, const std::vector<Key>& keyOf, Compare compare)
{
    std::vector<Key> keyAt;
    keyAt.reserve(order.size());
    for (int index : order)
        keyAt.push_back(keyOf[static_cast<std::size_t>(index)]);
    COrdering::Apply(order, keyAt, compare);
}

std::vector<int> Identity(std::size_t n)
{
    std::vector<int> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = static_cast<int>(i);
    return order;
}

struct TSizeSort
{
    std::function<std::strong_ordering(std::uint64_t, std::uint64_t)> compare;
    bool bLargestFirst;
};
const TSizeSort kDown = {[](std::uint64_t a, std::uint64_t b) { return b <=> a; }, true};
const TSizeSort kUp = {[](std::uint64_t a, std::uint64_t b) { return a <=> b; }, false};

void ExchangeSort(std::vector<int>& order, const std::vector<std::uint64_t>& sizes,
                  const TSizeSort& sort)
{
    ExchangeSort(order, sizes, sort.compare);
}

// Byte counts have their own radix path; the comparison path must agree.
void FastSort(std::vector<int>& order, const std::vector<std::uint64_t>& sizes,
              const TSizeSort& sort)
{
    std::vector<int> compared = order;
    FastSort(compared, sizes, sort.compare);
    std::vector<std::uint64_t> sizeAt;
    sizeAt.reserve(order.size());
    for (int index : order)
        sizeAt.push_back(sizes[static_cast<std::size_t>(index)]);
    COrdering::ApplyByKey(order, sizeAt, sort.bLargestFirst);
    EXPECT_EQ(order, compared);
}
const auto kBytes = [](const std::string& a, const std::string& b) { return a <=> b; };

TEST(OrderingTest, DocumentedExamples)
{
    const std::vector<std::string> paths = {"C:\\B", "C:\\a", "C:\\A"};
    std::vector<int> order = Identity(3);
    FastSort(order, paths, kBytes);
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1})) << "C:\\A, C:\\B, C:\\a";

    const std::vector<std::uint64_t> sizes = {5, 9, 9, 1};
    order = Identity(4);
    FastSort(order, sizes, kDown);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 3})) << "the first 9 is the one that stood second";
}

TEST(OrderingTest, TiesFollowTheExchangesNotStability)
{
    // Sizes 1, 2, 2 ascending from this order: the exchange of 2 and 1 at
    // positions 0 and 2 moves the first 2 behind the second.
    const std::vector<std::uint64_t> sizes = {2, 2, 1};
    std::vector<int> fast = Identity(3);
    std::vector<int> oracle = fast;
    FastSort(fast, sizes, kUp);
    ExchangeSort(oracle, sizes, kUp);
    EXPECT_EQ(oracle, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(fast, oracle);
}

TEST(OrderingTest, EveryTableOfUpToSevenRecordsOverThreeKeys)
{
    for (std::size_t n = 0; n <= 7; ++n) {
        std::size_t combos = 1;
        for (std::size_t i = 0; i < n; ++i)
            combos *= 3;
        for (std::size_t code = 0; code < combos; ++code) {
            std::vector<std::uint64_t> sizes(n);
            for (std::size_t i = 0, c = code; i < n; ++i, c /= 3)
                sizes[i] = c % 3;
            for (const TSizeSort& order : {kUp, kDown}) {
                std::vector<int> fast = Identity(n);
                std::vector<int> oracle = fast;
                FastSort(fast, sizes, order);
                ExchangeSort(oracle, sizes, order);
                ASSERT_EQ(fast, oracle) << "n " << n << " code " << code;
            }
        }
    }
}

// Random tables with few distinct keys, each put through a random sequence
// of the three orderings, every one starting from the order the last left.
TEST(OrderingTest, RandomTablesAndSuccessiveSortsMatchTheExchangeProcedure)
{
    std::mt19937_64 rng(20261222);
    for (int table = 0; table < 300; ++table) {
        const std::size_t n = 1 + rng() % 200;
        const std::uint64_t distinct = 1 + rng() % (table % 3 == 0 ? 4 : 40);
        // An odd factor keeps ties and spreads the keys over all eight bytes.
        const std::uint64_t spread = table % 2 ? 1 : 0x9E3779B97F4A7C15ULL;
        std::vector<std::uint64_t> sizes(n);
        std::vector<std::string> paths(n);
        for (std::size_t i = 0; i < n; ++i) {
            sizes[i] = rng() % distinct * spread;
            paths[i] = "/d" + std::to_string(rng() % distinct);
        }
        std::vector<int> fast = Identity(n);
        std::vector<int> oracle = fast;
        for (int step = 0; step < 6; ++step) {
            const int which = static_cast<int>(rng() % 3);
            if (which == 0) {
                FastSort(fast, paths, kBytes);
                ExchangeSort(oracle, paths, kBytes);
            } else if (which == 1) {
                FastSort(fast, sizes, kDown);
                ExchangeSort(oracle, sizes, kDown);
            } else {
                FastSort(fast, sizes, kUp);
                ExchangeSort(oracle, sizes, kUp);
            }
            ASSERT_EQ(fast, oracle) << "table " << table << " step " << step << " sort " << which;
        }
    }
}

TEST(OrderingTest, DistinctKeysEndInKeyOrder)
{
    std::mt19937_64 rng(7);
    std::vector<std::uint64_t> sizes(5000);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i] = i * 7919 % 5003;
    std::vector<int> order = Identity(sizes.size());
    std::shuffle(order.begin(), order.end(), rng);
    FastSort(order, sizes, kDown);
    for (std::size_t k = 1; k < order.size(); ++k)
        ASSERT_GT(sizes[static_cast<std::size_t>(order[k - 1])],
                  sizes[static_cast<std::size_t>(order[k])]);
}

} // namespace
