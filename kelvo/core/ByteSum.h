// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <limits>

// Byte counts that stop at the largest count instead of wrapping: a tree of
// more than 2^64 - 1 bytes reports 2^64 - 1.
class CByteSum
{
public:
    static constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

    static std::uint64_t Add(std::uint64_t a, std::uint64_t b)
    {
        std::uint64_t sum = 0;
        return __builtin_add_overflow(a, b, &sum) ? kMax : sum;
    }
};
