// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TWalkOptions.h"

#include <cstdint>
#include <string>

// What the report shown was made from, in one place for whatever keeps or
// compares it (the scan history): where and when its tree was read and the
// options that change its numbers. A scan here and an import fill the same
// record.
struct TScanRecord
{
    std::string strRoot;       // the root's full path, as the scan or the export names it
    std::int64_t nStarted = 0; // seconds since 1970 UTC; for an import the export's own time
                               // (when it was written), 0 when the export does not tell
    TWalkOptions options;      // for an import only bAllocated: nothing else is known
    std::uint64_t nFiles = 0;
    std::string strImportedFrom; // the export file read; empty for a scan made here
    std::string strProgram;      // for an import, the exporting program: "ncdu 1.18"

    bool IsImported() const { return !strImportedFrom.empty(); }
};
