// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TUnread.h"
#include "kelvo/history/THistoryScan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a report says around its rows.
struct TReportSummary
{
    std::string strRoot;         // full path of the directory scanned
    int nDirs = 0;               // directories counted, printed or not
    std::uint64_t qwTotal = 0;   // bytes of them all
    std::vector<TUnread> unread; // sorted by path
    bool bStopped = false;       // the scan or the rows were interrupted
    // With --compare: the rows carry their change, since baseline when one
    // was found (else every directory is new).
    bool bCompared = false;
    std::optional<THistoryScan> baseline;
};
