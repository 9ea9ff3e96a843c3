// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TImportedScan.h"
#include "kelvo/core/TScanRecord.h"

#include <string>

// The record and the caption of a report read from another program's export.
class CImportedRecord
{
public:
    // What scan, read from strFile with allocated sizes or not, was made
    // from; call before its table is taken.
    static TScanRecord Of(const TImportedScan& scan, const std::string& strFile, bool bAllocated);
    // "PATH (imported DATE)", DATE in local time as "2026-12-25 21:47"; an
    // export that tells no time gives "PATH (imported)": no date is made up.
    static std::string Caption(const TScanRecord& record);
};
