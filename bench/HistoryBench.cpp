// SPDX-License-Identifier: MIT
// The scan history on a real tree: the scan of PATH on the default threads,
// then two saves of it into a fresh store and a comparison with the first,
// each against the scan's own time, and the store's bytes a directory for
// the first scan (names included) and for each further one.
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

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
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
    auto start = std::chrono::steady_clock::now();
    table.Scan();
    const double dScan = Seconds(start);
    const CDirList& dirs = table.GetDirs();
    THistoryScan scan;
    scan.strRoot = std::string(dirs[dirs.GetCount() - 1].Name());
    scan.strStarted = "2026-12-25T00:00:00Z";

    CHistoryStore history;
    if (!history.Open(store)) {
        std::fprintf(stderr, "%s\n", history.LastError().c_str());
        return 1;
    }
    start = std::chrono::steady_clock::now();
    const std::int64_t nFirst = history.Save(scan, dirs);
    const double dFirstSave = Seconds(start);
    history.Open(store); // a checkpoint, as the next program to open it would find it
    const double dFirstBytes = FileBytes(store);
    scan.strStarted = "2026-12-26T00:00:00Z";
    start = std::chrono::steady_clock::now();
    history.Save(scan, dirs);
    const double dSecondSave = Seconds(start);
    history.Open(store);
    const double dSecondBytes = FileBytes(store) - dFirstBytes;
    std::vector<TDirChange> changes, gone;
    start = std::chrono::steady_clock::now();
    history.Compare(nFirst, dirs, changes, gone);
    const double dCompare = Seconds(start);

    const double nDirs = dirs.GetCount();
    std::printf("directories: %d, scan on %d threads: %.3f s\n", dirs.GetCount(), options.nJobs,
                dScan);
    std::printf("first save: %.3f s (%.2f x the scan; target at most 0.3)\n", dFirstSave,
                dFirstSave / dScan);
    std::printf("further save: %.3f s (%.2f x the scan)\n", dSecondSave, dSecondSave / dScan);
    std::printf("compare: %.3f s (%.2f x the scan; target at most 0.3)\n", dCompare,
                dCompare / dScan);
    std::printf("store, first scan: %.1f bytes a directory beyond its name (target at most 40)\n",
                (dFirstBytes - static_cast<double>(NameBytes(dirs))) / nDirs);
    std::printf("store, further scan: %.1f bytes a directory (target at most 40)\n",
                dSecondBytes / nDirs);
    return 0;
}
