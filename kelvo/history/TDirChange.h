// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// A directory of a scan beside its baseline: its figures then, or none for
// a directory that is new; for one that is gone, its path and old figures.
struct TDirChange
{
    enum EStatus : std::uint8_t
    {
        kSamePath, // in both scans
        kNew,      // only in the newer one
        kGone,     // only in the baseline
    };

    EStatus eStatus = kNew;
    std::uint64_t qwOldBytes = 0; // its own files' bytes in the baseline
    std::uint64_t qwOldTotal = 0; // with everything below it, in the baseline
    std::string strPath;          // only for kGone: the newer scan has no record of it
};
