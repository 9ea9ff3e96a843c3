// SPDX-License-Identifier: MIT
#include "kelvo/ui/ReportImport.h"

#include "kelvo/core/DirTable.h"
#include "kelvo/core/ImportedRecord.h"
#include "kelvo/ui/ScanOpener.h"
#include "kelvo/ui/ViewHistory.h"

#include <chrono>
#include <ctime>

// Loads an exported scan into the table and enters it in the history. A failed read returns before
// either is changed. The record is built while the scan is still whole, because Import then takes
// its contents; the history is told before the import and again after it.
std::optional<TScanRecord> CReportImport::Read(const std::string& strFile, CDirTable& table,
                                               CViewHistory& history)
{
    const bool bAllocated = table.GetScanOptions().bAllocated != FALSE;
    std::optional<TImportedScan> scan = CScanOpener::Read(strFile, bAllocated);
    if (!scan)
        return std::nullopt;
    TScanRecord record = CImportedRecord::Of(*scan, strFile, bAllocated);
    history.BeginScan(table.GetScanOptions(), record.strRoot);
    table.Import(std::move(*scan));
    // A start time of 0 counts as unknown and is replaced by the current time.
    history.ScanDone(table, record.nStarted != 0 ? record.nStarted : std::time(nullptr),
                     std::chrono::milliseconds(0), record.strProgram);
    return record;
}
