// SPDX-License-Identifier: MIT
// The scan history on a real tree, step by step as kelvo-report takes them:
// the scan of PATH on the default threads, then what is read while a scan
// runs (the root's stored names, the baseline) and what follows it (the
// save's interning, rows and commit, the pruning, the match with the
// baseline), each against the scan's own time, the same for a save into a
// store that keeps as many scans as it may, and the store's bytes a
// directory for the first scan (names included) and for each further one.
//
//   bench-history PATH [STORE]
#include "kelvo/core/DirTable.h"
#include "kelvo/history/HistoryStore.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point since)
{
    return std::chrono::duration<double>(TClock::now() - since).count();
}

// The store's main file and its log together.
double FileBytes(const std::string& path)
{
    double dBytes = 0;
    struct stat st = {};
    for (const std::string& name : {path, path + "-wal"}) {
        if (stat(name.c_str(), &st) == 0)
            dBytes += static_cast<double>(st.st_size);
    }
    return dBytes;
}

std::size_t NameBytes(const CDirList& dirs)
{
    std::size_t nBytes = 0;
    for (int i = 0; i < dirs.GetCount(); ++i)
        nBytes += dirs[i].nNameLength;
    return nBytes;
}

void Line(const char* pszWhat, double dSeconds, double dScan)
{
    std::printf("  %-36s %7.3f s  %5.2f x the scan\n", pszWhat, dSeconds, dSeconds / dScan);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: bench-history PATH [STORE]\n");
        return 2;
    }
    const std::string store = argc > 2 ? argv[2] : "/tmp/kelvo-bench-history.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"})
        unlink((store + suffix).c_str());
    CDirTable table;
    TWalkOptions options;
    options.nJobs = TWalkOptions::DefaultJobs();
    table.SetScanOptions(options);
    auto start = TClock::now();
    table.Scan();
    const double dScan = Seconds(start);
    const CDirList& dirs = table.GetDirs();
    THistoryScan scan;
    scan.strRoot = std::string(dirs[dirs.GetCount() - 1].Name());
    scan.strStarted = "2026-12-25T00:00:00Z";
    std::printf("directories: %d, scan on %d threads: %.3f s\n", dirs.GetCount(), options.nJobs,
                dScan);

    CHistoryStore history;
    start = TClock::now();
    if (!history.Open(store)) {
        std::fprintf(stderr, "%s\n", history.LastError().c_str());
        return 1;
    }
    Line("open a new store (beside the scan)", Seconds(start), dScan);
    start = TClock::now();
    const std::int64_t nFirst = history.Save(scan, dirs);
    Line("first save", Seconds(start), dScan);
    start = TClock::now();
    history.Prune(scan.strRoot, CHistoryStore::kDefaultKeep);
    Line("prune", Seconds(start), dScan);
    history.Open(store); // a checkpoint, as the next program to open it would find it
    const double dFirstBytes = FileBytes(store);

    start = TClock::now();
    history.Open(store);
    Line("open the store (beside the scan)", Seconds(start), dScan);
    start = TClock::now();
    const auto ahead = history.ReadNamesAhead(scan.strRoot);
    Line("read the names (beside the scan)", Seconds(start), dScan);
    start = TClock::now();
    const auto loaded = history.Load(nFirst);
    Line("load the baseline (beside the scan)", Seconds(start), dScan);
    scan.strStarted = "2026-12-26T00:00:00Z";
    start = TClock::now();
    history.Save(scan, dirs, {}, ahead.get());
    Line("further save", Seconds(start), dScan);
    start = TClock::now();
    history.Prune(scan.strRoot, CHistoryStore::kDefaultKeep);
    Line("prune", Seconds(start), dScan);
    std::vector<TDirChange> changes, gone;
    start = TClock::now();
    CHistoryStore::Compare(*loaded, dirs, changes, gone);
    Line("match with the baseline", Seconds(start), dScan);
    history.Open(store);
    const double dSecondBytes = FileBytes(store) - dFirstBytes;
    // Once the store keeps as many scans as it may, each save prunes one.
    for (int nDay = 3; nDay <= CHistoryStore::kDefaultKeep; ++nDay) {
        scan.strStarted =
            "2027-01-" + std::string(nDay < 10 ? "0" : "") + std::to_string(nDay) + "T00:00:00Z";
        history.Save(scan, dirs);
    }
    scan.strStarted = "2027-02-01T00:00:00Z";
    const auto full = history.ReadNamesAhead(scan.strRoot);
    start = TClock::now();
    history.Save(scan, dirs, {}, full.get());
    Line("save into a full store", Seconds(start), dScan);
    start = TClock::now();
    history.Prune(scan.strRoot, CHistoryStore::kDefaultKeep);
    Line("prune its oldest scan", Seconds(start), dScan);

    const double nDirs = dirs.GetCount();
    std::printf("store, first scan: %.1f bytes a directory beyond its name (target at most 40)\n",
                (dFirstBytes - static_cast<double>(NameBytes(dirs))) / nDirs);
    std::printf("store, further scan: %.1f bytes a directory (target at most 40)\n",
                dSecondBytes / nDirs);
    return 0;
}
