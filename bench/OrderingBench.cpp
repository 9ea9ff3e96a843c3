// SPDX-License-Identifier: MIT
// The three orderings of the report on a synthetic tree of 1,000,000
// directories below 100,000 others, against std::sort of the same keys: the
// full paths for the name order, the byte counts for the others. The name
// order sorts ranks made once per scan; NameRanks is their cost.
#include "SyntheticTree.h"
#include "kelvo/core/DirTable.h"
#include "kelvo/core/NameRank.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kModules = 1000000;

// KELVO_BENCH_ORDER_MODULES sets another size (4,000,000 makes 4.1 million
// records).
int Modules()
{
    const char* pszModules = std::getenv("KELVO_BENCH_ORDER_MODULES");
    const int nModules = pszModules ? std::atoi(pszModules) : 0;
    return nModules > 0 ? nModules : kModules;
}

CDirTable& Table()
{
    static CDirTable table;
    if (table.GetDirCount() == 0) {
        std::size_t nNameBytes = 0;
        table.Assign(CSyntheticTree::Make(Modules(), nNameBytes));
        // The ranks are made by the first name sort after a scan.
        table.SortByName();
        table.Revert();
    }
    return table;
}

std::vector<std::uint64_t> Sizes()
{
    std::vector<std::uint64_t> sizes;
    const CDirTable& table = Table();
    sizes.reserve(static_cast<std::size_t>(table.GetDirCount()));
    for (int i = 0; i < table.GetDirCount(); ++i)
        sizes.push_back(table.GetDirs()[i].dwSize);
    return sizes;
}

const std::vector<std::string>& Paths()
{
    static std::vector<std::string> paths;
    const CDirTable& table = Table();
    if (paths.empty()) {
        paths.resize(static_cast<std::size_t>(table.GetDirCount()));
        for (int i = 0; i < table.GetDirCount(); ++i)
            table.GetDirs().PathOf(i, paths[static_cast<std::size_t>(i)]);
    }
    return paths;
}

template <void (CDirTable::*Sort)()> void BM_Ordering(benchmark::State& state)
{
    CDirTable& table = Table();
    for (auto _ : state) {
        state.PauseTiming();
        table.Revert(); // back to scan order
        state.ResumeTiming();
        (table.*Sort)();
        benchmark::ClobberMemory();
    }
    state.counters["records"] = table.GetDirCount();
}

void BM_NameRanks(benchmark::State& state)
{
    const CDirList& dirs = Table().GetDirs();
    for (auto _ : state)
        benchmark::DoNotOptimize(CNameRank::Of(dirs));
}

template <class Key, class Compare>
void StdSort(benchmark::State& state, const std::vector<Key>& keys, Compare compare)
{
    std::vector<Key> copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy = keys;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end(), compare);
        benchmark::ClobberMemory();
    }
}

void BM_StdSortPaths(benchmark::State& state)
{
    const std::vector<std::string_view> keys(Paths().begin(), Paths().end());
    StdSort(state, keys, std::less<std::string_view>());
}

void BM_StdSortSizesDown(benchmark::State& state)
{
    StdSort(state, Sizes(), std::greater<std::uint64_t>());
}

void BM_StdSortSizesUp(benchmark::State& state)
{
    StdSort(state, Sizes(), std::less<std::uint64_t>());
}

} // namespace

BENCHMARK(BM_Ordering<&CDirTable::SortByName>)->Name("SortByName")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortPaths)->Name("StdSortPaths")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameRanks)->Name("NameRanks")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordering<&CDirTable::SortBySizeDown>)
    ->Name("SortBySizeDown")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortSizesDown)->Name("StdSortSizesDown")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordering<&CDirTable::SortBySizeUp>)
    ->Name("SortBySizeUp")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortSizesUp)->Name("StdSortSizesUp")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
