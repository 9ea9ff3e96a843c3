// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirTable.h"
#include "kelvo/core/ReportTexts.h"
#include "kelvo/core/TWalkOptions.h"
#include "kelvo/history/ReportChange.h"
#include "kelvo/history/ScanHistory.h"
#include "platform/base/String.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The report view's scan history: each completed scan saved in the
// background, the comparison with the newest comparable complete scan of
// the same root (or the one Compare With chose), the texts of the changes,
// and the settings behind them. A store that cannot be used is named in a
// message box once a session; the scans are shown all the same.
class CViewHistory
{
public:
    CViewHistory() = default;
    ~CViewHistory();
    CViewHistory(const CViewHistory&) = delete;
    CViewHistory& operator=(const CViewHistory&) = delete;

    // The settings: Keep Scan History, Show Changes, the store's file and
    // how many complete scans of a root it keeps.
    void LoadSettings();
    bool IsKeeping() const { return m_bKeep; }
    void SetKeeping(bool bKeep);
    bool IsShowingChanges() const { return m_bShowChanges; }
    void SetShowingChanges(bool bShow);
    // Show Changes on and a baseline to show them against.
    bool ShowsChanges() const { return m_bShowChanges && IsCompared(); }

    // Before a scan of strRoot, the current directory, with walk's options:
    // waits for the last save, opens the store the first time, and reads the
    // baseline while the scan runs.
    void BeginScan(const TWalkOptions& walk, const std::string& strRoot);
    // The scan is done and table shows it: compares it with its baseline,
    // then saves it in the background unless it is kept off. The table's
    // records stay as they are until WaitForSave.
    // strMadeBy names the program that read the tree when it was not this
    // one (an import: "ncdu 1.18").
    void ScanDone(const CDirTable& table, std::time_t tStarted, std::chrono::milliseconds took,
                  const std::string& strMadeBy = {});
    // Before the table's records change, and before the store is used again.
    void WaitForSave();
    // ended runs on the save's thread as save nSave ends, so it may do no
    // more than post nSave to the GUI thread, which hands it to SaveEnded.
    void SetSaveEnded(std::function<void(int nSave)> ended) { m_saveEnded = std::move(ended); }
    // On the GUI thread: the fault of save nSave shown as soon as it ends;
    // nothing when a later scan or command took its result first.
    void SaveEnded(int nSave);
    // After the table's records changed in place (rows removed, a directory
    // read again): the changes again, against the same baseline.
    void TableEdited(const CDirTable& table);
    // Shows the message of a store that could not be used, once a session.
    void ReportFault();

    bool IsCompared() const { return m_bCompared; }
    // "Compared with the scan of 2026-12-25 22:47"; empty without a baseline.
    CString StatusText() const;
    // A record's change, by its index in scan order, in style; the figure
    // shown for it is table's own.
    std::string ChangeText(const CDirTable& table, int nIndex,
                           CReportTexts::ESizeStyle style) const;
    // Positive for a growth, negative for a shrink.
    CReportChange::TInt128 Growth(const CDirTable& table, int nIndex) const;
    // The widest change a record can show, for the change column.
    std::string WidestChange(const CDirTable& table, CReportTexts::ESizeStyle style) const;
    // After the rows when changes are shown: the directories that are gone,
    // each with its old figure as a shrink (unless the filter hides that
    // figure), then "Change since DATE: +X bytes". The gone lines are made
    // once per comparison and kept while the figures they show stay.
    const std::vector<CString>& GoneLines(const CDirTable& table,
                                          CReportTexts::ESizeStyle style) const;
    // How many times the gone lines were made, for the tests.
    int GoneLinesMade() const { return m_nGoneLinesMade; }
    CString ChangeLine(const CDirTable& table, CReportTexts::ESizeStyle style) const;

    // The saved scans comparable with the last one, newest first.
    std::vector<THistoryScan> ComparableScans();
    // Makes saved scan nId the baseline of table, the last scan's.
    bool CompareWith(std::int64_t nId, const CDirTable& table);
    // Empties the store; false with the fault shown when it could not.
    bool Clear();

private:
    THistoryOptions Options() const;
    // The store the settings name, opened once; null when it cannot be used.
    CScanHistory* History();
    void Fault(const std::string& strWhat);
    void Compare(const CDirTable& table);

    // What the gone lines show besides the comparison.
    struct TGoneShown
    {
        CReportTexts::ESizeStyle style;
        bool bTotals;
        std::uint64_t qwMinSize; // 0 with the filter off
        bool operator==(const TGoneShown&) const = default;
    };

    bool m_bKeep = true;
    bool m_bShowChanges = false;
    std::string m_strFile; // empty: CHistoryStore::DefaultPath
    int m_nKeep = CHistoryStore::kDefaultKeep;
    std::unique_ptr<CScanHistory> m_pHistory; // made by the first scan
    bool m_bUnusable = false;                 // its store could not be opened
    bool m_bOpenedToSave = false;             // it was opened with Keep Scan History on
    // The last scan's record. While the save runs on another thread it
    // reads only this, the table's records and the store; the comparison's
    // results are read here meanwhile and written by neither.
    THistoryScan m_scan;
    std::future<bool> m_saving;
    int m_nSave = 0; // of the last save begun
    std::function<void(int)> m_saveEnded;
    std::int64_t m_nSavedId = 0; // of the last scan, once its save is done
    bool m_bCompared = false;
    std::string m_strFault;     // a message not yet shown
    bool m_bFaultShown = false; // this session showed one
    // The gone lines of the comparison, for goneShown; none made yet when
    // goneShown is empty.
    mutable std::vector<CString> m_goneLines;
    mutable std::optional<TGoneShown> m_goneShown;
    mutable int m_nGoneLinesMade = 0;
};
