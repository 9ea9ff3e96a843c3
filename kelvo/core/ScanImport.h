// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TImportedScan.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Reads the JSON export of ncdu (`ncdu -o FILE`) or gdu (`gdu -o FILE`)
// into a table, streaming: nothing but the table and the open directories'
// names is kept. Names are taken byte for byte, as ncdu writes them (not
// always UTF-8). Each directory counts the sizes of the entries directly in
// it that are not directories, as a scan counts them: their apparent sizes,
// or with bAllocated their allocated ones; entries the export marks as
// excluded count nothing. Anything that is not such an export, is cut short
// or passes a limit is refused with the line and byte where it goes wrong.
class CScanImport
{
public:
    static constexpr int kMaxDepth = 1000000;               // directory levels
    static constexpr std::uint64_t kMaxEntries = 100000000; // files and directories
    static constexpr std::size_t kMaxNameBytes = 4096;
    static constexpr int kMaxExtraNesting = 32; // objects and arrays inside an entry's fields

    explicit CScanImport(bool bAllocated = false) : m_bAllocated(bAllocated) {}

    // Reads the export from fd to its end; false with Error() on a fault.
    bool Read(int fd, TImportedScan& scan);
    // Reads it from a file; the error then begins with the file's path.
    bool ReadFile(const std::string& strPath, TImportedScan& scan);
    const std::string& Error() const { return m_strError; }

private:
    bool m_bAllocated;
    std::string m_strError;
};
