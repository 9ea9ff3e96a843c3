// SPDX-License-Identifier: MIT
// Rescan This Directory against a full scan, on a tree made by make-tree
// (bench/rescan.sh makes a 4m one with a 100k one inside): the full scan,
// then rescans of DIR/extra/top0 (10,110 files) and of DIR/top0 (101,010
// files) spliced into the table sorted by size with totals, as the window
// most often shows it, each split into the walk and the splice; and the
// table's bytes a directory, the identities kept for the file actions among
// them. The median of the rounds.
//
//   bench-rescan DIR [ROUNDS]
#include "MedianTime.h"
#include "kelvo/core/DirTable.h"
#include "kelvo/core/TableEdit.h"
#include "platform/base/CurrentDir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

int IndexOf(const CDirTable& table, const std::string& path)
{
    for (int i = 0; i < table.GetDirCount(); ++i)
        if (table.GetDirs().PathOf(i).str() == path)
            return i;
    std::fprintf(stderr, "%s is not in the table\n", path.c_str());
    std::exit(1);
}

// The walk and the splice, each the median of its rounds.
void TimeRescan(CDirTable& table, const std::string& path, int nRounds, const char* pszOrder)
{
    CDirTable part;
    part.SetScanOptions(table.GetScanOptions());
    const double walk = MedianMs(nRounds, [&] {
        CCurrentDir::Set(path.c_str());
        part.Scan();
    });
    // A splice of as many records as it replaces leaves the directory where it was.
    const int nIndex = IndexOf(table, path);
    const double splice =
        MedianMs(nRounds, [&] { CTableEdit::Splice(table, nIndex, part.GetDirs()); });
    std::printf("rescan of %s, %s: walk %.1f ms, splice %.1f ms\n", path.c_str(), pszOrder, walk,
                splice);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-rescan DIR [ROUNDS]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int nRounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    CDirTable table;
    table.SetScanOptions({.nJobs = TWalkOptions::DefaultJobs()});
    table.SetTotals(TRUE);
    const double full = MedianMs(nRounds, [&] {
        CCurrentDir::Set(dir.c_str());
        table.Scan();
    });
    const TScanProgress counted = table.Progress();
    std::printf("full scan of %s: %.1f ms (%d directories, %llu files, %d jobs)\n", dir.c_str(),
                full, table.GetDirCount(), static_cast<unsigned long long>(counted.qwFiles),
                table.GetScanOptions().nJobs);
    for (const bool bByName : {false, true}) {
        if (bByName)
            table.SortByName();
        else
            table.SortBySizeDown();
        const char* pszOrder = bByName ? "by name" : "by size";
        TimeRescan(table, dir + "/extra/top0", nRounds, pszOrder);
        TimeRescan(table, dir + "/top0", nRounds, pszOrder);
    }
    const double nDirs = table.GetDirCount();
    std::printf("table: %.2f bytes a directory, %.2f of them the identities\n",
                static_cast<double>(table.MemoryBytes()) / nDirs,
                static_cast<double>(sizeof(TFileIdentity)));
    return 0;
}
