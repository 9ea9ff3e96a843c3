// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// What a program asks of the scan history for one scan: where it is kept,
// whether the scan goes into it and how many complete scans of a root stay
// after it, and which saved scan it is compared with.
struct THistoryOptions
{
    std::string strHistoryFile; // empty: CHistoryStore::DefaultPath
    bool bSave = false;
    int nKeep = -1; // -1: the store's default
    // Beside the saved scan WHEN names: an id, a date or an age; "" for the
    // last comparable one.
    bool bCompare = false;
    std::string strCompareWhen;
    std::int64_t nForget = 0; // a saved scan to remove
};
