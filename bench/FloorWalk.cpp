// SPDX-License-Identifier: MIT
// The single-thread floor: the least a walk must do to size a tree, so that a
// walker's time can be set against it. Depth first, one descriptor open per
// level of the current directory's path (a tree deeper than the descriptor
// limit is not for it).
//
//   floor-walk DIR
#include "FloorCounts.h"
#include "FloorDir.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <vector>

namespace {

void Walk(int parentFd, const char* name, TFloorCounts& counts)
{
    const CFloorDir dir(parentFd, name);
    if (!dir.IsOpen()) {
        ++counts.nFailures;
        return;
    }
    std::vector<std::string> subdirs;
    dir.Read(counts, subdirs);
    for (const std::string& subdir : subdirs)
        Walk(dir.Fd(), subdir.c_str(), counts);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: floor-walk DIR\n");
        return 2;
    }
    TFloorCounts counts;
    Walk(AT_FDCWD, argv[1], counts);
    counts.Print();
    return 0;
}
