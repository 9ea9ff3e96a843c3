// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// How far a scan has come: what it has counted so far and where it is.
struct TScanProgress
{
    // Directories counted, those of a subtree that later dropped out of the walk included.
    int nDirs = 0;
    std::uint64_t qwFiles = 0; // files counted
    std::uint64_t qwBytes = 0; // their bytes, saturated at 2^64 - 1
    std::string strDir;        // full path of the directory being read, empty before the walk
};
