// SPDX-License-Identifier: MIT
// Splicing the rescan of one directory of 10,000 sub-directories into tables
// of two sizes made by CSyntheticTree, in scan order and sorted by size, and
// the median of the rounds, with a full sort by size of the same table beside
// it, measured in the same run.
#include "MedianTime.h"
#include "SyntheticTree.h"
#include "kelvo/core/TableEdit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// A directory with nDirs sub-directories, as its walk would give them.
CDirList Fresh(int nDirs)
{
    CDirList dirs;
    for (int i = 0; i < nDirs; ++i)
        dirs.Append(1, "fresh" + std::to_string(i), static_cast<std::uint64_t>(i) * 7919 % 300000);
    dirs.Append(0, "/rescanned", 12345);
    return dirs;
}

// The scan-order index of the first record named "src": a small subtree
// in the middle of the table's first user.
int SomeSrc(const CDirTable& table)
{
    for (int i = 0; i < table.GetDirCount(); ++i)
        if (table.GetDirs()[i].Name() == "src")
            return i;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int nRounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const CDirList fresh = Fresh(10000);
    for (const int nModules : {1000000, 4000000}) {
        std::size_t nNameBytes = 0;
        CDirTable table;
        table.Assign(CSyntheticTree::Make(nModules, nNameBytes));
        const int nSrc = SomeSrc(table);
        for (const bool bSorted : {false, true}) {
            if (bSorted)
                table.SortBySizeDown();
            else
                table.Revert();
            // Each round replaces what the round before spliced in.
            int nAt = nSrc;
            const double splice = MedianMs(nRounds, [&] {
                const int nFirst = CTableEdit::SubtreeStart(table.GetDirs(), nAt);
                CTableEdit::Splice(table, nAt, fresh);
                nAt = nFirst + fresh.GetCount() - 1;
            });
            std::printf("%d records, %s: splice of 10,000 directories %.1f ms\n",
                        table.GetDirCount(), bSorted ? "sorted by size" : "scan order", splice);
        }
        const double sort = MedianMs(nRounds, [&] { table.SortBySizeDown(); });
        std::printf("%d records: a full sort by size %.1f ms\n", table.GetDirCount(), sort);
    }
    return 0;
}
