// SPDX-License-Identifier: MIT
// Memory of the directory table beyond the bytes of the directories' names:
// the records, the name blocks' slack, the display order and the name ranks,
// counted both by the table and by the allocator. Two trees: 1,000,000
// directories below 100,000 others, and with --deep a chain of 100,000
// levels (run it under /usr/bin/time -v for the peak); --scanned: the first
// with the identities a scan keeps for the file actions.
#include "SyntheticTree.h"
#include "kelvo/core/DirTable.h"

#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <utility>

namespace {

std::size_t Allocated()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

CDirList MakeChain(int nLevels, std::size_t& nNameBytes)
{
    CDirList dirs;
    for (int depth = nLevels - 1; depth > 0; --depth)
        dirs.Append(depth, "level", 1);
    dirs.Append(0, "/deep", 1);
    nNameBytes = std::size_t{5} * static_cast<std::size_t>(nLevels);
    return dirs;
}

} // namespace

int main(int argc, char** argv)
{
    const bool bDeep = argc > 1 && std::strcmp(argv[1], "--deep") == 0;
    // As a scan's table, with each directory's device and inode (an imported
    // scan's has none).
    const bool bScanned = argc > 1 && std::strcmp(argv[1], "--scanned") == 0;
    const std::size_t before = Allocated();
    std::size_t nNameBytes = 0;
    CDirTable table;
    table.Assign(bDeep ? MakeChain(100000, nNameBytes)
                       : CSyntheticTree::Make(1000000, nNameBytes, bScanned));
    table.SortByName(); // the ranks are part of the table once sorted by name
    const std::size_t allocated = Allocated() - before;
    const double nDirs = table.GetDirCount();
    std::printf("directories: %d, name bytes: %zu (%.1f a directory)\n", table.GetDirCount(),
                nNameBytes, static_cast<double>(nNameBytes) / nDirs);
    std::printf("table: %zu bytes counted, %zu allocated\n", table.MemoryBytes(), allocated);
    std::printf("bytes a directory beyond its name: %.2f counted, %.2f allocated "
                "(target: at most 48)\n",
                static_cast<double>(table.MemoryBytes() - nNameBytes) / nDirs,
                static_cast<double>(allocated - nNameBytes) / nDirs);
    return 0;
}
