// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

// The report's orders: record indexes by an unsigned key (byte count, name
// rank), with a radix sort of the keys.
class COrdering
{
public:
    // The indexes 0 .. n-1 of keyOf, smallest or largest key first, equal
    // keys by index: an order that does not depend on any order before it.
    static std::vector<int> IndexesByKey(const std::vector<std::uint64_t>& keyOf,
                                         bool bLargestFirst);
};
