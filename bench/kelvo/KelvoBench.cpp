// SPDX-License-Identifier: MIT
// The window program's costs next to what they are built on, in one run:
//  - the scan from the window (scanning window, queue drained every few ms)
//    against the bare core scan of the same tree, and against draining after
//    every file;
//  - painting one screen of a 1,000,000-directory report against one screen
//    of a 100-directory report, with the filter off and on;
//  - opening the print preview (first page drawn) of both reports;
//  - Stop in the scanning window: the time from the click to the end of the
//    scan, on TREE and on every STOP-TREE (the largest of several runs);
//  - the treemap pane at 1600 x 1000 on a disk-like table of a 1M- and a
//    4M-file tree: the first paint (layout, cushions, drawing) against the
//    core's layout and paint alone, and a repaint after a resize; the
//    layout's bytes for each drawn tile.
// Medians of several runs; ratios in the last column.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench/kelvo/bench-kelvo [TREE [STOP-TREE...]]
//
// Without TREE a tree of 2,000 directories and 40,000 files is made first.
#include "SyntheticTree.h"
#include "kelvo/core/DirTable.h"
#include "kelvo/core/TreemapPainter.h"
#include "kelvo/res/resource.h"
#include "kelvo/ui/Kelvo.h"
#include "kelvo/ui/KelvoDoc.h"
#include "kelvo/ui/KelvoView.h"
#include "kelvo/ui/MainFrm.h"
#include "kelvo/ui/TreemapWnd.h"
#include "platform/base/CurrentDir.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/SingleDocTemplate.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 7;
constexpr int kPaints = 25;

double Seconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(int nRuns, const std::function<void()>& work)
{
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(nRuns));
    for (int i = 0; i < nRuns; ++i)
        times.push_back(Seconds(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::string MakeTree()
{
    const std::filesystem::path top =
        std::filesystem::temp_directory_path() / ("kelvo-bench-window-" + std::to_string(getpid()));
    for (int d = 0; d < 2000; ++d) {
        const std::filesystem::path dir = top / ("g" + std::to_string(d / 50)) / std::to_string(d);
        std::filesystem::create_directories(dir);
        for (int f = 0; f < 20; ++f)
            std::ofstream(dir / ("f" + std::to_string(f)))
                << std::string(static_cast<std::size_t>(f * 37), 'x');
    }
    return top.string();
}

// A report view whose table is filled directly, as a scan of a huge tree
// would leave it.
class CBenchView : public CKelvoView
{
public:
    explicit CBenchView(CRecentPaths& recent) : CKelvoView(recent, CString()) {}

    void Fill(int nDirs)
    {
        CDirList dirs;
        char szPath[64];
        for (int i = 0; i < nDirs; ++i) {
            std::snprintf(szPath, sizeof szPath, "/srv/data/projects/p%07d/src", i);
            dirs.Append(0, szPath, static_cast<std::uint64_t>(i % 9973) * 4096);
        }
        EditTable().Assign(std::move(dirs));
        OnRevert();
    }
    // A disk-like tree of nModules leaf directories, with the treemap shown.
    void FillTree(int nModules)
    {
        std::size_t nNameBytes = 0;
        EditTable().Assign(CSyntheticTree::Make(nModules, nNameBytes));
        OnRevert();
        if (!Treemap())
            OnTreemap();
    }
    // Hides the rows of fewer than 4 K: one in 9973.
    void FilterSmall() { EditTable().SetFilter(TRUE, "4"); }
    int m_nPagesDrawn = 0;

protected:
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        ++m_nPagesDrawn;
        CKelvoView::OnPrint(pDC, pInfo);
    }
};

struct TProgram
{
    TProgram()
    {
        pTemplate = std::make_unique<CSingleDocTemplate>(
            IDR_MAINFRAME, [] { return std::make_unique<CKelvoDoc>(); },
            [] { return std::make_unique<CMainFrame>(); },
            [this] { return std::make_unique<CBenchView>(app); });
        pTemplate->OpenDocumentFile(nullptr);
    }
    ~TProgram()
    {
        app.m_pMainWnd = nullptr;
        pTemplate.reset();
    }
    CBenchView& View() { return *static_cast<CBenchView*>(pTemplate->GetFrame()->GetActiveView()); }

    CKelvoApp app;
    std::unique_ptr<CSingleDocTemplate> pTemplate;
};

void Row(const char* pszWhat, double dA, double dB)
{
    std::printf("%-52s %12.6f %12.6f %8.2f\n", pszWhat, dA, dB, dA / dB);
}

void ScanFigures(TProgram& program, const std::string& tree)
{
    CCurrentDir::Set(tree.c_str());
    CDirTable bare;
    bare.SetScanOptions(program.View().Table().GetScanOptions()); // the window's threads
    bare.Scan();                                                  // warm the cache
    std::vector<double> bareTimes;
    std::vector<double> windowTimes;
    // Alternate the two, so a change in the machine's load falls on both.
    for (int i = 0; i < kRuns; ++i) {
        bareTimes.push_back(Seconds([&] { bare.Scan(); }));
        windowTimes.push_back(Seconds([&] { program.View().Scan(); }));
    }
    std::sort(bareTimes.begin(), bareTimes.end());
    std::sort(windowTimes.begin(), windowTimes.end());
    const double dBare = bareTimes[kRuns / 2];
    const double dWindow = windowTimes[kRuns / 2];
    // Only the walk on one thread has a hook after every file.
    CDirTable serial;
    const double dSerial = Median(3, [&] { serial.Scan(); });
    const double dEveryFile = Median(3, [&] { serial.Scan({.afterFile = &CMessageQueue::Drain}); });
    std::printf("scan of %s: %d directories\n", tree.c_str(), program.View().Table().GetDirCount());
    Row("scan from the window / bare core scan (s)", dWindow, dBare);
    Row("one thread: draining after every file / not (s)", dEveryFile, dSerial);
}

// Clicks Stop once the scan has run for a while; the time from the click to
// the end of the scan, the largest of several runs.
void StopFigures(TProgram& program, const std::string& tree)
{
    constexpr int kStopAfterMs = 150;
    CCurrentDir::Set(tree.c_str());
    double dWorst = 0;
    int nStopped = 0;
    for (int i = 0; i < kRuns; ++i) {
        Clock::time_point clicked{};
        // Goes with the run, so a run that ends first leaves no click behind.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&clicked] {
            for (QWidget* pWidget : QApplication::topLevelWidgets())
                if (pWidget->isVisible() && pWidget->windowTitle() == "Scanning...") {
                    clicked = Clock::now();
                    pWidget->findChild<QPushButton*>()->click();
                }
        });
        timer.start(kStopAfterMs);
        program.View().Scan();
        const auto ended = Clock::now();
        if (clicked == Clock::time_point{})
            continue; // the scan was over before the click
        ++nStopped;
        dWorst = std::max(dWorst, std::chrono::duration<double>(ended - clicked).count());
    }
    std::printf("stop of %s: %d of %d runs stopped after %d ms\n", tree.c_str(), nStopped, kRuns,
                kStopAfterMs);
    Row("Stop to the end of the scan, largest (s) / 0.05 s bound", dWorst, 0.05);
}

double PaintSeconds(TProgram& program, int nDirs, bool bFilter)
{
    CBenchView& view = program.View();
    view.Fill(nDirs);
    if (bFilter)
        view.FilterSmall();
    view.OnSortByName(); // marks the layout for rebuilding
    view.Layout();
    view.ScrollToPosition(CPoint(0, view.GetTotalSize().cy / 2));
    view.m_hWnd->repaint();
    return Median(kPaints, [&] { view.m_hWnd->repaint(); });
}

double PreviewSeconds(TProgram& program, int nDirs)
{
    program.View().Fill(nDirs);
    program.View().m_nPagesDrawn = 0;
    CBenchView& view = program.View();
    // Until the preview's first page is on the screen, then closed; the
    // first opening only warms up.
    const double dSeconds = Median(kRuns + 1, [&] {
        QTimer::singleShot(0, [&view] {
            const int nBefore = view.m_nPagesDrawn;
            const auto deadline = Clock::now() + std::chrono::seconds(2);
            while (view.m_nPagesDrawn == nBefore && Clock::now() < deadline)
                QCoreApplication::processEvents();
            if (QWidget* pPreview = QApplication::activeModalWidget())
                pPreview->close();
        });
        view.OnFilePrintPreview();
    });
    std::printf("  (%d rows: %d pages drawn in %d openings)\n", nDirs, program.View().m_nPagesDrawn,
                kRuns + 1);
    return dSeconds;
}

// Sizes the frame so that the treemap's picture is cx x cy.
void SizeMap(TProgram& program, int cx, int cy)
{
    CTreemapWnd& map = *program.View().Treemap();
    CFrameWnd& frame = *program.pTemplate->GetFrame();
    for (int i = 0; i < 3; ++i) {
        CRect rcMap;
        CRect rcFrame;
        map.GetClientRect(&rcMap);
        frame.GetWindowRect(&rcFrame);
        const int dx = cx - rcMap.Width();
        const int dy = cy + CTreemapWnd::kBarHeight - rcMap.Height();
        if (dx == 0 && dy == 0)
            return;
        // The splitter gives the pane its share of any change.
        frame.MoveWindow(0, 0, rcFrame.Width() + dx * 100 / 45, rcFrame.Height() + dy);
        CMessageQueue::Drain();
    }
}

void TreemapFigures(TProgram& program, int nModules, const char* pszTree)
{
    CBenchView& view = program.View();
    view.FillTree(nModules);
    CTreemapWnd& map = *view.Treemap();
    SizeMap(program, 1600, 1000);
    CMessageQueue::Drain();
    const double dFirst = Median(kRuns, [&] {
        map.TableChanged();
        map.m_hWnd->repaint();
    });
    const CTreemapLayout& layout = map.Layout();
    CRect rc;
    map.GetClientRect(&rc);
    std::printf("%s: %d directories, picture %d x %d, %zu tiles, %.1f bytes per tile\n", pszTree,
                view.Table().GetDirCount(), rc.Width(), rc.Height() - CTreemapWnd::kBarHeight,
                layout.Tiles().size(),
                static_cast<double>(layout.MemoryBytes()) /
                    static_cast<double>(std::max<std::size_t>(1, layout.Tiles().size())));
    CTreemapLayout core;
    std::vector<std::uint32_t> pixels;
    const CDirList& dirs = view.Table().GetDirs();
    const double dCore = Median(kRuns, [&] {
        core.Build(dirs, dirs.GetCount() - 1, 1600, 1000);
        CTreemapPainter::Paint(core, 1600, 1000, CTreemapPainter::kByTopLevel, pixels);
    });
    Row("treemap: first paint / core layout+paint (s)", dFirst, dCore);
    // Narrower and back: the frame and both panes are laid out again, the
    // treemap's last picture stretched over its new size; then the treemap
    // laid out and painted at that size, as it is once the size rests.
    CFrameWnd& frame = *program.pTemplate->GetFrame();
    CRect rcFrame;
    frame.GetWindowRect(&rcFrame);
    int nStep = 0;
    const auto resize = [&] {
        frame.MoveWindow(0, 0, rcFrame.Width() - (++nStep % 2) * 40, rcFrame.Height());
        CMessageQueue::Drain();
    };
    const double dResize = Median(kRuns, [&] {
        resize();
        map.m_hWnd->repaint();
    });
    Row("treemap: repaint after a resize / core (s)", dResize, dCore);
    std::vector<double> relayouts;
    for (int i = 0; i < kRuns; ++i) {
        resize();
        relayouts.push_back(Seconds([&] {
            map.Layout();
            map.m_hWnd->repaint();
        }));
    }
    std::sort(relayouts.begin(), relayouts.end());
    Row("treemap: layout once the size rests / core (s)", relayouts[relayouts.size() / 2], dCore);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    const bool bOwnTree = argc < 2;
    const std::string tree = bOwnTree ? MakeTree() : argv[1];
    const CString strCwd = CCurrentDir::Get();
    std::printf("%-52s %12s %12s %8s\n", "", "A", "B", "A/B");
    {
        TProgram program;
        program.pTemplate->GetFrame()->MoveWindow(0, 0, 800, 600);
        ScanFigures(program, tree);
        for (int i = 1; i < argc; ++i)
            StopFigures(program, argv[i]);
        CCurrentDir::Set(strCwd);
        const double dPaintHuge = PaintSeconds(program, 1000000, false);
        const double dPaintSmall = PaintSeconds(program, 100, false);
        Row("paint, 1,000,000 rows / 100 rows (s)", dPaintHuge, dPaintSmall);
        const double dFilterHuge = PaintSeconds(program, 1000000, true);
        const double dFilterSmall = PaintSeconds(program, 100, true);
        Row("paint with the filter on, 1,000,000 / 100 (s)", dFilterHuge, dFilterSmall);
        const double dPreviewSmall = PreviewSeconds(program, 100);
        const double dPreviewHuge = PreviewSeconds(program, 1000000);
        Row("open the print preview, 1,000,000 / 100 (s)", dPreviewHuge, dPreviewSmall);
        TreemapFigures(program, 100000, "1M-file-like tree");
        TreemapFigures(program, 400000, "4M-file-like tree");
    }
    if (bOwnTree)
        std::filesystem::remove_all(tree);
    return 0;
}
