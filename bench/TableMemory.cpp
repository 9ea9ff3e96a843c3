// Memory of a table of 1,000,000 directories beyond the bytes of their paths:
// the records, the path blocks' slack and the display order, counted both by
// the table and by the allocator.
#include "kelvo/core/DirList.h"

#include <cstdio>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

int main()
{
    constexpr int kRecords = 1000000;
    std::mt19937_64 rng(42);
    const struct mallinfo2 before = mallinfo2();
    std::size_t pathBytes = 0;
    {
        CDirList dirs;
        std::string path;
        for (int i = 0; i < kRecords; ++i) {
            path = "/home/user" + std::to_string(rng() % 50) + "/project" +
                   std::to_string(rng() % 1000) + "/src/module" + std::to_string(i);
            pathBytes += path.size();
            dirs.Append(path, rng() % 300000);
        }
        dirs.Compact();
        const std::vector<int> order(kRecords);
        const struct mallinfo2 after = mallinfo2();
        const double counted =
            static_cast<double>(dirs.MemoryBytes() + order.capacity() * sizeof(int) - pathBytes);
        const double allocated = static_cast<double>(after.uordblks + after.hblkhd -
                                                     before.uordblks - before.hblkhd - pathBytes);
        std::printf("directories: %d, path bytes: %zu (%.1f a directory)\n", kRecords, pathBytes,
                    static_cast<double>(pathBytes) / kRecords);
        std::printf("table bytes a directory beyond its path: %.2f counted, %.2f allocated "
                    "(target: at most 32)\n",
                    counted / kRecords, allocated / kRecords);
    }
    return 0;
}
