// SPDX-License-Identifier: MIT
// The threaded floor: the walk of floor-walk on N threads, each reading
// whole directories, with CFloorQueue balancing the work between them.
//
//   floor-walk-threads N DIR
#include "FloorCounts.h"
#include "FloorDir.h"
#include "FloorQueue.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Reads one directory and puts its sub-directories on top of stack.
void ReadOne(CFloorQueue::TItem item, std::vector<CFloorQueue::TItem>& stack,
             std::vector<std::string>& subdirs, TFloorCounts& counts)
{
    const auto dir = std::make_shared<const CFloorDir>(item.parent ? item.parent->Fd() : AT_FDCWD,
                                                       item.name.c_str());
    item.parent.reset();
    if (!dir->IsOpen()) {
        ++counts.nFailures;
        return;
    }
    subdirs.clear();
    dir->Read(counts, subdirs);
    for (std::string& subdir : subdirs)
        stack.push_back(CFloorQueue::TItem{dir, std::move(subdir)});
}

// Counts into a local of its own and hands it over at the end, so that the
// threads share no cache line while they walk.
void Work(CFloorQueue& queue, TFloorCounts& result)
{
    TFloorCounts counts;
    std::vector<CFloorQueue::TItem> stack;
    std::vector<std::string> subdirs;
    CFloorQueue::TItem item;
    while (queue.Take(item)) {
        ReadOne(std::move(item), stack, subdirs, counts);
        while (!stack.empty()) {
            queue.ShareIfWanted(stack);
            CFloorQueue::TItem next = std::move(stack.back());
            stack.pop_back();
            ReadOne(std::move(next), stack, subdirs, counts);
        }
    }
    result = counts;
}

} // namespace

int main(int argc, char** argv)
{
    const int nThreads = argc == 3 ? std::atoi(argv[1]) : 0;
    if (nThreads < 1) {
        std::fprintf(stderr, "usage: floor-walk-threads N DIR\n");
        return 2;
    }
    CFloorQueue queue(argv[2], nThreads);
    std::vector<TFloorCounts> counts(static_cast<std::size_t>(nThreads));
    {
        std::vector<std::jthread> threads;
        threads.reserve(counts.size());
        for (TFloorCounts& mine : counts)
            threads.emplace_back([&queue, &mine] { Work(queue, mine); });
    }
    TFloorCounts total;
    for (const TFloorCounts& mine : counts)
        total += mine;
    total.Print();
    return 0;
}
