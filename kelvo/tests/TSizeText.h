// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// A size and the texts the report writes for it, grouped and in units; the
// window, paper and kelvo-report are checked against the same values.
struct TSizeText
{
    std::uint64_t qwBytes;
    const char* pszGrouped;
    const char* pszHuman;
};

inline constexpr TSizeText kSizeTexts[] = {
    {0, "0", "0 B"},
    {999, "999", "999 B"},
    {1000, "1,000", "1000 B"},
    {999999999, "999,999,999", "954 MB"},
    {1000000000, "1,000,000,000", "954 MB"},
    {4294967295ULL, "4,294,967,295", "4.0 GB"},
    {4294967296ULL, "4,294,967,296", "4.0 GB"},
    {9223372036854775808ULL, "9,223,372,036,854,775,808", "8.0 EB"},
    {18446744073709551615ULL, "18,446,744,073,709,551,615", "16 EB"},
};
