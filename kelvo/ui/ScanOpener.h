// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TImportedScan.h"
#include "kelvo/core/TScanRecord.h"

#include <optional>
#include <string>

// The window's side of Open Scan that needs no report: the file dialog, the
// message on a bad export, the question before an imported report is
// replaced by a scan here.
class CScanOpener
{
public:
    // The export the user picked in the file dialog; nothing on cancel.
    static std::optional<std::string> Choose();
    // Reads strFile; a bad one gets a message box with the reader's words
    // (the line and byte where it goes wrong) and gives nothing.
    static std::optional<TImportedScan> Read(const std::string& strFile, bool bAllocated);
    // Whether the user wants strPath, a path of the imported report
    // record, scanned on this computer.
    static bool ConfirmScanHere(const TScanRecord& record, const std::string& strPath);
};
