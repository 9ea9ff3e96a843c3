// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TScanProgress.h"
#include "platform/base/String.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The report's texts and figures, the same in the window, on paper, for a
// screen reader and on the command line.
class CReportTexts
{
public:
    // How the window writes a size: every digit (grouped) or in units.
    enum class ESizeStyle
    {
        kGrouped,
        kHuman,
    };

    // Decimal text grouped in threes: "1,234,567", "18,446,744,073,709,551,615".
    static CString Bytes(std::uint64_t qwBytes);
    // HumanSize in powers of 1024 with the unit names users know: "1.2 GB",
    // "340 MB", "12 KB", "999 B".
    static CString HumanBytes(std::uint64_t qwBytes);
    // Bytes or HumanBytes, as style says.
    static CString Size(std::uint64_t qwBytes, ESizeStyle style);
    // " (12.50%)" for a share of 12.5 (a percentage, not a fraction).
    static CString Share(double dPercent);
    // Sizes as du -h and du --si write them: below one unit the plain number;
    // otherwise one decimal under ten units and none from there, always
    // rounded up, with K, M, G, T, P, E (k for a thousand). nBase is 1024 or
    // 1000.
    static std::string HumanSize(std::uint64_t qwBytes, int nBase);

    // The report's first and last lines: "Directories found: 12" and
    // "Total bytes: 1,234,567" (or the figure given, as "1.2M").
    static CString Header(int nDirs);
    static CString Total(std::uint64_t qwTotal, ESizeStyle style = ESizeStyle::kGrouped);
    static CString Total(const std::string& strFigure);
    // The lines after the rows: the total, then "Scan stopped: the report is
    // incomplete." after a stop, then "Directories not read: %d" when the
    // scan could not read some.
    static std::vector<CString> ClosingLines(std::uint64_t qwTotal, bool bStopped,
                                             std::size_t nUnread,
                                             ESizeStyle style = ESizeStyle::kGrouped);
    static CString Unread(std::size_t nUnread);
    // A row as one text, as a screen reader reads it: "1,234 (5.00%) /path",
    // its share of qwTotal.
    static CString Row(std::uint64_t qwSize, std::uint64_t qwTotal, const CString& strPath,
                       ESizeStyle style = ESizeStyle::kGrouped);

    // The scanning window's counts: "12 directories, 3,456 files, 6,789 bytes".
    static CString ScanCounts(const TScanProgress& progress);
    // The progress line's counts, before the directory being read:
    // "1,234 directories, 56,789 files, 3.0M: ".
    static std::string ProgressCounts(const TScanProgress& progress);
};
