// SPDX-License-Identifier: MIT
#include "kelvo/core/ImportedRecord.h"

#include "kelvo/res/CoreTexts.h"

#include <array>
#include <cstdio>
#include <ctime>

// Fills a scan record from an imported table, and builds a caption from such a record alone. The
// two meet in strRoot and nStarted, where Caption takes 0 to mean that no date is known.
TScanRecord CImportedRecord::Of(const TImportedScan& scan, const std::string& strFile,
                                bool bAllocated)
{
    TScanRecord record;
    if (scan.dirs.GetCount() > 0)
        record.strRoot = std::string(scan.dirs[scan.dirs.GetCount() - 1].Name());
    record.nStarted = scan.nTimestamp;
    record.options.bAllocated = bAllocated ? TRUE : FALSE;
    record.nFiles = scan.nFiles;
    record.strImportedFrom = strFile;
    record.strProgram = scan.strProgram;
    return record;
}

std::string CImportedRecord::Caption(const TScanRecord& record)
{
    const std::time_t tWhen = record.nStarted;
    std::tm local{};
    std::array<char, 64> szDate{};
    // A time that cannot be converted, or a date too long for szDate, where strftime returns 0,
    // also gives the caption without a date.
    if (record.nStarted == 0 || !localtime_r(&tWhen, &local) ||
        std::strftime(szDate.data(), szDate.size(), CoreTexts::kImportedDateFormat, &local) == 0)
        return record.strRoot + CoreTexts::kImportedNoDate;
    std::array<char, 96> szSuffix{};
    std::snprintf(szSuffix.data(), szSuffix.size(), CoreTexts::kImportedOn, szDate.data());
    return record.strRoot + szSuffix.data();
}
