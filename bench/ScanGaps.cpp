// SPDX-License-Identifier: MIT
// How long the window can go without its event queue being drained while the
// core scans, and how long a stop takes to come back: the scan's hooks are
// where the window drains, so the longest gap between two hook calls is the
// longest the window can freeze.
//
//   bench-scan-gaps DIR...
//
// For each DIR, read by one thread and by the default threads: a whole scan
// as the window runs it (the serial walk making each directory current), with
// its time and the longest gap between hook calls, then a scan stopped at its middle
// hook call with the time from the stop to the scan's return.
#include "kelvo/core/DirTable.h"
#include "platform/base/CurrentDir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct TGaps
{
    long nCalls = 0;
    TClock::duration longest{};
    TClock::duration whole{};
};

TGaps WholeScan(const TWalkOptions& options)
{
    TGaps gaps;
    const TClock::time_point start = TClock::now();
    TClock::time_point last = start;
    const auto hook = [&] {
        const TClock::time_point now = TClock::now();
        gaps.longest = std::max(gaps.longest, now - last);
        last = now;
        ++gaps.nCalls;
    };
    CDirTable table;
    table.SetScanOptions(options);
    table.Scan({.afterFile = hook, .afterDir = hook});
    gaps.longest = std::max(gaps.longest, TClock::now() - last);
    gaps.whole = TClock::now() - start;
    return gaps;
}

void StoppedScan(const TWalkOptions& options, long nStopAt)
{
    CDirTable table;
    table.SetScanOptions(options);
    long nCalls = 0;
    TClock::time_point stopped;
    const auto hook = [&] {
        if (++nCalls != nStopAt)
            return;
        stopped = TClock::now();
        table.StopScan();
    };
    table.Scan({.afterFile = hook, .afterDir = hook});
    std::printf("  stopped at hook call %ld: back after %.3f ms, %d records, %s\n", nStopAt,
                Milliseconds(TClock::now() - stopped), table.GetDirCount(),
                table.IsIncomplete() ? "marked incomplete" : "NOT marked incomplete");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-scan-gaps DIR...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        if (!CCurrentDir::Set(argv[i])) {
            std::perror(argv[i]);
            return 1;
        }
        for (const int nJobs : {1, TWalkOptions::DefaultJobs()}) {
            const TWalkOptions options{.nJobs = nJobs};
            const TGaps gaps = WholeScan(options);
            std::printf("%s, jobs %d: %ld hook calls, longest gap %.3f ms, whole scan %.1f ms\n",
                        argv[i], nJobs, gaps.nCalls, Milliseconds(gaps.longest),
                        Milliseconds(gaps.whole));
            StoppedScan(options, std::max(1L, gaps.nCalls / 2));
        }
    }
    return 0;
}
