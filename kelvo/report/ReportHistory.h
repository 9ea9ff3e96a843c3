// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirList.h"
#include "kelvo/history/HistoryStore.h"
#include "kelvo/report/TReportOptions.h"

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// kelvo-report's side of the scan history: the store the options name, the
// baseline --compare asks for and the comparison with it, the save with its
// pruning, and --forget. Each step that fails leaves a message in Error.
class CReportHistory
{
public:
    explicit CReportHistory(const TReportOptions& options) : m_options(options) {}

    bool Open();
    bool IsOpen() const { return m_store.IsOpen(); }
    // Starts reading what the comparison and the save of a scan of scan's
    // root and options need, while that scan runs: the saved scan --compare
    // names, and the stored names of the root.
    void BeginReading(const THistoryScan& scan);
    // Compares dirs, the table of scan, with the saved scan --compare names.
    // On failure every directory counts as new; Error is left as it was when
    // the store is not open.
    bool Compare(const THistoryScan& scan, const CDirList& dirs);
    // Stores scan, then keeps the --keep newest complete scans of its root;
    // false with Error as it was when the store is not open.
    bool Save(const THistoryScan& scan, const CDirList& dirs);
    bool Forget();
    // The saved scans, oldest first; of strRoot only when given.
    std::vector<THistoryScan> Scans(const std::optional<std::string>& strRoot) const;

    const std::optional<THistoryScan>& Baseline() const { return m_baseline; }
    // By record of the table compared, then the directories that are gone.
    const std::vector<TDirChange>& Changes() const { return m_changes; }
    const std::vector<TDirChange>& Gone() const { return m_gone; }
    const std::string& Error() const { return m_strError; }

private:
    bool FindBaseline(const THistoryScan& scan);
    bool FindAndLoad(const THistoryScan& scan);
    bool Fail(const std::string& strWhat);

    const TReportOptions& m_options;
    CHistoryStore m_store;
    std::optional<THistoryScan> m_baseline;
    std::shared_ptr<const CHistoryStore::TLoaded> m_loaded;
    std::shared_ptr<CHistoryStore::TNamesAhead> m_namesAhead;
    std::future<bool> m_reading; // BeginReading's work: whether the baseline was read
    std::vector<TDirChange> m_changes;
    std::vector<TDirChange> m_gone;
    std::string m_strError;
};
