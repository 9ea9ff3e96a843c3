// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/ReportTexts.h"
#include "kelvo/history/TDirChange.h"

#include <cstdint>
#include <string>

// A figure beside the same figure in a saved scan, as the formats print it.
class CReportChange
{
public:
    // now - then in decimal, as JSON writes a number: "4096", "-512".
    static std::string Number(std::uint64_t qwNow, std::uint64_t qwThen);
    // now - then in decimal, "+" before a growth: "+4096", "-512", "0".
    static std::string Signed(std::uint64_t qwNow, std::uint64_t qwThen);
    // The same with a unit as -h writes sizes (base 1024 or 1000): "+1.2G";
    // nBase 0 for Signed.
    static std::string Sized(std::uint64_t qwNow, std::uint64_t qwThen, int nBase);
    // The text report's column: with a unit, "new" and "gone" in place of a
    // figure for a directory only in one of the scans.
    static std::string Column(const TDirChange& change, std::uint64_t qwNow, std::uint64_t qwThen,
                              int nBase);
    // The window's figure, in the window's size style: "+1.2 MB", "-300 KB",
    // "+4,096", "0", and "new" for a directory only in the newer scan.
    static std::string Shown(const TDirChange& change, std::uint64_t qwNow, std::uint64_t qwThen,
                             CReportTexts::ESizeStyle style);
    // The same for a figure in both scans, such as the total.
    static std::string Shown(std::uint64_t qwNow, std::uint64_t qwThen,
                             CReportTexts::ESizeStyle style);
    // Wide enough for now - then, which no 64-bit integer holds in every
    // case; a GCC and Clang extension.
    __extension__ using TInt128 = __int128;
    static TInt128 Delta(std::uint64_t qwNow, std::uint64_t qwThen)
    {
        return static_cast<TInt128>(qwNow) - static_cast<TInt128>(qwThen);
    }
    // The figure a directory had in the baseline: with its subdirectories'
    // bytes (bTotals) or its own.
    static std::uint64_t OldShown(const TDirChange& change, bool bTotals)
    {
        return bTotals ? change.qwOldTotal : change.qwOldBytes;
    }
    // "same-path", "new" or "gone".
    static const char* StatusName(TDirChange::EStatus eStatus);
};
