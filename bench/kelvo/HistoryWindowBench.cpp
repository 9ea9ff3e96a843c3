// SPDX-License-Identifier: MIT
// The scan history's cost to the window, in one run, against the same step
// without it:
//  - opening the window on a directory (its scan, the comparison, the save
//    started) with a store of 30 scans of each of 20 roots, one of them the
//    directory's, against opening it with an empty store; and opening it
//    without a directory, where the store is not even opened;
//  - the scan from the window with Keep Scan History on (the save runs
//    behind it) against the same scan with it off, and the save's own time
//    behind the window.
// Medians of interleaved rounds; ratios in the last column. The home, the
// settings and the stores are made in a temporary directory.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench/kelvo/bench-kelvo-history [TREE [ROUNDS]]
//
// Without TREE a tree of 2,000 directories and 40,000 files is made first.
#include "MedianTime.h"
#include "kelvo/core/DirTable.h"
#include "kelvo/history/HistoryStore.h"
#include "kelvo/history/HistoryTime.h"
#include "kelvo/history/ScanHistory.h"
#include "kelvo/res/resource.h"
#include "kelvo/ui/Kelvo.h"
#include "kelvo/ui/KelvoDoc.h"
#include "kelvo/ui/KelvoView.h"
#include "kelvo/ui/MainFrm.h"
#include "platform/base/CurrentDir.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/SingleDocTemplate.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
constexpr int kRoots = 20;
constexpr int kScansEach = 30;

void Row(const char* pszWhat, double dA, double dB)
{
    std::printf("%-64s %10.6f %10.6f %7.2f\n", pszWhat, dA, dB, dA / dB);
}

// dirs directories below top, each with files files of a few hundred bytes.
void MakeTree(const fs::path& top, int nDirs, int nFiles)
{
    for (int d = 0; d < nDirs; ++d) {
        const fs::path dir = top / ("g" + std::to_string(d / 50)) / std::to_string(d);
        fs::create_directories(dir);
        for (int f = 0; f < nFiles; ++f)
            std::ofstream(dir / ("f" + std::to_string(f)))
                << std::string(static_cast<std::size_t>(f * 37), 'x');
    }
}

// The window as the program makes it, on strPath (none when empty).
struct TWindow
{
    explicit TWindow(const std::string& strPath)
    {
        pTemplate = std::make_unique<CSingleDocTemplate>(
            IDR_MAINFRAME, [] { return std::make_unique<CKelvoDoc>(); },
            [] { return std::make_unique<CMainFrame>(); },
            [this, strPath] { return std::make_unique<CKelvoView>(app, CString(strPath)); });
        pTemplate->OpenDocumentFile(nullptr);
    }
    ~TWindow()
    {
        app.m_pMainWnd = nullptr;
        pTemplate.reset();
    }
    CKelvoView& View() { return *static_cast<CKelvoView*>(pTemplate->GetFrame()->GetActiveView()); }

    CKelvoApp app;
    std::unique_ptr<CSingleDocTemplate> pTemplate;
};

// 30 scans of each root, a day apart, as the window would have saved them.
void FillStore(const std::string& strStore, const std::vector<std::string>& roots)
{
    CHistoryStore store;
    if (!store.Open(strStore)) {
        std::fprintf(stderr, "%s\n", store.LastError().c_str());
        std::exit(1);
    }
    const std::time_t tNow = std::time(nullptr);
    for (const std::string& root : roots) {
        CCurrentDir::Set(root.c_str());
        CDirTable table;
        table.Scan();
        for (int i = kScansEach; i >= 1; --i) {
            THistoryScan scan = CScanHistory::OptionsRecord(table.GetScanOptions(), root);
            scan.strStarted = CHistoryTime::Utc(tNow - static_cast<std::time_t>(i) * 86400);
            scan.nDirs = static_cast<std::uint64_t>(table.GetDirCount());
            scan.qwTotal = table.TotalBytes();
            if (store.Save(scan, table.GetDirs()) == 0) {
                std::fprintf(stderr, "%s\n", store.LastError().c_str());
                std::exit(1);
            }
        }
    }
}

// A store that holds no scan, made once and emptied again.
void EmptyStore(const std::string& strStore)
{
    CHistoryStore store;
    if (!store.Open(strStore) || !store.Clear()) {
        std::fprintf(stderr, "%s\n", store.LastError().c_str());
        std::exit(1);
    }
}

void StartUpFigures(const fs::path& work, int nRounds)
{
    std::vector<std::string> roots;
    for (int r = 0; r < kRoots; ++r) {
        roots.push_back((work / ("root" + std::to_string(r))).string());
        MakeTree(roots.back(), 100, 5);
    }
    const std::string full = (work / "full" / "kelvo" / "history.sqlite").string();
    const std::string empty = (work / "empty" / "kelvo" / "history.sqlite").string();
    FillStore(full, roots);
    std::vector<double> withStore, withoutStore, bareFull, bareNone;
    for (int i = 0; i < nRounds; ++i) {
        // Each save of the full store prunes it back to 30 scans of the root.
        setenv("XDG_DATA_HOME", (work / "full").c_str(), 1);
        withStore.push_back(Seconds([&] { TWindow window(roots[0]); }));
        bareFull.push_back(Seconds([&] { TWindow window(""); }));
        setenv("XDG_DATA_HOME", (work / "empty").c_str(), 1);
        EmptyStore(empty);
        withoutStore.push_back(Seconds([&] { TWindow window(roots[0]); }));
        EmptyStore(empty);
        bareNone.push_back(Seconds([&] { TWindow window(""); }));
    }
    std::printf("start-up, %d rounds; the store: %d roots x %d scans of 505 directories\n", nRounds,
                kRoots, kScansEach);
    const double dWith = Median(withStore);
    const double dWithout = Median(withoutStore);
    Row("open the window on a root, its scans stored / an empty store (s)", dWith, dWithout);
    std::printf("%-64s %10.1f ms\n", "  the difference", (dWith - dWithout) * 1000.0);
    Row("open the window on no directory, the store / an empty store (s)", Median(bareFull),
        Median(bareNone));
}

void SaveFigures(const fs::path& work, const std::string& tree, int nRounds)
{
    setenv("XDG_DATA_HOME", (work / "save").c_str(), 1);
    CCurrentDir::Set(tree.c_str());
    TWindow window("");
    CKelvoView& view = window.View();
    view.Scan(); // warm the cache and make the store
    view.History().WaitForSave();
    std::vector<double> keeping, notKeeping, behind;
    for (int i = 0; i < nRounds; ++i) {
        view.History().SetKeeping(true);
        const auto start = Clock::now();
        keeping.push_back(Seconds([&] { view.Scan(); }));
        view.History().WaitForSave();
        behind.push_back(std::chrono::duration<double>(Clock::now() - start).count() -
                         keeping.back());
        view.History().SetKeeping(false);
        notKeeping.push_back(Seconds([&] { view.Scan(); }));
    }
    std::printf("scan of %s: %d directories, %d rounds\n", tree.c_str(), view.Table().GetDirCount(),
                nRounds);
    const double dKeeping = Median(keeping);
    const double dNot = Median(notKeeping);
    Row("scan from the window, Keep Scan History on / off (s)", dKeeping, dNot);
    Row("the save behind the window, after the scan / the scan (s)", Median(behind), dNot);
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path work =
        fs::temp_directory_path() / ("kelvo-bench-history-" + std::to_string(getpid()));
    fs::create_directories(work / "home");
    // Nothing of the user's own: settings and stores live in work.
    setenv("HOME", (work / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (work / "home" / ".config").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    std::string tree = argc > 1 ? argv[1] : "";
    if (tree.empty()) {
        tree = (work / "tree").string();
        MakeTree(tree, 2000, 20);
    }
    const int nRounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    std::printf("%-64s %10s %10s %7s\n", "", "A", "B", "A/B");
    StartUpFigures(work, nRounds);
    SaveFigures(work, tree, std::max(3, nRounds / 3));
    fs::remove_all(work);
    return 0;
}
