// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TScanRecord.h"

#include <optional>
#include <string>

class CDirTable;
class CViewHistory;

// Open Scan's way into the report: an export read into the table, and kept
// in the history as the scan the export was made from, at the export's time.
class CReportImport
{
public:
    // A bad strFile gets a message box and changes nothing: none then; else
    // the record of what the table now shows.
    static std::optional<TScanRecord> Read(const std::string& strFile, CDirTable& table,
                                           CViewHistory& history);
};
