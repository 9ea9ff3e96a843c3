// SPDX-License-Identifier: MIT
// The Files window on one directory of many files (the wide tree: 1,000,000
// files), in one run against its peers on the same directory:
//  - from the command (Space on the directory's row) to the list's first
//    paint, against the core's read and sort alone, `ls -f DIR | wc -l` and
//    `du -s DIR`;
//  - scrolling: a Page Down with the repaint it brings, and End.
// One warm-up round, then the median of the rounds.
//
//   xvfb-run -a build/bench/bench/kelvo/bench-files-window PARENT NAME [ROUNDS]
//
// PARENT is scanned first (its report must show NAME as the second row in
// name order, as the wide tree's top0 is); NAME is the directory listed.
#include "MedianTime.h"
#include "kelvo/core/FileListing.h"
#include "kelvo/res/resource.h"
#include "kelvo/ui/FilesWnd.h"
#include "kelvo/ui/Kelvo.h"
#include "kelvo/ui/KelvoView.h"
#include "kelvo/ui/MainFrm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPages = 50; // Page Downs timed in each round

// Notes the first paint of a list's rows.
class CPaintSeen : public QObject
{
public:
    bool m_bPainted = false;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint && qobject_cast<QTableView*>(pWatched->parent()))
            m_bPainted = true;
        return QObject::eventFilter(pWatched, pEvent);
    }
};

void RunUntil(const std::function<bool()>& done)
{
    while (!done())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

CKelvoView& ViewOf(CKelvoApp& app)
{
    return *dynamic_cast<CKelvoView*>(dynamic_cast<CMainFrame*>(app.m_pMainWnd)->GetActiveView());
}

// Space on the directory's row, until the new window's list has painted.
double OpenSeconds(CKelvoView& view, CPaintSeen& seen)
{
    seen.m_bPainted = false;
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    return Seconds([&] {
        QApplication::sendEvent(view.m_hWnd, &space);
        RunUntil([&seen] { return seen.m_bPainted; });
    });
}

// A key in the list and the repaint it brings.
double KeySeconds(QTableView* pList, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    return Seconds([&] {
        QApplication::sendEvent(pList, &press);
        pList->viewport()->repaint();
    });
}

double PeerSeconds(const std::string& command)
{
    return Seconds([&] {
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "failed: %s\n", command.c_str());
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench-files-window PARENT NAME [ROUNDS]\n");
        return 2;
    }
    const std::string parent = argv[1];
    const std::string dir = parent + "/" + argv[2];
    const int nRounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    QApplication qapp(argc, argv);
    std::vector<char*> args = {argv[0], argv[1], nullptr};
    CKelvoApp app;
    app.m_argc = 2;
    app.m_argv = args.data();
    if (!app.InitInstance())
        return 1;
    CKelvoView& view = ViewOf(app);
    view.SendMessage(WM_COMMAND, ID_SORT_BY_NAME);
    view.SetFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(view.m_hWnd, &down);
    QApplication::sendEvent(view.m_hWnd, &down);
    CPaintSeen seen;
    qapp.installEventFilter(&seen);

    std::vector<double> open, core, ls, du, page, end;
    int nFiles = 0;
    for (int round = 0; round <= nRounds; ++round) { // round 0 warms the caches
        const double dOpen = OpenSeconds(view, seen);
        const std::vector<CFilesWnd*> windows = view.FilesWindows().OpenWindows();
        if (windows.empty()) {
            std::fprintf(stderr, "no Files window opened on %s\n", dir.c_str());
            return 1;
        }
        CFilesWnd& wnd = *windows.back();
        nFiles = wnd.Listing().GetCount();
        auto* pList = qobject_cast<QTableView*>(wnd.List().m_hWnd);
        std::vector<double> pages;
        pages.reserve(kPages);
        for (std::size_t i = 0; i < kPages; ++i)
            pages.push_back(KeySeconds(pList, Qt::Key_PageDown));
        const double dEnd = KeySeconds(pList, Qt::Key_End);
        wnd.DestroyWindow();
        QApplication::processEvents();
        const double dCore = Seconds([&] {
            CFileListing listing({.strRoot = parent, .strRelative = argv[2], .strPath = dir}, false,
                                 CReportTexts::ESizeStyle::kGrouped);
            listing.Read();
        });
        const double dLs = PeerSeconds("ls -f '" + dir + "' | wc -l >/dev/null");
        const double dDu = PeerSeconds("du -s '" + dir + "' >/dev/null");
        if (round == 0)
            continue;
        open.push_back(dOpen);
        core.push_back(dCore);
        ls.push_back(dLs);
        du.push_back(dDu);
        page.push_back(Median(pages));
        end.push_back(dEnd);
    }
    std::printf("files: %d, rounds: %d, platform: %s\n", nFiles, nRounds,
                QApplication::platformName().toStdString().c_str());
    std::printf("%-48s %10s %8s\n", "", "s", "/ du -s");
    const auto row = [&](const char* pszWhat, double d) {
        std::printf("%-48s %10.3f %8.2f\n", pszWhat, d, d / Median(du));
    };
    row("Space to the list's first paint (target: < 1 s)", Median(open));
    row("the core's read and sort alone", Median(core));
    row("ls -f | wc -l", Median(ls));
    row("du -s", Median(du));
    std::printf("Page Down with its repaint: %.2f ms; End: %.2f ms\n", Median(page) * 1000,
                Median(end) * 1000);
    app.ExitInstance();
    return 0;
}
