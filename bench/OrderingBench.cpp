// The three orderings of the report on 1,000,000 synthetic directories,
// against std::sort of the same keys.
#include "kelvo/core/DirTable.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRecords = 1000000;

// Paths like a real disk's: shared prefixes, names of mixed length. Sizes
// with many ties: a fifth empty, the rest spread over a few hundred thousand
// values.
class CSyntheticTable : public CDirTable
{
public:
    CSyntheticTable()
    {
        std::mt19937_64 rng(42);
        std::string path;
        for (int i = 0; i < kRecords; ++i) {
            path = "/home/user" + std::to_string(rng() % 50) + "/project" +
                   std::to_string(rng() % 1000) + "/src/module" + std::to_string(i);
            const std::uint64_t size = rng() % 5 == 0 ? 0 : rng() % 300000;
            m_pDirs.Append(path, size);
        }
        m_nDirs = kRecords;
        ResetOrder();
    }

    void ResetOrder()
    {
        m_pOrder.resize(kRecords);
        std::iota(m_pOrder.begin(), m_pOrder.end(), 0);
    }

    std::vector<std::uint64_t> Sizes() const
    {
        std::vector<std::uint64_t> sizes;
        sizes.reserve(kRecords);
        for (int i = 0; i < kRecords; ++i)
            sizes.push_back(m_pDirs[i].dwSize);
        return sizes;
    }

    std::vector<std::string_view> Paths() const
    {
        std::vector<std::string_view> paths;
        paths.reserve(kRecords);
        for (int i = 0; i < kRecords; ++i)
            paths.push_back(m_pDirs[i].szPath);
        return paths;
    }
};

CSyntheticTable& Table()
{
    static CSyntheticTable table;
    return table;
}

template <void (CDirTable::*Sort)()> void BM_Ordering(benchmark::State& state)
{
    CSyntheticTable& table = Table();
    for (auto _ : state) {
        state.PauseTiming();
        table.ResetOrder();
        state.ResumeTiming();
        (table.*Sort)();
        benchmark::ClobberMemory();
    }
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
    StdSort(state, Table().Paths(), std::less<std::string_view>());
}

void BM_StdSortSizesDown(benchmark::State& state)
{
    StdSort(state, Table().Sizes(), std::greater<std::uint64_t>());
}

void BM_StdSortSizesUp(benchmark::State& state)
{
    StdSort(state, Table().Sizes(), std::less<std::uint64_t>());
}

} // namespace

BENCHMARK(BM_Ordering<&CDirTable::SortByName>)->Name("SortByName")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortPaths)->Name("StdSortPaths")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordering<&CDirTable::SortBySizeDown>)
    ->Name("SortBySizeDown")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortSizesDown)->Name("StdSortSizesDown")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordering<&CDirTable::SortBySizeUp>)
    ->Name("SortBySizeUp")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortSizesUp)->Name("StdSortSizesUp")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
