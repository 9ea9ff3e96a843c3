// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirList.h"
#include "kelvo/core/TWalkOptions.h"
#include "kelvo/history/HistoryStore.h"
#include "kelvo/history/THistoryOptions.h"

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One program's use of the scan history (kelvo-report's and the window's):
// the store the options name, the baseline they ask for and the comparison
// with it, the save with its pruning, and the removal of a saved scan. Each
// step that fails leaves a message in Error.
class CScanHistory
{
public:
    explicit CScanHistory(THistoryOptions options) : m_options(std::move(options)) {}

    // The record of a scan of strRoot with walk's options, before it runs:
    // what makes two scans comparable.
    static THistoryScan OptionsRecord(const TWalkOptions& walk, const std::string& strRoot);
    // For the next scans; a store already open stays open.
    void SetOptions(THistoryOptions options) { m_options = std::move(options); }
    const THistoryOptions& Options() const { return m_options; }

    // The store the options name; a save makes it where there is none.
    bool Open();
    // Whether the store is open, once an opening begun beside a scan ended.
    bool IsOpen();
    // Starts reading what the comparison and the save of a scan of scan's
    // root and options need, while that scan runs: the saved scan the
    // options compare with, and the stored names of the root.
    void BeginReading(const THistoryScan& scan);
    // The same, and Open before it on the same thread, so that making or
    // checking the store is no longer in front of the scan: IsOpen says
    // whether it opened, Error why not.
    void OpenAndBeginReading(const THistoryScan& scan);
    // Compares dirs, the table of scan, with the saved scan the options
    // name. On failure every directory counts as new and none as gone; Error
    // is left as it was when the store is not open.
    bool Compare(const THistoryScan& scan, const CDirList& dirs);
    // Stores scan, then keeps the nKeep newest complete scans of its root;
    // false with Error as it was when the store is not open.
    bool Save(const THistoryScan& scan, const CDirList& dirs);
    // The id the last Save gave its scan, 0 before one.
    std::int64_t SavedId() const { return m_nSavedId; }
    bool Forget();
    // Removes every saved scan.
    bool Clear();
    // The saved scans, oldest first; of strRoot only when given.
    std::vector<THistoryScan> Scans(const std::optional<std::string>& strRoot);

    const std::optional<THistoryScan>& Baseline() const { return m_baseline; }
    // By record of the table compared, then the directories that are gone.
    const std::vector<TDirChange>& Changes() const { return m_changes; }
    const std::vector<TDirChange>& Gone() const { return m_gone; }
    const std::string& Error() const { return m_strError; }

private:
    bool OpenStore();
    // BeginReading's work: whether the baseline was read.
    bool ReadAhead(const THistoryScan& scan);
    bool FindBaseline(const THistoryScan& scan);
    bool FindAndLoad(const THistoryScan& scan);
    bool Fail(const std::string& strWhat);
    // The store serves one thread at a time: what uses it waits for
    // BeginReading's work first.
    void WaitForReading();

    THistoryOptions m_options;
    CHistoryStore m_store;
    std::optional<THistoryScan> m_baseline;
    std::shared_ptr<const CHistoryStore::TLoaded> m_loaded;
    std::shared_ptr<CHistoryStore::TNamesAhead> m_namesAhead;
    std::future<bool> m_reading;     // BeginReading's work: whether the baseline was read
    std::optional<bool> m_readAhead; // its result, once waited for
    std::vector<TDirChange> m_changes;
    std::vector<TDirChange> m_gone;
    std::string m_strError;
    std::int64_t m_nSavedId = 0;
};
