// SPDX-License-Identifier: MIT
#include "kelvo/core/Ordering.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

// Sorts indexes by 64-bit keys, one byte at a time from the lowest. SortByKey pairs each key with
// its position, counts the values of all eight bytes in one pass, then moves the pairs between two
// buffers; IndexesByKey keeps only the positions.
struct TSized
{
    std::uint64_t key;
    int nPos;
};

// Positions in key order, ties in position order (the radix passes are
// stable); passes over bytes that all keys share are left out.
std::vector<TSized> SortByKey(const std::vector<std::uint64_t>& keyOf, bool bLargestFirst)
{
    const std::size_t n = keyOf.size();
    std::vector<TSized> items(n);
    std::vector<std::array<std::size_t, 256>> counts(8);
    for (auto& c : counts)
        c.fill(0);
    for (std::size_t p = 0; p < n; ++p) {
        // Inverted keys put the largest first and still leave ties by index, which reversing the
        // finished order would not.
        const std::uint64_t key = bLargestFirst ? ~keyOf[p] : keyOf[p];
        items[p] = {key, static_cast<int>(p)};
        for (int b = 0; b < 8; ++b)
            ++counts[static_cast<std::size_t>(b)][(key >> (8 * b)) & 0xFF];
    }
    std::vector<TSized> scratch(n);
    for (int b = 0; b < 8; ++b) {
        std::array<std::size_t, 256>& count = counts[static_cast<std::size_t>(b)];
        if (n == 0 || count[(items[0].key >> (8 * b)) & 0xFF] == n)
            continue;
        std::size_t sum = 0;
        // Turns counts into each value's first place: 2, 0, 3 become 0, 2, 2.
        for (std::size_t& c : count)
            sum += std::exchange(c, sum);
        for (const TSized& item : items)
            scratch[count[(item.key >> (8 * b)) & 0xFF]++] = item;
        // After each pass the result is back in items, however many passes are skipped.
        items.swap(scratch);
    }
    return items;
}

} // namespace

std::vector<int> COrdering::IndexesByKey(const std::vector<std::uint64_t>& keyOf,
                                         bool bLargestFirst)
{
    const std::vector<TSized> sorted = SortByKey(keyOf, bLargestFirst);
    std::vector<int> indexes(sorted.size());
    for (std::size_t r = 0; r < sorted.size(); ++r)
        indexes[r] = sorted[r].nPos;
    return indexes;
}
