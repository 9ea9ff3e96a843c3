// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// Sizes as du -h and du --si write them: below one unit the plain number;
// otherwise one decimal under ten units and none from there, always rounded
// up, with K, M, G, T, P, E (k for a thousand).
class CHumanSize
{
public:
    // nBase is 1024 or 1000.
    static std::string Text(std::uint64_t qwBytes, int nBase);
};
