// SPDX-License-Identifier: MIT
#include "kelvo/ui/ViewHistory.h"

#include "kelvo/core/NameEscape.h"
#include "kelvo/history/HistoryTime.h"
#include "kelvo/res/SettingsSections.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/WinApp.h"

#include <algorithm>
#include <cctype>

namespace {

// Carries a scan through its history: BeginScan opens the store and starts reading the baseline,
// ScanDone fills m_scan, compares, and hands the save to another thread, and the text methods
// format what the comparison left in the store object. History waits for a running save before it
// gives out the store, so the GUI thread does not change its options meanwhile. Failures met on
// the way are kept by Fault until ReportFault shows them.
constexpr const char* kKeepHistory = "KeepHistory";
constexpr const char* kShowChanges = "ShowChanges";
constexpr const char* kHistoryFile = "HistoryFile";
constexpr const char* kHistoryKeep = "HistoryKeep";

void WriteSetting(const char* pszEntry, bool bOn)
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WriteProfileInt(SettingsSections::kSettings, pszEntry, bOn ? 1 : 0);
}

} // namespace

CViewHistory::~CViewHistory()
{
    // The save works through a plain pointer to the store and a reference to the table's records,
    // so the table too must still exist here.
    WaitForSave();
}

void CViewHistory::LoadSettings()
{
    const CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    m_bKeep = pApp->GetProfileInt(SettingsSections::kSettings, kKeepHistory, 1) != 0;
    m_bShowChanges = pApp->GetProfileInt(SettingsSections::kSettings, kShowChanges, 0) != 0;
    m_strFile = pApp->GetProfileString(SettingsSections::kSettings, kHistoryFile, "").str();
    const int nKeep = static_cast<int>(pApp->GetProfileInt(
        SettingsSections::kSettings, kHistoryKeep, CHistoryStore::kDefaultKeep));
    // A count of zero or less falls back to the default: -3 gives kDefaultKeep, 5 stays 5.
    m_nKeep = nKeep > 0 ? nKeep : CHistoryStore::kDefaultKeep;
}

void CViewHistory::SetKeeping(bool bKeep)
{
    m_bKeep = bKeep;
    WriteSetting(kKeepHistory, bKeep);
}

void CViewHistory::SetShowingChanges(bool bShow)
{
    m_bShowChanges = bShow;
    WriteSetting(kShowChanges, bShow);
}

THistoryOptions CViewHistory::Options() const
{
    // Comparing stays on when saving is off, so scans already in the store still serve as
    // baselines. CompareWith alone fills strCompareWhen.
    return {.strHistoryFile = m_strFile,
            .bSave = m_bKeep,
            .nKeep = m_nKeep,
            .bCompare = true,
            .strCompareWhen = {},
            .nForget = 0};
}

CScanHistory* CViewHistory::History()
{
    WaitForSave();
    if (m_bUnusable)
        return nullptr;
    // Opened without saving, a store that was not there is one in memory:
    // the first save opens the file again, making it.
    if (m_pHistory && (m_bOpenedToSave || !m_bKeep)) {
        // Settings may have changed since the store was opened. This also drops a baseline chosen
        // through CompareWith, so the next scan starts without that choice.
        m_pHistory->SetOptions(Options());
        return m_pHistory.get();
    }
    // Reached with no store yet, or with one opened while keeping was off and now wanted with it
    // on. Turning keeping off needs no second opening.
    m_bOpenedToSave = m_bKeep;
    m_pHistory = std::make_unique<CScanHistory>(Options());
    if (m_pHistory->Open())
        return m_pHistory.get();
    Fault(m_pHistory->Error());
    m_pHistory.reset();
    // Tried once a session: a store another program mends is used next time.
    m_bUnusable = true;
    return nullptr;
}

void CViewHistory::BeginScan(const TWalkOptions& walk, const std::string& strRoot)
{
    // Cleared before the store is asked for: if it cannot be used, this stays false and no text
    // refers to the earlier scan's baseline.
    m_bCompared = false;
    m_nSavedId = 0;
    if (CScanHistory* pHistory = History())
        pHistory->BeginReading(CScanHistory::OptionsRecord(walk, strRoot));
}

void CViewHistory::ScanDone(const CDirTable& table, std::time_t tStarted,
                            std::chrono::milliseconds took, const std::string& strMadeBy)
{
    const CDirList& dirs = table.GetDirs();
    // Takes the store as BeginScan left it instead of calling History, so a scan whose store
    // failed to open is neither compared nor saved.
    CScanHistory* pHistory = m_pHistory.get();
    if (!pHistory || dirs.GetCount() == 0)
        return;
    // The last record is the root, and its name becomes the scan's root path; the check for an
    // empty list above keeps the index valid.
    m_scan = CScanHistory::OptionsRecord(table.GetScanOptions(),
                                         std::string(dirs[dirs.GetCount() - 1].Name()));
    m_scan.strStarted = CHistoryTime::Utc(tStarted);
    m_scan.nDurationMs = took.count();
    m_scan.nDirs = static_cast<std::uint64_t>(dirs.GetCount());
    m_scan.nFiles = table.Progress().qwFiles;
    m_scan.qwTotal = table.TotalBytes();
    m_scan.nUnread = table.GetUnread().size();
    m_scan.bStopped = table.IsIncomplete() != FALSE;
    m_scan.strVersion = strMadeBy.empty() ? std::string(KELVO_VERSION) : strMadeBy;
    // Done before the save's thread starts, so the results are settled and the two never work on
    // the store at once.
    Compare(table);
    if (!m_bKeep)
        return;
    // The scan's record, the callback and the save's number are copied into the thread; the store
    // and the directory records are not, which is why the table must stay unchanged until
    // WaitForSave.
    m_saving = std::async(std::launch::async,
                          [pHistory, &dirs, scan = m_scan, ended = m_saveEnded, nSave = ++m_nSave] {
                              const bool bSaved = pHistory->Save(scan, dirs);
                              if (ended)
                                  ended(nSave);
                              return bSaved;
                          });
}

void CViewHistory::Compare(const CDirTable& table)
{
    m_bCompared = m_pHistory->Compare(m_scan, table.GetDirs());
    // The kept lines belong to the previous comparison. Without this, GoneLines would return them
    // again whenever style, totals and filter happened to match.
    m_goneShown.reset();
}

void CViewHistory::TableEdited(const CDirTable& table)
{
    // Passing the present baseline's id holds the comparison to that scan; an empty choice would
    // leave it to the store.
    if (m_bCompared && m_pHistory && m_pHistory->Baseline())
        CompareWith(m_pHistory->Baseline()->nId, table);
}

void CViewHistory::WaitForSave()
{
    if (!m_saving.valid())
        return;
    // get blocks until the save ends and leaves m_saving invalid, so each result is taken once and
    // a second call returns at once.
    if (m_saving.get())
        m_nSavedId = m_pHistory->SavedId();
    else
        Fault(m_pHistory->Error());
}

// The end reaches here just before the save's thread returns its result:
// waiting for it is brief.
void CViewHistory::SaveEnded(int nSave)
{
    // When the end of save 4 arrives after save 5 has begun, going on would block the GUI thread
    // on save 5.
    if (nSave != m_nSave || !m_saving.valid())
        return;
    WaitForSave();
    ReportFault();
}

void CViewHistory::Fault(const std::string& strWhat)
{
    // The first failure is kept; later ones do not replace it while it waits to be shown.
    if (m_strFault.empty())
        m_strFault = strWhat;
}

void CViewHistory::ReportFault()
{
    if (m_strFault.empty() || m_bFaultShown)
        return;
    // Set before the box opens, since its message loop can deliver a SaveEnded that calls
    // ReportFault again.
    m_bFaultShown = true;
    std::string text = m_strFault;
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    const CString strText(text +
                          ".\n\nThe scan is shown all the same, and the file is left as it is.");
    m_strFault.clear();
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

CString CViewHistory::StatusText() const
{
    if (!m_bCompared)
        return {};
    return CString("Compared with the scan of " +
                   CHistoryTime::Local(m_pHistory->Baseline()->strStarted));
}

std::string CViewHistory::ChangeText(const CDirTable& table, int nIndex,
                                     CReportTexts::ESizeStyle style) const
{
    // Changes and the table's records share one index. Old and new figure are both totals or both
    // own sizes, so the difference compares like with like.
    const TDirChange& change = m_pHistory->Changes()[static_cast<std::size_t>(nIndex)];
    const TDirInfo& dir = table.GetDirs()[nIndex];
    const bool bTotals = table.IsTotals() != FALSE;
    return CReportChange::Shown(change, bTotals ? dir.qwTotal : dir.dwSize,
                                CReportChange::OldShown(change, bTotals), style);
}

CReportChange::TInt128 CViewHistory::Growth(const CDirTable& table, int nIndex) const
{
    const TDirChange& change = m_pHistory->Changes()[static_cast<std::size_t>(nIndex)];
    const TDirInfo& dir = table.GetDirs()[nIndex];
    const bool bTotals = table.IsTotals() != FALSE;
    return CReportChange::Delta(bTotals ? dir.qwTotal : dir.dwSize,
                                CReportChange::OldShown(change, bTotals));
}

// No record grew or shrank by more than the larger of the two totals.
std::string CViewHistory::WidestChange(const CDirTable& table, CReportTexts::ESizeStyle style) const
{
    const std::uint64_t qwMost = std::max(table.TotalBytes(), m_pHistory->Baseline()->qwTotal);
    return "+" + CReportTexts::Size(qwMost, style).str();
}

const std::vector<CString>& CViewHistory::GoneLines(const CDirTable& table,
                                                    CReportTexts::ESizeStyle style) const
{
    const bool bTotals = table.IsTotals() != FALSE;
    const TGoneShown shown{.style = style,
                           .bTotals = bTotals,
                           .qwMinSize = table.IsFilterOn() ? table.GetMinSize() : 0};
    // The result refers to the member itself, so a later call with another style, totals mode or
    // minimum size rewrites what the caller holds.
    if (m_goneShown == shown)
        return m_goneLines;
    m_goneLines.clear();
    for (const TDirChange& gone : m_pHistory->Gone()) {
        const std::uint64_t qwOld = CReportChange::OldShown(gone, bTotals);
        // With a minimum of 1000, a directory that had 999 is left out and one that had 1000
        // stays.
        if (qwOld < shown.qwMinSize)
            continue;
        m_goneLines.emplace_back(CReportChange::Shown(gone, 0, qwOld, style) +
                                 " gone: " + CNameEscape::Escaped(gone.strPath));
    }
    m_goneShown = shown;
    ++m_nGoneLinesMade;
    return m_goneLines;
}

CString CViewHistory::ChangeLine(const CDirTable& table, CReportTexts::ESizeStyle style) const
{
    const THistoryScan& baseline = *m_pHistory->Baseline();
    std::string text = "Change since " + CHistoryTime::Local(baseline.strStarted) + ": " +
                       CReportChange::Shown(table.TotalBytes(), baseline.qwTotal, style);
    if (style == CReportTexts::ESizeStyle::kGrouped)
        text += " bytes";
    return CString(text);
}

std::vector<THistoryScan> CViewHistory::ComparableScans()
{
    CScanHistory* pHistory = History();
    // The root is empty until a first scan has been recorded, and then there is nothing to be
    // comparable with.
    if (!pHistory || m_scan.strRoot.empty())
        return {};
    std::vector<THistoryScan> scans;
    // The last scan's own saved copy is skipped, as comparing it with itself would show nothing;
    // History has already waited, so its id is known.
    for (const THistoryScan& scan : pHistory->Scans(m_scan.strRoot))
        if (scan.IsComparableWith(m_scan) && scan.nId != m_nSavedId)
            scans.push_back(scan);
    std::reverse(scans.begin(), scans.end());
    return scans;
}

bool CViewHistory::CompareWith(std::int64_t nId, const CDirTable& table)
{
    CScanHistory* pHistory = History();
    if (!pHistory)
        return false;
    THistoryOptions options = Options();
    options.strCompareWhen = std::to_string(nId);
    // Must follow History, which sets the options with no baseline chosen.
    pHistory->SetOptions(options);
    Compare(table);
    return m_bCompared;
}

bool CViewHistory::Clear()
{
    CScanHistory* pHistory = History();
    if (!pHistory)
        return false;
    if (pHistory->Clear()) {
        // The baseline is gone with the store's contents, so the texts that read it must no longer
        // be asked for.
        m_bCompared = false;
        return true;
    }
    Fault(pHistory->Error());
    return false;
}
