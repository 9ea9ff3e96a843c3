// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// One saved scan: where and when it ran, the options that change its
// numbers, and what it counted.
struct THistoryScan
{
    std::int64_t nId = 0;   // given by the store
    std::string strRoot;    // the start directory's full path, bytes as read
    std::string strStarted; // UTC, "2026-12-25T21:47:00Z"
    std::int64_t nDurationMs = 0;
    bool bAllocated = false;
    bool bLinksOnce = false;
    bool bSkipHidden = false;
    bool bOneFileSystem = false;
    std::string strExcludes; // the patterns, each ended by a newline
    std::uint64_t nDirs = 0;
    std::uint64_t nFiles = 0;
    std::uint64_t qwTotal = 0;
    std::uint64_t nUnread = 0;
    bool bStopped = false;
    std::string strVersion; // the program that made it

    // Whether every directory was read to the end: only such a scan is a
    // baseline unless one is asked for by its id.
    bool IsComplete() const { return !bStopped && nUnread == 0; }
    // Same root and the same options: their numbers mean the same.
    bool IsComparableWith(const THistoryScan& other) const
    {
        return strRoot == other.strRoot && bAllocated == other.bAllocated &&
               bLinksOnce == other.bLinksOnce && bSkipHidden == other.bSkipHidden &&
               bOneFileSystem == other.bOneFileSystem && strExcludes == other.strExcludes;
    }
};
