// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirList.h"
#include "kelvo/history/TDirChange.h"
#include "kelvo/history/THistoryScan.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CStoredNames;
struct sqlite3;

// The saved scans of one user or team, in a SQLite file: each directory's
// name stored once for its root (the parent's id and the name's bytes), and
// for each scan one row of figures per directory. Every change is one
// transaction: a failed save, a full disk or a killed process leaves the
// scans saved before it as they were. A file that is not such a store, or
// one from a newer schema, is reported and never written. Any thread may use
// a store, but only one at a time.
class CHistoryStore
{
public:
    static constexpr int kSchemaVersion = 2;
    static constexpr int kDefaultKeep = 30;

    // $XDG_DATA_HOME/kelvo/history.sqlite, by default below ~/.local/share.
    static std::string DefaultPath();

    CHistoryStore();
    ~CHistoryStore();
    CHistoryStore(const CHistoryStore&) = delete;
    CHistoryStore& operator=(const CHistoryStore&) = delete;

    // Opens the store at strPath, creating it (mode 0600, its directory 0700
    // where it is made) or bringing an older schema up to date; false with
    // LastError naming the file and the reason. Without bCreate a store that
    // does not exist is opened empty, in memory, and nothing is made on disk.
    bool Open(const std::string& strPath, bool bCreate = true);
    bool IsOpen() const { return m_pDb != nullptr; }
    const std::string& LastError() const { return m_strError; }

    // Stores scan with the records of its table; its id, or 0 with
    // LastError when nothing was stored. afterRow runs after each record
    // written, with its count so far. pAhead: the names ReadNamesAhead read,
    // taken unless another program changed the store since.
    struct TNamesAhead;
    std::int64_t Save(const THistoryScan& scan, const CDirList& dirs,
                      const std::function<void(int)>& afterRow = {}, TNamesAhead* pAhead = nullptr);
    // The stored names of strRoot's directories, read ahead of a save of it
    // (while its scan runs) with no change through this store in between;
    // none for a root without names.
    std::shared_ptr<TNamesAhead> ReadNamesAhead(const std::string& strRoot);
    // The saved scans, oldest first; only those of strRoot when given.
    std::vector<THistoryScan> Scans(const std::optional<std::string>& strRoot = {}) const;
    std::optional<THistoryScan> Scan(std::int64_t nId) const;
    // The newest complete scan comparable with scan, other than scan itself,
    // started at or before strUntil (UTC text as THistoryScan keeps it; empty
    // for any time).
    std::optional<THistoryScan> Baseline(const THistoryScan& scan,
                                         const std::string& strUntil = {}) const;
    // Each record of dirs beside its figures in scan nBaseline, in record
    // order, and then the directories of that scan that no record matches.
    bool Compare(std::int64_t nBaseline, const CDirList& dirs, std::vector<TDirChange>& changes,
                 std::vector<TDirChange>& gone);
    // The same in two steps, so that the saved scan can be read while the
    // newer one runs: its names and figures, or none with LastError...
    struct TLoaded;
    std::shared_ptr<const TLoaded> Load(std::int64_t nBaseline);
    // ...and the records of dirs matched with them.
    static void Compare(const TLoaded& baseline, const CDirList& dirs,
                        std::vector<TDirChange>& changes, std::vector<TDirChange>& gone);
    // Removes one scan; false when there was none.
    bool Forget(std::int64_t nId);
    // Keeps the nKeep newest complete scans of strRoot, and the incomplete
    // ones newer than the oldest of those.
    bool Prune(const std::string& strRoot, int nKeep);
    // Removes every scan.
    bool Clear();

private:
    bool Fail(const std::string& strWhat);
    bool Exec(const char* pszSql);
    bool OpenEmpty();
    bool CheckSchema();
    bool Migrate(int nFrom);
    std::int64_t RootId(const std::string& strRoot, bool bCreate);
    bool LoadNames(std::int64_t nRoot, CStoredNames& names) const;
    std::int64_t SaveRows(const THistoryScan& scan, const CDirList& dirs,
                          const std::function<void(int)>& afterRow, TNamesAhead* pAhead);
    // Writes the names new to the store: by parent id and record, with the
    // ids up to nLast in turn.
    bool AddNames(const std::vector<std::pair<std::int64_t, int>>& added, std::int64_t nLast,
                  const CDirList& dirs);
    // Changes whenever another connection commits one.
    std::int64_t DataVersion() const;
    void GiveSpaceBack();

    sqlite3* m_pDb = nullptr;
    std::string m_strPath;
    std::string m_strError;
};
