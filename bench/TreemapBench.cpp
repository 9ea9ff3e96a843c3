// SPDX-License-Identifier: MIT
// The treemap of a synthetic tree like a real disk's (100,000 and 400,000
// leaf directories with every directory above them, as in a 1M- and a
// 4M-file tree) at 1600 x 1000: layout alone, layout and cushion paint, and
// the bytes the layout keeps for each drawn tile.
#include "SyntheticTree.h"
#include "kelvo/core/TreemapLayout.h"
#include "kelvo/core/TreemapPainter.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

const CDirList& Dirs(int nModules)
{
    static CDirList dirs;
    static int nMade = 0;
    if (nMade != nModules) {
        std::size_t nNameBytes = 0;
        dirs = CSyntheticTree::Make(nModules, nNameBytes);
        nMade = nModules;
    }
    return dirs;
}

void Report(benchmark::State& state, const CDirList& dirs, const CTreemapLayout& layout)
{
    state.counters["dirs"] = dirs.GetCount();
    state.counters["tiles"] = static_cast<double>(layout.Tiles().size());
    state.counters["bytes_per_tile"] =
        static_cast<double>(layout.MemoryBytes()) / static_cast<double>(layout.Tiles().size());
}

void Layout(benchmark::State& state)
{
    const CDirList& dirs = Dirs(static_cast<int>(state.range(0)));
    CTreemapLayout layout;
    for (auto _ : state) {
        layout.Build(dirs, dirs.GetCount() - 1, 1600, 1000);
        benchmark::DoNotOptimize(layout.Tiles().data());
    }
    Report(state, dirs, layout);
}

void LayoutAndPaint(benchmark::State& state)
{
    const CDirList& dirs = Dirs(static_cast<int>(state.range(0)));
    CTreemapLayout layout;
    std::vector<std::uint32_t> pixels;
    for (auto _ : state) {
        layout.Build(dirs, dirs.GetCount() - 1, 1600, 1000);
        CTreemapPainter::Paint(layout, 1600, 1000, CTreemapPainter::kByTopLevel, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    Report(state, dirs, layout);
}

BENCHMARK(Layout)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutAndPaint)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
