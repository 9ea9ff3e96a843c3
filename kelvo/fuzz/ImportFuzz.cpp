// SPDX-License-Identifier: MIT
// Any bytes as an export: reading them must neither crash nor keep a half
// read table, and what it accepts must be a table whose totals add up.
#include "kelvo/core/ByteSum.h"
#include "kelvo/core/ScanImport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = memfd_create("export", MFD_CLOEXEC);
    if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size) || lseek(fd, 0, SEEK_SET) != 0)
        std::abort();
    TImportedScan scan;
    CScanImport import;
    const bool bRead = import.Read(fd, scan);
    close(fd);
    if (!bRead && (scan.dirs.GetCount() != 0 || import.Error().empty()))
        std::abort();
    if (bRead) {
        const int nLast = scan.dirs.GetCount() - 1;
        if (nLast < 0 || scan.dirs[nLast].nParent != TDirInfo::kNoParent)
            std::abort();
        std::uint64_t qwSum = 0;
        for (int i = 0; i <= nLast; ++i)
            qwSum = CByteSum::Add(qwSum, scan.dirs[i].dwSize);
        if (scan.dirs[nLast].qwTotal != qwSum)
            std::abort();
    }
    return 0;
}
