// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/history/THistoryScan.h"
#include "kelvo/report/TReportOptions.h"

#include <string>
#include <vector>

// The saved scans as --history lists them, one a line in the format the
// options ask for: id, start time, root, total bytes, directories and the
// flags (the options that change the numbers, and whether it is complete).
//   text: "Saved scans: N", then "ID TAB TIME TAB TOTAL TAB DIRECTORIES TAB
//         FLAGS TAB ROOT" ("-" for no flags)
//   raw:  the same fields without the heading, each record ended as --null
//         says
//   csv:  "id,time,root,total,directories,flags"
//   json: {"scans":[{"id":N,"time":T,"root":P,"total":N,"directories":N,
//         "flags":[...]},...]}
class CHistoryListing
{
public:
    static void Write(const std::vector<THistoryScan>& scans, const TReportOptions& options,
                      bool bTerminal, std::string& out);
    // allocated, links-once, skip-hidden, one-file-system, excludes, stopped,
    // unread, each the scan has.
    static std::vector<const char*> Flags(const THistoryScan& scan);
};
