// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirList.h"
#include "kelvo/core/TUnread.h"

#include <cstdint>
#include <string>
#include <vector>

// A scan read from another program's export: its table as a scan of the
// same tree would make it, and what the export tells of itself.
struct TImportedScan
{
    CDirList dirs;               // in post-order, the root last
    std::vector<TUnread> unread; // directories the exporting program could not read
    std::string strProgram;      // "ncdu 1.18"
    std::int64_t nTimestamp = 0; // when it was exported, seconds since 1970 UTC; 0 if not told
    std::uint64_t nFiles = 0;
};
