// SPDX-License-Identifier: MIT
#include "kelvo/report/ReportRun.h"

#include "kelvo/core/NameEscape.h"
#include "kelvo/core/PathCursor.h"
#include "kelvo/core/ScanImport.h"
#include "kelvo/core/StartDir.h"
#include "kelvo/history/HistoryTime.h"
#include "kelvo/history/ReportChange.h"
#include "kelvo/report/HistoryListing.h"
#include "kelvo/report/ProgressLine.h"
#include "kelvo/report/ReportFormat.h"
#include "platform/base/CurrentDir.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <future>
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
    return "'" + (bEscape ? CNameEscape::Escaped(path) : path) + "'";
}

// Levels of path below root: a name holds no "/", so each one past root is one.
int DepthOf(const std::string& path, const std::string& root)
{
    const std::size_t nFrom = root.size() + (root.empty() || root.back() != '/' ? 1 : 0);
    if (path.size() <= nFrom)
        return 0;
    return 1 + static_cast<int>(
                   std::count(path.begin() + static_cast<std::ptrdiff_t>(nFrom), path.end(), '/'));
}

THistoryOptions HistoryOptionsOf(const TReportOptions& options)
{
    return {.strHistoryFile = options.strHistoryFile,
            .bSave = options.bSave,
            .nKeep = options.nKeep,
            .bCompare = options.bCompare,
            .strCompareWhen = options.strCompareWhen,
            .nForget = options.nForget};
}

} // namespace

CReportRun::CReportRun(const TReportOptions& options)
    : m_options(options), m_out(STDOUT_FILENO), m_history(HistoryOptionsOf(options))
{
}

int CReportRun::Run()
{
    const CInterruptGuard guard;
    if (m_options.bHistory || m_options.nForget != 0)
        return RunHistory();
    if (!m_options.strImport.empty()) {
        if (!Import())
            return kBadArguments;
    } else if (!EnterAndScan()) {
        return kBadArguments;
    }
    ReportUnread();
    Arrange();
    bool bHistoryDone = CompareWithHistory();
    // The save only reads the scan's records, as the report does: it runs
    // while the report is written.
    std::future<bool> saved;
    if (m_options.bSave)
        saved = std::async(std::launch::async, [this, scan = Record()] { return Save(scan); });
    const bool bFound = m_options.bFind ? Find() : (Print(), true);
    const bool bWritten = m_out.Flush();
    if (saved.valid())
        bHistoryDone = saved.get() && bHistoryDone;
    if (!bWritten) {
        Complain(std::string("write error: ") + std::strerror(m_out.Errno()));
        return kSomethingMissing;
    }
    return bFound && bHistoryDone && m_summary.unread.empty() && !m_summary.bStopped
               ? kAllRead
               : kSomethingMissing;
}

int CReportRun::RunHistory()
{
    if (!m_history.Open() || (m_options.nForget != 0 && !m_history.Forget())) {
        Complain(m_history.Error());
        return kSomethingMissing;
    }
    if (!m_options.bHistory)
        return kAllRead;
    std::optional<std::string> strRoot;
    if (m_options.bPathGiven) {
        const std::string strWhyNot = CStartDir::Enter(m_options.strPath.c_str());
        // A directory that is gone still has its scans, under its full path.
        if (strWhyNot.empty())
            strRoot = CCurrentDir::Get().c_str();
        else if (m_options.strPath[0] == '/')
            strRoot = m_options.strPath;
        else
            return Complain("cannot enter " +
                            Quoted(m_options.strPath, isatty(STDERR_FILENO) != 0) + ": " +
                            strWhyNot),
                   kBadArguments;
    }
    CHistoryListing::Write(m_history.Scans(strRoot), m_options, isatty(STDOUT_FILENO) != 0,
                           m_out.Buffer());
    if (m_out.Flush())
        return kAllRead;
    Complain(std::string("write error: ") + std::strerror(m_out.Errno()));
    return kSomethingMissing;
}

THistoryScan CReportRun::Record() const
{
    const CDirList& dirs = m_table.GetDirs();
    THistoryScan scan =
        CScanHistory::OptionsRecord(m_options.walk, std::string(dirs[dirs.GetCount() - 1].Name()));
    scan.strStarted = CHistoryTime::Utc(m_tStarted);
    scan.nDurationMs = std::chrono::duration_cast<std::chrono::milliseconds>(m_took).count();
    scan.nDirs = static_cast<std::uint64_t>(dirs.GetCount());
    scan.nFiles = m_strMadeBy.empty() ? m_table.Progress().qwFiles : m_nImportedFiles;
    scan.qwTotal = m_summary.qwTotal;
    scan.nUnread = m_summary.unread.size();
    // Only the scan counts: rows cut short by an interrupt leave it whole.
    scan.bStopped = m_table.IsIncomplete() != FALSE;
    scan.strVersion = m_strMadeBy.empty() ? std::string(KELVO_VERSION) : m_strMadeBy;
    return scan;
}

void CReportRun::BeginHistory(const std::string& strRoot)
{
    if (!m_options.bSave && !m_options.bCompare)
        return;
    m_history.OpenAndBeginReading(CScanHistory::OptionsRecord(m_options.walk, strRoot));
}

bool CReportRun::CompareWithHistory()
{
    // Opened while the scan ran: a store that could not be is named once, here.
    if ((m_options.bSave || m_options.bCompare) && !m_history.IsOpen())
        Complain(m_history.Error());
    if (!m_options.bCompare)
        return !m_options.bSave || m_history.IsOpen();
    m_summary.bCompared = true;
    if (!m_history.Compare(Record(), m_table.GetDirs())) {
        if (m_history.IsOpen())
            Complain(m_history.Error());
        return false;
    }
    m_summary.baseline = m_history.Baseline();
    return true;
}

bool CReportRun::Save(const THistoryScan& scan)
{
    // A store that could not be opened was named already.
    if (!m_history.IsOpen())
        return false;
    if (m_history.Save(scan, m_table.GetDirs()))
        return true;
    Complain(m_history.Error());
    return false;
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
    BeginHistory(m_summary.strRoot);
    // An import is saved as the scan the export was made from, at its time.
    m_tStarted = scan.nTimestamp != 0 ? scan.nTimestamp : std::time(nullptr);
    m_nImportedFiles = scan.nFiles;
    m_strMadeBy = scan.strProgram;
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
    BeginHistory(walk.strStartFullPath);
    m_tStarted = std::time(nullptr);
    const auto start = std::chrono::steady_clock::now();
    m_table.Scan({.afterDir = [&] {
        if (g_bInterrupted)
            m_table.StopScan();
        if (progress)
            progress->Update(m_table.Progress(), CProgressLine::TClock::now());
    }});
    m_took = std::chrono::steady_clock::now() - start;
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
    const std::vector<TDirChange>& changes = m_history.Changes();
    m_bCanStop = !m_summary.bStopped;
    format->Begin(m_summary, m_out);
    for (int p : PrintOrder()) {
        const int nIndex = m_table.GetOrder()[static_cast<std::size_t>(p)];
        const TDirInfo& dir = m_table.DirAt(p);
        TReportRow row{paths.PathOf(nIndex), dir.dwSize, dir.qwTotal, m_table.SizeAt(p)};
        if (m_summary.bCompared) {
            row.change = &changes[static_cast<std::size_t>(nIndex)];
            row.qwOldShown = OldShown(*row.change);
        }
        if (!PrintRow(*format, row, depths[static_cast<std::size_t>(nIndex)]))
            break;
    }
    for (const TDirChange& gone : m_history.Gone()) {
        const std::uint64_t qwOld = OldShown(gone);
        if (m_options.bFilter && qwOld < m_table.GetMinSize())
            continue;
        const TReportRow row{gone.strPath, 0, 0, 0, &gone, qwOld};
        if (!PrintRow(*format, row, DepthOf(gone.strPath, m_history.Baseline()->strRoot)))
            break;
    }
    format->End(m_summary, m_out);
}

bool CReportRun::PrintRow(CReportFormat& format, const TReportRow& row, int nDepth)
{
    // After an interrupted scan, the next interrupt is the second one.
    if (m_bCanStop && g_bInterrupted) {
        m_summary.bStopped = true;
        Complain("interrupted: the report holds only the directories written before");
        return false;
    }
    if (m_options.nMaxDepth < 0 || nDepth <= m_options.nMaxDepth)
        format.Row(row, m_out);
    m_out.FlushIfFull();
    return true;
}

std::vector<int> CReportRun::PrintOrder() const
{
    std::vector<int> order;
    for (int p = 0; p < m_table.GetDirCount(); ++p) {
        if (m_table.IsShown(p))
            order.push_back(p);
    }
    if (!m_options.bSortGrowth)
        return order;
    // Equal changes keep the order the other sorts gave.
    const std::vector<TDirChange>& changes = m_history.Changes();
    const auto growth = [&](int p) {
        const std::size_t nIndex =
            static_cast<std::size_t>(m_table.GetOrder()[static_cast<std::size_t>(p)]);
        return CReportChange::Delta(m_table.SizeAt(p), OldShown(changes[nIndex]));
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return growth(a) > growth(b); });
    return order;
}

std::uint64_t CReportRun::OldShown(const TDirChange& change) const
{
    return CReportChange::OldShown(change, m_options.bTotals);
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
