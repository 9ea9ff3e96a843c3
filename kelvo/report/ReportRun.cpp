// SPDX-License-Identifier: MIT
#include "kelvo/report/ReportRun.h"

#include "kelvo/core/PathCursor.h"
#include "kelvo/core/ScanImport.h"
#include "kelvo/core/StartDir.h"
#include "kelvo/report/ProgressLine.h"
#include "kelvo/report/ReportFormat.h"
#include "kelvo/report/TerminalEscape.h"
#include "platform/base/CurrentDir.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_bInterrupted = 0;

// The first interrupt asks for an orderly end; a second one, while that end
// is still on its way (a report going into a slow pipe), ends at once.
extern "C" void OnInterrupt(int nSignal)
{
    if (g_bInterrupted != 0) {
        std::signal(nSignal, SIG_DFL);
        std::raise(nSignal); // delivered once this handler returns
        return;
    }
    g_bInterrupted = 1;
}

// While it lives, Ctrl-C or a TERM ends the scan early, or the rows of the
// report, instead of the program, so that what was read is still reported
// and a JSON document still closed. A signal the caller ignores stays
// ignored.
class CInterruptGuard
{
public:
    CInterruptGuard()
    {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            struct sigaction action = {};
            action.sa_handler = OnInterrupt;
            sigemptyset(&action.sa_mask);
            sigaction(kSignals[i], &action, &m_old[i]);
            if (m_old[i].sa_handler == SIG_IGN)
                sigaction(kSignals[i], &m_old[i], nullptr);
        }
        sigset_t set;
        sigemptyset(&set);
        for (int nSignal : kSignals)
            sigaddset(&set, nSignal);
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    }
    ~CInterruptGuard()
    {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &m_old[i], nullptr);
    }
    CInterruptGuard(const CInterruptGuard&) = delete;
    CInterruptGuard& operator=(const CInterruptGuard&) = delete;

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM};
    struct sigaction m_old[std::size(kSignals)] = {};
};

std::string Quoted(const std::string& path, bool bEscape)
{
    return "'" + (bEscape ? CTerminalEscape::Escaped(path) : path) + "'";
}

} // namespace

CReportRun::CReportRun(const TReportOptions& options) : m_options(options), m_out(STDOUT_FILENO) {}

int CReportRun::Run()
{
    const CInterruptGuard guard;
    if (!m_options.strImport.empty()) {
        if (!Import())
            return kBadArguments;
    } else if (!EnterAndScan()) {
        return kBadArguments;
    }
    ReportUnread();
    Arrange();
    const bool bFound = m_options.bFind ? Find() : (Print(), true);
    if (!m_out.Flush()) {
        Complain(std::string("write error: ") + std::strerror(m_out.Errno()));
        return kSomethingMissing;
    }
    return bFound && m_summary.unread.empty() && !m_summary.bStopped ? kAllRead : kSomethingMissing;
}

bool CReportRun::EnterAndScan()
{
    const std::string strWhyNot = CStartDir::Enter(m_options.strPath.c_str());
    if (!strWhyNot.empty()) {
        Complain("cannot enter " + Quoted(m_options.strPath, isatty(STDERR_FILENO) != 0) + ": " +
                 strWhyNot);
        return false;
    }
    Scan();
    return true;
}

bool CReportRun::Import()
{
    TImportedScan scan;
    CScanImport import(m_options.walk.bAllocated != FALSE);
    if (!import.ReadFile(m_options.strImport, scan)) {
        Complain("cannot import " + import.Error());
        return false;
    }
    const CDirList& dirs = scan.dirs;
    m_summary.strRoot = std::string(dirs[dirs.GetCount() - 1].Name());
    m_summary.nDirs = dirs.GetCount();
    m_summary.unread = std::move(scan.unread);
    m_table.Assign(std::move(scan.dirs));
    m_summary.qwTotal = m_table.TotalBytes();
    return true;
}

void CReportRun::Scan()
{
    std::unique_ptr<CProgressLine> progress;
    if (m_options.bProgress && isatty(STDERR_FILENO))
        progress = std::make_unique<CProgressLine>(STDERR_FILENO);
    TWalkOptions walk = m_options.walk;
    walk.strStartAsNamed = m_options.strPath;
    walk.strStartFullPath = CCurrentDir::Get().str();
    walk.bEachDirCurrent = FALSE; // the report reads nothing by relative names
    m_table.SetScanOptions(walk);
    m_table.Scan({.afterDir = [&] {
        if (g_bInterrupted)
            m_table.StopScan();
        if (progress)
            progress->Update(m_table.Progress(), CProgressLine::TClock::now());
    }});
    if (progress)
        progress->Clear();
    m_summary.strRoot = CCurrentDir::Get().c_str();
    m_summary.nDirs = m_table.GetDirCount();
    m_summary.qwTotal = m_table.TotalBytes();
    m_summary.unread = m_table.GetUnread();
    std::sort(m_summary.unread.begin(), m_summary.unread.end(),
              [](const TUnread& a, const TUnread& b) { return a.strPath < b.strPath; });
    m_summary.bStopped = m_table.IsIncomplete() != FALSE;
}

void CReportRun::ReportUnread() const
{
    const bool bEscape = isatty(STDERR_FILENO) != 0;
    for (const TUnread& unread : m_summary.unread)
        Complain("cannot read directory " + Quoted(unread.strPath, bEscape) + ": " +
                 unread.Reason());
    if (m_summary.bStopped)
        Complain("interrupted: the report holds only what was read before");
}

// The orders and the filter, as the window's commands apply them (a sort the
// menu would leave disabled does nothing); totals first, so that they
// follow the figure shown.
void CReportRun::Arrange()
{
    m_table.SetTotals(m_options.bTotals ? TRUE : FALSE);
    for (int nSortMode : m_options.sorts) {
        if (!m_table.CanSort())
            continue;
        if (nSortMode == CDirTable::kByName)
            m_table.SortByName();
        else if (nSortMode == CDirTable::kBySizeDown)
            m_table.SortBySizeDown();
        else
            m_table.SortBySizeUp();
    }
    if (m_options.bFilter)
        m_table.SetFilter(TRUE, m_options.strMinK.c_str());
}

bool CReportRun::Find()
{
    const CDirTable::TFindResult result =
        m_table.Find(m_options.strFind.c_str(), m_options.bMatchCase ? TRUE : FALSE);
    m_out.Buffer() += result.strStatus.c_str();
    m_out.Buffer() += '\n';
    return result.Found();
}

void CReportRun::Print()
{
    const std::unique_ptr<CReportFormat> format =
        CReportFormat::Make(m_options, isatty(STDOUT_FILENO) != 0);
    const std::vector<int> depths = DepthsInScanOrder();
    CPathCursor paths(m_table.GetDirs());
    // After an interrupted scan, the next interrupt is the second one.
    const bool bCanStop = !m_summary.bStopped;
    format->Begin(m_summary, m_out.Buffer());
    for (int p = 0; p < m_table.GetDirCount(); ++p) {
        if (bCanStop && g_bInterrupted) {
            m_summary.bStopped = true;
            Complain("interrupted: the report holds only the directories written before");
            break;
        }
        const int nIndex = m_table.GetOrder()[static_cast<std::size_t>(p)];
        if (!m_table.IsShown(p) || (m_options.nMaxDepth >= 0 &&
                                    depths[static_cast<std::size_t>(nIndex)] > m_options.nMaxDepth))
            continue;
        const TDirInfo& dir = m_table.DirAt(p);
        format->Row({paths.PathOf(nIndex), dir.dwSize, dir.qwTotal, m_table.SizeAt(p)},
                    m_out.Buffer());
        m_out.FlushIfFull();
    }
    format->End(m_summary, m_out.Buffer());
}

// Levels below PATH by record: a parent comes after its children in scan
// order, so one pass from the end sees every parent first.
std::vector<int> CReportRun::DepthsInScanOrder() const
{
    const CDirList& dirs = m_table.GetDirs();
    std::vector<int> depths(static_cast<std::size_t>(dirs.GetCount()), 0);
    for (int i = dirs.GetCount() - 1; i >= 0; --i) {
        const std::uint32_t nParent = dirs[i].nParent;
        if (nParent != TDirInfo::kNoParent)
            depths[static_cast<std::size_t>(i)] = depths[nParent] + 1;
    }
    return depths;
}

void CReportRun::Complain(const std::string& text) const
{
    const std::string line = "kelvo-report: " + text + "\n";
    (void)!write(STDERR_FILENO, line.data(), line.size());
}
