// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TWalkOptions.h"

#include <cstdint>
#include <string>
#include <vector>

// What one run of kelvo-report is asked to do, as its command line says it.
struct TReportOptions
{
    enum EFormat
    {
        kText, // the window's report: header, grouped bytes with shares, total
        kRaw,  // "bytes TAB path" records
        kCsv,
        kJson,
    };

    EFormat format = kText;
    bool bFormatGiven = false; // --format or --raw was on the command line
    bool bNull = false;        // raw records end with NUL instead of newline
    int nHumanBase = 0;        // 1024 or 1000 for sizes with a unit, 0 for plain bytes
    bool bTotals = false;
    int nMaxDepth = -1; // levels below PATH that are printed; -1 for all
    bool bProgress = false;
    TWalkOptions walk{.nJobs = TWalkOptions::DefaultJobs()};
    std::vector<int> sorts; // CDirTable sort modes, in the order given
    bool bFilter = false;
    std::string strMinK;
    bool bFind = false;
    std::string strFind;
    bool bMatchCase = false;
    std::string strPath = ".";
    bool bPathGiven = false;
    // An export of ncdu or gdu whose tree is reported instead of a scan.
    std::string strImport;

    // The scan history: where it is kept (empty: CHistoryStore::DefaultPath),
    // whether this scan goes into it, and how many complete scans of a root
    // stay after it.
    std::string strHistoryFile;
    bool bSave = false;
    int nKeep = -1; // -1: the store's default
    // Beside the saved scan WHEN names ("": the last comparable one).
    bool bCompare = false;
    std::string strCompareWhen;
    bool bSortGrowth = false; // by the change, after the sorts above
    // Lists the saved scans (of PATH when given) instead of scanning.
    bool bHistory = false;
    std::int64_t nForget = 0; // a saved scan to remove first
};
