// SPDX-License-Identifier: MIT
#include "kelvo/core/DirTable.h"

#include "kelvo/core/ByteSum.h"
#include "kelvo/core/DirWalker.h"
#include "kelvo/core/NameRank.h"
#include "kelvo/core/Ordering.h"
#include "kelvo/core/ParallelScan.h"
#include "kelvo/core/PathMatcher.h"
#include "kelvo/core/PathSearch.h"
#include "kelvo/res/CoreTexts.h"
#include "platform/base/CurrentDir.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <numeric>
#include <string>
#include <utility>

namespace {

const char* const kScanMask = "*.*";
constexpr int kShowDirEvery = 64;

} // namespace

void CDirTable::Scan(const TScanHooks& hooks)
{
    // A command that reaches the view from a hook must not start a second
    // walk: both would move the one current directory.
    if (m_bScanning)
        return;
    m_bScanning = TRUE;
    if (hooks.started)
        hooks.started();
    m_bIncomplete = FALSE;
    m_progress.Reset();
    m_nDirs = 0;
    m_pDirs.Clear();
    m_unread.clear();
    if (m_scanOptions.nJobs > 1)
        ScanInParallel(hooks);
    else
        ScanSerially(hooks);
    if (m_bStopRequested) {
        m_bStopRequested = false;
        m_bIncomplete = TRUE;
        m_unread.clear();
    }
    m_pDirs.Compact();
    ShowInScanOrder();
    m_bScanning = FALSE;
}

void CDirTable::ScanSerially(const TScanHooks& hooks)
{
    CDirWalker walker;
    walker.SetOptions(m_scanOptions);
    walker.SetFilesKept(hooks.afterFile ? TRUE : FALSE);
    walker.Start(CCurrentDir::Get(), kScanMask);
    Walk(walker, hooks);
    walker.Restore();
    m_unread = walker.GetUnread();
}

// The hooks run here, on the calling thread, while the workers read, and
// each call publishes their progress first. At the end the progress becomes
// the table's: links counted once are settled only then, and a stop or a
// part that dropped out can leave out directories the workers had counted.
void CDirTable::ScanInParallel(const TScanHooks& hooks)
{
    CParallelScan scan(m_scanOptions, m_scanOptions.nJobs);
    scan.Run([&] {
        m_progress.Set(scan.Progress());
        if (hooks.afterDir)
            hooks.afterDir();
        return m_bStopRequested ? FALSE : TRUE;
    });
    TScanProgress end;
    end.strDir = CCurrentDir::Get().str();
    scan.Emit(m_pDirs, m_unread, [&](std::uint64_t qwFiles, std::uint64_t qwBytes) {
        ++end.nDirs;
        end.qwFiles += qwFiles;
        end.qwBytes = CByteSum::Add(end.qwBytes, qwBytes);
    });
    m_progress.Set(end);
    m_nDirs = m_pDirs.GetCount();
}

// After a stop the directories still open above the stop follow, deepest
// first: each was listed when it was entered, so its own bytes are known, and
// with them every record has its parent and the subtree totals add up.
void CDirTable::Walk(CDirWalker& walker, const TScanHooks& hooks)
{
    walker.SetTick([&] {
        m_progress.SetDir(walker.CurrentPath());
        if (hooks.afterDir)
            hooks.afterDir();
        return m_bStopRequested ? FALSE : TRUE;
    });
    while (!m_bStopRequested && walker.NextDir()) {
        AppendReported(walker, hooks.afterFile);
        if (hooks.afterDir && !m_bStopRequested)
            hooks.afterDir();
    }
    if (!m_bStopRequested)
        return;
    while (walker.NextOpenAncestor())
        AppendReported(walker, nullptr);
}

// A directory counts once the walker has listed it to the end, which sizes
// all its files: a stop among the files of the directory being reported ends
// the hook's calls, but the record still sums every one of its files. A
// directory whose listing the stop cut short has no record. The path shown
// is the first directory's, then every kShowDirEvery-th, and the start's,
// reported last:
// copied for each one, the paths of a deep tree cost more than reading it.
void CDirTable::AppendReported(CDirWalker& walker, const std::function<void()>& afterFile)
{
    std::uint64_t qwFile = 0;
    while (afterFile && walker.NextFile(&qwFile)) {
        if (!m_bStopRequested)
            afterFile();
    }
    const std::uint64_t dwSize = walker.FileBytes();
    const std::uint64_t qwFiles = walker.FileCount();
    m_pDirs.Truncate(static_cast<int>(walker.ReportsKept()) - 1);
    m_pDirs.Append(walker.CurrentDepth(), walker.CurrentName(), dwSize, walker.CurrentIdentity());
    m_nDirs = m_pDirs.GetCount();
    m_progress.AddDir(qwFiles, dwSize);
    if (walker.CurrentDepth() == 0 || (m_nDirs - 1) % kShowDirEvery == 0)
        m_progress.SetDir(walker.CurrentPath());
}

void CDirTable::Assign(CDirList dirs)
{
    m_pDirs = std::move(dirs);
    m_pDirs.Compact();
    ShowInScanOrder();
}

void CDirTable::Import(TImportedScan scan)
{
    const int nDirs = scan.dirs.GetCount();
    TScanProgress counts;
    counts.nDirs = nDirs;
    counts.qwFiles = scan.nFiles;
    if (nDirs > 0)
        counts.strDir = std::string(scan.dirs[nDirs - 1].Name());
    Assign(std::move(scan.dirs));
    counts.qwBytes = TotalBytes();
    m_progress.Set(counts);
    m_unread = std::move(scan.unread);
    m_bIncomplete = FALSE;
}

void CDirTable::ShowInScanOrder()
{
    m_nDirs = m_pDirs.GetCount();
    m_pOrder.assign(static_cast<std::size_t>(m_nDirs), 0);
    std::iota(m_pOrder.begin(), m_pOrder.end(), 0);
    m_bSorted = false;
    m_pNameRank.clear();
    m_pNameRank.shrink_to_fit();
}

void CDirTable::Scan()
{
    Scan(TScanHooks{});
}

void CDirTable::StopScan()
{
    if (m_bScanning)
        m_bStopRequested = true;
}

void CDirTable::SortByName()
{
    if (m_pNameRank.size() != static_cast<std::size_t>(m_nDirs))
        m_pNameRank = CNameRank::Of(m_pDirs);
    // Equal ranks are equal paths (an imported export may repeat one): they
    // stand in scan order, as equal sizes do.
    m_pOrder = COrdering::IndexesByKey({m_pNameRank.begin(), m_pNameRank.end()}, false);
    m_nSortMode = kByName;
    m_bSorted = true;
}

void CDirTable::ReorderBySize(bool bLargestFirst)
{
    std::vector<std::uint64_t> sizeOf;
    sizeOf.reserve(static_cast<std::size_t>(m_nDirs));
    for (int i = 0; i < m_nDirs; ++i)
        sizeOf.push_back(SizeOf(i));
    m_pOrder = COrdering::IndexesByKey(sizeOf, bLargestFirst);
    m_bSorted = true;
}

std::uint64_t CDirTable::SizeOf(int nIndex) const
{
    const TDirInfo& dir = m_pDirs[nIndex];
    return m_bTotals ? dir.qwTotal : dir.dwSize;
}

bool CDirTable::ComesFirstBySize(int a, int b) const
{
    const std::uint64_t qwA = SizeOf(a);
    const std::uint64_t qwB = SizeOf(b);
    if (qwA != qwB)
        return m_nSortMode == kBySizeUp ? qwA < qwB : qwA > qwB;
    return a < b;
}

void CDirTable::SortBySizeDown()
{
    ReorderBySize(true);
    m_nSortMode = kBySizeDown;
}

void CDirTable::SortBySizeUp()
{
    ReorderBySize(false);
    m_nSortMode = kBySizeUp;
}

void CDirTable::SortStably(const std::function<bool(int nIndexA, int nIndexB)>& before)
{
    std::stable_sort(m_pOrder.begin(), m_pOrder.end(), before);
    m_nSortMode = kByKey;
    m_bSorted = true;
}

void CDirTable::Revert()
{
    m_nSortMode = kScanOrder;
    m_bFilter = FALSE;
    m_bSorted = false;
    std::iota(m_pOrder.begin(), m_pOrder.end(), 0);
}

CString CDirTable::FilterText() const
{
    CString text;
    text.Format("%llu", static_cast<unsigned long long>(m_dwMinSize / 1024));
    return text;
}

void CDirTable::SetFilter(BOOL bOn, LPCTSTR pszText)
{
    m_bFilter = bOn ? TRUE : FALSE;
    if (bOn)
        m_dwMinSize = ThresholdFromText(pszText);
}

std::uint64_t CDirTable::ThresholdFromText(LPCTSTR pszText)
{
    const char* p = pszText ? pszText : "";
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // Accumulated as a magnitude and limited to the signed range, as the C
    // library's conversion does on overflow.
    const std::uint64_t limit = negative ? std::uint64_t{LLONG_MAX} + 1 : LLONG_MAX;
    std::uint64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const auto digit = static_cast<std::uint64_t>(*p - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    const std::uint64_t value = negative ? ~magnitude + 1 : magnitude;
    return value * 1024;
}

BOOL CDirTable::IsShown(int nPos) const
{
    return !m_bFilter || SizeAt(nPos) >= m_dwMinSize;
}

std::uint64_t CDirTable::SizeAt(int nPos) const
{
    return SizeOf(m_pOrder[static_cast<std::size_t>(nPos)]);
}

void CDirTable::SetTotals(BOOL bOn)
{
    m_bTotals = bOn ? TRUE : FALSE;
    if (m_nSortMode == kBySizeDown || m_nSortMode == kBySizeUp)
        ReorderBySize(m_nSortMode == kBySizeDown);
}

BOOL CDirTable::CanSort() const
{
    return !m_bScanning && m_nDirs > 1;
}

BOOL CDirTable::CanFilter() const
{
    return !m_bScanning && m_nDirs > 0;
}

BOOL CDirTable::CanFind() const
{
    return !m_bScanning && m_nDirs > 0;
}

BOOL CDirTable::CanFindNext() const
{
    return !m_bScanning && !m_strFind.IsEmpty();
}

BOOL CDirTable::CanRevert() const
{
    return !m_bScanning && (m_bFilter || m_nSortMode != kScanOrder);
}

CDirTable::TFindResult CDirTable::Find(LPCTSTR pszText, BOOL bMatchCase)
{
    m_strFind = pszText;
    m_bMatchCase = bMatchCase ? TRUE : FALSE;
    return FindNext();
}

CDirTable::TFindResult CDirTable::FindNext()
{
    TFindResult result;
    const CPathMatcher matcher(m_strFind.str(), m_bMatchCase);
    CPathSearch search(m_pDirs, matcher);
    for (int p = m_nFound + 1; p < m_nDirs; ++p) {
        if (!search.Matches(m_pOrder[static_cast<std::size_t>(p)]))
            continue;
        m_nFound = p;
        result.nPos = p;
        result.strStatus.Format(CoreTexts::kTextFound, p + 1);
        return result;
    }
    result.strStatus = CoreTexts::kTextNotFound;
    return result;
}

const TDirInfo& CDirTable::DirAt(int nPos) const
{
    return m_pDirs[m_pOrder[static_cast<std::size_t>(nPos)]];
}

CString CDirTable::PathAt(int nPos) const
{
    return m_pDirs.PathOf(m_pOrder[static_cast<std::size_t>(nPos)]);
}

std::size_t CDirTable::MemoryBytes() const
{
    return m_pDirs.MemoryBytes() + m_pOrder.capacity() * sizeof(int) +
           m_pNameRank.capacity() * sizeof(std::uint32_t);
}

std::uint64_t CDirTable::TotalBytes() const
{
    std::uint64_t total = 0;
    for (int i = 0; i < m_nDirs; ++i)
        total = CByteSum::Add(total, m_pDirs[i].dwSize);
    return total;
}

double CDirTable::ShareOf(std::uint64_t dwSize, std::uint64_t qwTotal)
{
    if (qwTotal == 0)
        return 0.0;
    // A record larger than a total it should be part of (a saturated total)
    // still fills the bar at most.
    return std::min(1.0, static_cast<double>(dwSize) / static_cast<double>(qwTotal));
}
