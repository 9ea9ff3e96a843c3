// SPDX-License-Identifier: MIT
#include "kelvo/history/HistoryStore.h"

#include "kelvo/history/SqliteStatement.h"
#include "kelvo/history/StoredNames.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each step brings a store of the version before it to its own; a new store
// runs them all.
constexpr const char* kSteps[CHistoryStore::kSchemaVersion] = {
    // 1: the directories, the scans and their figures.
    // The directories of one root have the ids from R x 2^32 on, the root's
    // own R x 2^32, so a root's names are one stretch of the table; a scan's
    // rows name them by the part above R x 2^32, which takes fewer bytes.
    R"(CREATE TABLE dir(
           id INTEGER PRIMARY KEY,
           parent INTEGER,
           name BLOB NOT NULL);
       CREATE TABLE scan(
           id INTEGER PRIMARY KEY,
           root INTEGER NOT NULL,
           root_path BLOB NOT NULL,
           started TEXT NOT NULL,
           duration_ms INTEGER NOT NULL,
           allocated INTEGER NOT NULL,
           links_once INTEGER NOT NULL,
           skip_hidden INTEGER NOT NULL,
           one_file_system INTEGER NOT NULL,
           excludes BLOB NOT NULL,
           directories INTEGER NOT NULL,
           files INTEGER NOT NULL,
           total INTEGER NOT NULL,
           unread INTEGER NOT NULL,
           stopped INTEGER NOT NULL);
       CREATE INDEX scan_by_root ON scan(root_path, started);
       CREATE TABLE scan_dir(
           scan INTEGER NOT NULL,
           dir INTEGER NOT NULL,
           bytes INTEGER NOT NULL,
           total INTEGER NOT NULL,
           PRIMARY KEY (scan, dir)) WITHOUT ROWID;)",
    // 2: the program that saved a scan, and full paths for plain SQL.
    R"(ALTER TABLE scan ADD COLUMN version TEXT NOT NULL DEFAULT '';
       CREATE VIEW scan_rows(scan, path, bytes, total) AS
       WITH RECURSIVE path_of(id, path) AS (
           SELECT id, name FROM dir WHERE parent IS NULL
           UNION ALL
           SELECT d.id, CAST(CASE WHEN substr(p.path, -1) = x'2F' THEN p.path || d.name
                                  ELSE p.path || x'2F' || d.name END AS BLOB)
           FROM dir d JOIN path_of p ON d.parent = p.id)
       SELECT s.scan, p.path, s.bytes, s.total FROM scan_dir s JOIN scan c ON c.id = s.scan
           JOIN path_of p ON p.id = c.root + s.dir;)",
};

constexpr int kBusyTimeoutMs = 10000;
// A store is used by one thread at a time (a save or a read ahead is waited
// for before the next use): without SQLite's lock around every call, a row
// of figures costs a good part less.
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
constexpr std::size_t kRowsAStatement = 500;
constexpr std::int64_t kRootSpan = std::int64_t{1} << 32;
constexpr const char* kScanColumns =
    "id, root_path, started, duration_ms, allocated, links_once, skip_hidden, one_file_system, "
    "excludes, directories, files, total, unread, stopped, version";

// Byte counts are unsigned; SQLite keeps signed 64-bit integers.
std::int64_t Stored(std::uint64_t qw)
{
    return static_cast<std::int64_t>(qw);
}

std::uint64_t Loaded(std::int64_t n)
{
    return static_cast<std::uint64_t>(n);
}

THistoryScan ScanFrom(const CSqliteStatement& row)
{
    THistoryScan scan;
    scan.nId = row.Int(0);
    scan.strRoot = row.Blob(1);
    scan.strStarted = row.Blob(2);
    scan.nDurationMs = row.Int(3);
    scan.bAllocated = row.Int(4) != 0;
    scan.bLinksOnce = row.Int(5) != 0;
    scan.bSkipHidden = row.Int(6) != 0;
    scan.bOneFileSystem = row.Int(7) != 0;
    scan.strExcludes = row.Blob(8);
    scan.nDirs = Loaded(row.Int(9));
    scan.nFiles = Loaded(row.Int(10));
    scan.qwTotal = Loaded(row.Int(11));
    scan.nUnread = Loaded(row.Int(12));
    scan.bStopped = row.Int(13) != 0;
    scan.strVersion = row.Blob(14);
    return scan;
}

// Makes every missing directory on the way to strDir, each with mode 0700.
bool MakeDirectories(const std::string& strDir)
{
    if (strDir.empty())
        return true;
    struct stat st = {};
    if (stat(strDir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) || (errno = ENOTDIR, false);
    const std::size_t nSlash = strDir.find_last_of('/');
    if (nSlash != std::string::npos && nSlash > 0 && !MakeDirectories(strDir.substr(0, nSlash)))
        return false;
    return mkdir(strDir.c_str(), 0700) == 0 || errno == EEXIST;
}

// The 100-byte header of a SQLite file: whether the file holds every page
// the header counts. A file that is not SQLite is left for SQLite to judge.
bool HoldsAllItsPages(int fd, off_t nSize)
{
    unsigned char header[100];
    if (pread(fd, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
        std::memcmp(header, "SQLite format 3", 16) != 0)
        return true;
    const auto be32 = [&](int i) {
        return std::uint32_t{header[i]} << 24 | std::uint32_t{header[i + 1]} << 16 |
               std::uint32_t{header[i + 2]} << 8 | header[i + 3];
    };
    const std::uint32_t nPageSize =
        header[16] == 0 && header[17] == 1 ? 65536 : (std::uint32_t{header[16]} << 8 | header[17]);
    // The count is valid only when written by the same change as the header.
    if (be32(24) != be32(92))
        return true;
    return static_cast<std::uint64_t>(nSize) >= std::uint64_t{be32(28)} * nPageSize;
}

// Inserts nRows rows with strInsert ("INSERT OR FAIL INTO t(a, b) VALUES ")
// and group, one row's values with nParams parameters ("(?, ?)"), many a
// statement: a step of one costs more than a row's bytes. bind(statement,
// nFirstParam, i) binds every value of row i; afterRow runs for each row
// once it is written. A row that fails fails the whole save, which is
// rolled back: OR FAIL spares SQLite the journal a statement of many rows
// otherwise keeps to undo itself alone (27 MB of temporary file for 101,011
// directories).
template <typename TBind>
bool InsertRows(sqlite3* pDb, const std::string& strInsert, const std::string& group, int nParams,
                std::size_t nRows, const TBind& bind, const std::function<void(int)>& afterRow)
{
    std::string strMany = strInsert + group;
    for (std::size_t i = 1; i < kRowsAStatement; ++i)
        strMany += ", " + group;
    CSqliteStatement addOne(pDb, strInsert + group);
    CSqliteStatement addMany(pDb, strMany);
    int nDone = 0;
    for (std::size_t nFrom = 0; nFrom < nRows;) {
        const bool bMany = nRows - nFrom >= kRowsAStatement;
        CSqliteStatement& add = bMany ? addMany : addOne;
        const std::size_t nBatch = bMany ? kRowsAStatement : 1;
        for (std::size_t k = 0; k < nBatch; ++k)
            bind(add, static_cast<int>(k) * nParams + 1, nFrom + k);
        if (!add.RunKeepingBindings())
            return false;
        for (std::size_t k = 0; k < nBatch && afterRow; ++k)
            afterRow(++nDone);
        nFrom += nBatch;
    }
    return true;
}

// Whether nLast is the highest id in the directories' table.
bool EndsTheNames(sqlite3* pDb, std::int64_t nLast)
{
    CSqliteStatement last(pDb, "SELECT max(id) FROM dir");
    return last.Step() == SQLITE_ROW && last.Int(0) == nLast;
}

// A scan's rows in the order of the table's key, so that its pages fill one
// after another. New names get their ids walking the records backwards, so
// the rows of a tree saved before mostly come in the reverse order.
void SortByDir(std::vector<std::pair<std::int64_t, int>>& rows)
{
    if (std::is_sorted(rows.rbegin(), rows.rend()))
        std::reverse(rows.begin(), rows.end());
    else
        std::sort(rows.begin(), rows.end());
}

} // namespace

std::string CHistoryStore::DefaultPath()
{
    const char* pszData = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (pszData && pszData[0] == '/') {
        base = pszData;
    } else {
        const char* pszHome = std::getenv("HOME");
        base = std::string(pszHome ? pszHome : "") + "/.local/share";
    }
    return base + "/kelvo/history.sqlite";
}

CHistoryStore::CHistoryStore() = default;

CHistoryStore::~CHistoryStore()
{
    sqlite3_close_v2(m_pDb);
}

bool CHistoryStore::Fail(const std::string& strWhat)
{
    m_strError = m_strPath + ": " + strWhat;
    return false;
}

bool CHistoryStore::Exec(const char* pszSql)
{
    if (sqlite3_exec(m_pDb, pszSql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    return Fail(sqlite3_errmsg(m_pDb));
}

bool CHistoryStore::Open(const std::string& strPath, bool bCreate)
{
    sqlite3_close_v2(m_pDb);
    m_pDb = nullptr;
    m_strPath = strPath;
    m_strError.clear();
    struct stat st = {};
    if (!bCreate && stat(strPath.c_str(), &st) != 0 && errno == ENOENT)
        return OpenEmpty();
    const std::size_t nSlash = strPath.find_last_of('/');
    if (nSlash != std::string::npos && !MakeDirectories(strPath.substr(0, nSlash)))
        return Fail(std::string("cannot make its directory: ") + std::strerror(errno));
    // Opened here first, so that only a regular file reaches SQLite and a new
    // one is made private.
    const int fd = open(strPath.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return Fail(errno == EISDIR ? "not a regular file (a directory)" : std::strerror(errno));
    const bool bRegular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool bWhole = bRegular && HoldsAllItsPages(fd, st.st_size);
    close(fd);
    if (!bRegular)
        return Fail("not a regular file");
    if (!bWhole)
        return Fail("the database is truncated");
    if (sqlite3_open_v2(strPath.c_str(), &m_pDb, kOpenFlags, nullptr) != SQLITE_OK) {
        Fail(m_pDb ? sqlite3_errmsg(m_pDb) : "cannot open");
        sqlite3_close_v2(m_pDb);
        m_pDb = nullptr;
        return false;
    }
    sqlite3_busy_timeout(m_pDb, kBusyTimeoutMs);
    if (!CheckSchema()) {
        sqlite3_close_v2(m_pDb);
        m_pDb = nullptr;
        return false;
    }
    return true;
}

bool CHistoryStore::OpenEmpty()
{
    if (sqlite3_open_v2(":memory:", &m_pDb, kOpenFlags | SQLITE_OPEN_CREATE, nullptr) ==
            SQLITE_OK &&
        Migrate(0))
        return true;
    Fail(m_pDb ? sqlite3_errmsg(m_pDb) : "cannot open");
    sqlite3_close_v2(m_pDb);
    m_pDb = nullptr;
    return false;
}

bool CHistoryStore::CheckSchema()
{
    // Both in one statement, so in one snapshot: read apart, another program
    // making the store in between would show a version of 0 beside its
    // tables, which reads as a database of something else.
    CSqliteStatement state(m_pDb, "SELECT (SELECT user_version FROM pragma_user_version), "
                                  "(SELECT count(*) FROM sqlite_schema)");
    if (state.Step() != SQLITE_ROW)
        return Fail(sqlite3_errmsg(m_pDb));
    const auto nVersion = static_cast<int>(state.Int(0));
    const std::int64_t nObjects = state.Int(1);
    state.Reset();
    if (nVersion > kSchemaVersion)
        return Fail("written by a newer version (schema " + std::to_string(nVersion) +
                    "; this program reads up to " + std::to_string(kSchemaVersion) + ")");
    if (nVersion == 0) {
        if (nObjects != 0)
            return Fail("not a scan history (a database of something else)");
        // Only before the first table can the store be set to give space back,
        // and to pages of 16 KiB: a save of a hundred thousand rows then
        // writes and checkpoints a quarter as many pages, for about half a
        // byte more a directory.
        if (!Exec("PRAGMA page_size = 16384") || !Exec("PRAGMA auto_vacuum = INCREMENTAL"))
            return false;
    }
    // Deleted rows are zeroed only where their pages are written anyway: the
    // incremental vacuum after a removal cuts the freed pages off the file,
    // and zeroing each of a pruned scan's pages first cost a third of the
    // pruning.
    if (!Exec("PRAGMA journal_mode = WAL") || !Exec("PRAGMA synchronous = NORMAL") ||
        !Exec("PRAGMA cache_size = -16384") || !Exec("PRAGMA secure_delete = FAST"))
        return false;
    return nVersion == kSchemaVersion || Migrate(nVersion);
}

bool CHistoryStore::Migrate(int nFrom)
{
    if (!Exec("BEGIN IMMEDIATE"))
        return false;
    // Another program may have brought it up to date while this one waited.
    CSqliteStatement version(m_pDb, "PRAGMA user_version");
    if (version.Step() != SQLITE_ROW)
        return Exec("ROLLBACK"), Fail(sqlite3_errmsg(m_pDb));
    nFrom = static_cast<int>(version.Int(0));
    version.Reset();
    for (int nStep = nFrom; nStep < kSchemaVersion; ++nStep) {
        if (!Exec(kSteps[nStep])) {
            const std::string strError = m_strError;
            Exec("ROLLBACK");
            m_strError = strError;
            return false;
        }
    }
    const std::string strSet = "PRAGMA user_version = " + std::to_string(kSchemaVersion);
    return Exec(strSet.c_str()) && Exec("COMMIT");
}

std::int64_t CHistoryStore::RootId(const std::string& strRoot, bool bCreate)
{
    // Every root's row has a scan: a root goes with its last scan.
    CSqliteStatement find(m_pDb, "SELECT root FROM scan WHERE root_path = ? LIMIT 1");
    find.BindBlob(1, strRoot);
    if (find.Step() == SQLITE_ROW)
        return find.Int(0);
    if (!bCreate)
        return 0;
    CSqliteStatement last(m_pDb, "SELECT ifnull(max(id), 0) FROM dir");
    if (last.Step() != SQLITE_ROW)
        return 0;
    const std::int64_t nId = (last.Int(0) / kRootSpan + 1) * kRootSpan;
    CSqliteStatement add(m_pDb, "INSERT INTO dir(id, parent, name) VALUES (?, NULL, ?)");
    return add.Bind(1, nId).BindBlob(2, strRoot).Run() ? nId : 0;
}

bool CHistoryStore::LoadNames(std::int64_t nRoot, CStoredNames& names) const
{
    names = CStoredNames(nRoot);
    CSqliteStatement rows(m_pDb, "SELECT id, parent, name FROM dir WHERE id >= ?1 AND id < ?2");
    rows.Bind(1, nRoot).Bind(2, nRoot + kRootSpan);
    int nResult = SQLITE_ROW;
    while ((nResult = rows.Step()) == SQLITE_ROW)
        names.Add(rows.Int(0), rows.IsNull(1) ? 0 : rows.Int(1), rows.BlobView(2));
    names.Index();
    return nResult == SQLITE_DONE;
}

struct CHistoryStore::TNamesAhead
{
    std::int64_t nRoot = 0;
    std::int64_t nDataVersion = 0; // before the names were read
    CStoredNames names;
};

std::int64_t CHistoryStore::DataVersion() const
{
    CSqliteStatement version(m_pDb, "PRAGMA data_version");
    return version.Step() == SQLITE_ROW ? version.Int(0) : -1;
}

std::shared_ptr<CHistoryStore::TNamesAhead>
CHistoryStore::ReadNamesAhead(const std::string& strRoot)
{
    if (!m_pDb)
        return nullptr;
    auto ahead = std::make_shared<TNamesAhead>();
    ahead->nDataVersion = DataVersion();
    ahead->nRoot = RootId(strRoot, false);
    if (ahead->nRoot == 0 || !LoadNames(ahead->nRoot, ahead->names))
        return nullptr;
    return ahead;
}

std::int64_t CHistoryStore::Save(const THistoryScan& scan, const CDirList& dirs,
                                 const std::function<void(int)>& afterRow, TNamesAhead* pAhead)
{
    if (!m_pDb) {
        Fail("the history is not open");
        return 0;
    }
    if (!Exec("BEGIN IMMEDIATE"))
        return 0;
    const std::int64_t nId = SaveRows(scan, dirs, afterRow, pAhead);
    if (nId != 0 && Exec("COMMIT"))
        return nId;
    const std::string strError = m_strError;
    sqlite3_exec(m_pDb, "ROLLBACK", nullptr, nullptr, nullptr);
    m_strError = strError + "; the scan was not saved, the scans saved before are kept";
    return 0;
}

std::int64_t CHistoryStore::SaveRows(const THistoryScan& scan, const CDirList& dirs,
                                     const std::function<void(int)>& afterRow, TNamesAhead* pAhead)
{
    const auto fail = [&]() -> std::int64_t {
        Fail(sqlite3_errmsg(m_pDb));
        return 0;
    };
    const std::int64_t nRoot = RootId(scan.strRoot, true);
    CStoredNames names;
    if (nRoot == 0)
        return fail();
    // The names read ahead are those stored when no other program committed
    // since: the transaction now holds the write lock.
    if (pAhead && pAhead->nRoot == nRoot && pAhead->nDataVersion == DataVersion())
        names = std::move(pAhead->names);
    else if (!LoadNames(nRoot, names))
        return fail();
    // Parents come after their children in a scan: walk backwards, so that
    // every parent has its id before its children ask for it.
    const int nCount = dirs.GetCount();
    std::vector<std::pair<std::int64_t, int>> rows(static_cast<std::size_t>(nCount));
    // The names new to the store, by record; written after the walk. A
    // first save adds them all.
    std::vector<std::pair<std::int64_t, int>> added;
    added.reserve(rows.size());
    // Below a root with no directories stored yet there is nothing to find.
    const bool bAnyStored = names.Count() > 1;
    std::int64_t nLast = names.Last();
    for (int i = nCount - 1; i >= 0; --i) {
        const TDirInfo& dir = dirs[i];
        std::int64_t nId = nRoot;
        if (dir.nParent == TDirInfo::kNoParent) {
            if (dir.Name() != scan.strRoot) {
                Fail("a scan of more than one start directory cannot be saved");
                return 0;
            }
        } else {
            const std::int64_t nParent = nRoot + rows[dir.nParent].first;
            const std::size_t nEntry =
                bAnyStored ? names.Find(nParent, dir.Name()) : CStoredNames::kNone;
            nId = nEntry != CStoredNames::kNone ? names.IdOf(nEntry) : ++nLast;
            if (nEntry == CStoredNames::kNone) {
                if (nId >= nRoot + kRootSpan) {
                    Fail("too many directories below one start directory");
                    return 0;
                }
                added.emplace_back(nParent, i);
            }
        }
        rows[static_cast<std::size_t>(i)] = {nId - nRoot, i};
    }
    if (!AddNames(added, nLast, dirs))
        return 0;
    CSqliteStatement addScan(
        m_pDb, "INSERT INTO scan(root, root_path, started, duration_ms, allocated, links_once, "
               "skip_hidden, one_file_system, excludes, directories, files, total, unread, "
               "stopped, version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    addScan.Bind(1, nRoot).BindBlob(2, scan.strRoot).BindText(3, scan.strStarted);
    addScan.Bind(4, scan.nDurationMs).Bind(5, scan.bAllocated).Bind(6, scan.bLinksOnce);
    addScan.Bind(7, scan.bSkipHidden).Bind(8, scan.bOneFileSystem).BindBlob(9, scan.strExcludes);
    addScan.Bind(10, Stored(scan.nDirs)).Bind(11, Stored(scan.nFiles));
    addScan.Bind(12, Stored(scan.qwTotal)).Bind(13, Stored(scan.nUnread));
    addScan.Bind(14, scan.bStopped).BindText(15, scan.strVersion);
    if (!addScan.Run())
        return fail();
    const std::int64_t nScan = sqlite3_last_insert_rowid(m_pDb);
    SortByDir(rows);
    const auto bindRow = [&](CSqliteStatement& add, int nParam, std::size_t n) {
        const auto [nDir, nRecord] = rows[n];
        const TDirInfo& dir = dirs[nRecord];
        add.Bind(nParam, nDir);
        add.Bind(nParam + 1, Stored(dir.dwSize)).Bind(nParam + 2, Stored(dir.qwTotal));
    };
    // The scan's id is the same in every row: written once into the statement.
    if (!InsertRows(m_pDb, "INSERT OR FAIL INTO scan_dir(scan, dir, bytes, total) VALUES ",
                    "(" + std::to_string(nScan) + ", ?, ?, ?)", 3, rows.size(), bindRow, afterRow))
        return fail();
    return nScan;
}

bool CHistoryStore::AddNames(const std::vector<std::pair<std::int64_t, int>>& added,
                             std::int64_t nLast, const CDirList& dirs)
{
    if (added.empty())
        return true;
    const auto bindName = [&](CSqliteStatement& add, int nParam, std::size_t n) {
        const auto [nParent, nRecord] = added[n];
        // The table's records outlive the statement.
        add.Bind(nParam, nParent).BindBlobInPlace(nParam + 1, dirs[nRecord].Name());
    };
    // The new names have the ids after the root's last, one by one in their
    // order. Where no other root's ids follow, those are the ones SQLite
    // gives rows written without an id, appended with no search for a clash:
    // a first save's names then cost half as much.
    const std::int64_t nFirst = nLast - static_cast<std::int64_t>(added.size()) + 1;
    if (EndsTheNames(m_pDb, nFirst - 1)) {
        if (!InsertRows(m_pDb, "INSERT OR FAIL INTO dir(parent, name) VALUES ", "(?, ?)", 2,
                        added.size(), bindName, {}))
            return Fail(sqlite3_errmsg(m_pDb));
        return sqlite3_last_insert_rowid(m_pDb) == nLast ||
               Fail("the store gave new directories ids out of turn");
    }
    const auto bindDir = [&](CSqliteStatement& add, int nParam, std::size_t n) {
        add.Bind(nParam, nFirst + static_cast<std::int64_t>(n));
        bindName(add, nParam + 1, n);
    };
    return InsertRows(m_pDb, "INSERT OR FAIL INTO dir(id, parent, name) VALUES ", "(?, ?, ?)", 3,
                      added.size(), bindDir, {}) ||
           Fail(sqlite3_errmsg(m_pDb));
}

std::vector<THistoryScan> CHistoryStore::Scans(const std::optional<std::string>& strRoot) const
{
    std::vector<THistoryScan> scans;
    if (!m_pDb)
        return scans;
    const std::string sql = std::string("SELECT ") + kScanColumns +
                            " FROM scan WHERE ?1 IS NULL OR root_path = ?1 ORDER BY started, id";
    CSqliteStatement rows(m_pDb, sql);
    if (strRoot)
        rows.BindBlob(1, *strRoot);
    while (rows.Step() == SQLITE_ROW)
        scans.push_back(ScanFrom(rows));
    return scans;
}

std::optional<THistoryScan> CHistoryStore::Scan(std::int64_t nId) const
{
    if (!m_pDb)
        return std::nullopt;
    CSqliteStatement row(m_pDb, std::string("SELECT ") + kScanColumns + " FROM scan WHERE id = ?");
    row.Bind(1, nId);
    if (row.Step() != SQLITE_ROW)
        return std::nullopt;
    return ScanFrom(row);
}

std::optional<THistoryScan> CHistoryStore::Baseline(const THistoryScan& scan,
                                                    const std::string& strUntil) const
{
    if (!m_pDb)
        return std::nullopt;
    CSqliteStatement row(
        m_pDb, std::string("SELECT ") + kScanColumns +
                   " FROM scan WHERE root_path = ? AND allocated = ? AND links_once = ? AND "
                   "skip_hidden = ? AND one_file_system = ? AND excludes = ? AND stopped = 0 "
                   "AND unread = 0 AND id != ? AND (?8 = '' OR started <= ?8) "
                   "ORDER BY started DESC, id DESC LIMIT 1");
    row.BindBlob(1, scan.strRoot).Bind(2, scan.bAllocated).Bind(3, scan.bLinksOnce);
    row.Bind(4, scan.bSkipHidden).Bind(5, scan.bOneFileSystem).BindBlob(6, scan.strExcludes);
    row.Bind(7, scan.nId).BindText(8, strUntil);
    if (row.Step() != SQLITE_ROW)
        return std::nullopt;
    return ScanFrom(row);
}

// A saved scan as a comparison needs it: its root's names, and its figures
// in the order of their directories' ids, each with the entry of its name.
struct CHistoryStore::TLoaded
{
    struct TFigures
    {
        std::size_t nEntry; // of names; CStoredNames::kNone for a name not stored
        std::uint64_t qwBytes;
        std::uint64_t qwTotal;
    };

    THistoryScan scan;
    CStoredNames names;
    std::vector<TFigures> figures;
    // By entry of names, its figures' place, or kNoFigures.
    static constexpr std::uint32_t kNoFigures = static_cast<std::uint32_t>(-1);
    std::vector<std::uint32_t> figuresOf;
};

bool CHistoryStore::Compare(std::int64_t nBaseline, const CDirList& dirs,
                            std::vector<TDirChange>& changes, std::vector<TDirChange>& gone)
{
    changes.clear();
    gone.clear();
    const std::shared_ptr<const TLoaded> baseline = Load(nBaseline);
    if (!baseline)
        return false;
    Compare(*baseline, dirs, changes, gone);
    return true;
}

std::shared_ptr<const CHistoryStore::TLoaded> CHistoryStore::Load(std::int64_t nBaseline)
{
    auto loaded = std::make_shared<TLoaded>();
    std::optional<THistoryScan> scan = Scan(nBaseline);
    if (!scan)
        return Fail("no saved scan " + std::to_string(nBaseline)), nullptr;
    loaded->scan = std::move(*scan);
    if (!LoadNames(RootId(loaded->scan.strRoot, false), loaded->names))
        return Fail(sqlite3_errmsg(m_pDb)), nullptr;
    const CStoredNames& names = loaded->names;
    const std::int64_t nRoot = names.Root();
    loaded->figuresOf.assign(names.Count(), TLoaded::kNoFigures);
    CSqliteStatement rows(m_pDb, "SELECT dir, bytes, total FROM scan_dir WHERE scan = ?");
    rows.Bind(1, nBaseline);
    int nResult = SQLITE_ROW;
    while ((nResult = rows.Step()) == SQLITE_ROW) {
        const std::size_t nEntry = names.EntryOf(nRoot + rows.Int(0));
        if (nEntry != CStoredNames::kNone)
            loaded->figuresOf[nEntry] = static_cast<std::uint32_t>(loaded->figures.size());
        loaded->figures.push_back({nEntry, Loaded(rows.Int(1)), Loaded(rows.Int(2))});
    }
    if (nResult != SQLITE_DONE)
        return Fail(sqlite3_errmsg(m_pDb)), nullptr;
    return loaded;
}

void CHistoryStore::Compare(const TLoaded& baseline, const CDirList& dirs,
                            std::vector<TDirChange>& changes, std::vector<TDirChange>& gone)
{
    const CStoredNames& names = baseline.names;
    // By figures of the baseline: whatever no record takes is gone.
    std::vector<bool> taken(baseline.figures.size(), false);
    const int nCount = dirs.GetCount();
    changes.assign(static_cast<std::size_t>(nCount), TDirChange{});
    gone.clear();
    // By record, the entry of its name in the baseline.
    std::vector<std::size_t> entries(static_cast<std::size_t>(nCount), CStoredNames::kNone);
    for (int i = nCount - 1; i >= 0; --i) {
        const TDirInfo& dir = dirs[i];
        const auto n = static_cast<std::size_t>(i);
        if (dir.nParent == TDirInfo::kNoParent) {
            if (dir.Name() == baseline.scan.strRoot)
                entries[n] = names.EntryOf(names.Root());
        } else if (entries[dir.nParent] != CStoredNames::kNone) {
            entries[n] = names.Find(names.IdOf(entries[dir.nParent]), dir.Name());
        }
        if (entries[n] == CStoredNames::kNone ||
            baseline.figuresOf[entries[n]] == TLoaded::kNoFigures)
            continue;
        const std::uint32_t nFigures = baseline.figuresOf[entries[n]];
        const TLoaded::TFigures& old = baseline.figures[nFigures];
        changes[n] = {TDirChange::kSamePath, old.qwBytes, old.qwTotal, {}};
        taken[nFigures] = true;
    }
    for (std::size_t i = 0; i < baseline.figures.size(); ++i) {
        const TLoaded::TFigures& old = baseline.figures[i];
        if (!taken[i])
            gone.push_back({TDirChange::kGone, old.qwBytes, old.qwTotal,
                            old.nEntry != CStoredNames::kNone ? names.PathOf(names.IdOf(old.nEntry))
                                                              : std::string()});
    }
    std::sort(gone.begin(), gone.end(),
              [](const TDirChange& a, const TDirChange& b) { return a.strPath < b.strPath; });
}

bool CHistoryStore::Forget(std::int64_t nId)
{
    const std::optional<THistoryScan> scan = Scan(nId);
    if (!scan)
        return Fail("no saved scan " + std::to_string(nId));
    const std::int64_t nRoot = RootId(scan->strRoot, false);
    if (!Exec("BEGIN IMMEDIATE"))
        return false;
    CSqliteStatement rows(m_pDb, "DELETE FROM scan_dir WHERE scan = ?");
    CSqliteStatement one(m_pDb, "DELETE FROM scan WHERE id = ?");
    // The names of a root go with its last scan.
    CSqliteStatement names(m_pDb, "DELETE FROM dir WHERE id >= ?1 AND id < ?2 AND NOT EXISTS "
                                  "(SELECT 1 FROM scan WHERE root = ?1)");
    if (!rows.Bind(1, nId).Run() || !one.Bind(1, nId).Run() ||
        !names.Bind(1, nRoot).Bind(2, nRoot + kRootSpan).Run()) {
        Fail(sqlite3_errmsg(m_pDb));
        sqlite3_exec(m_pDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (!Exec("COMMIT"))
        return false;
    GiveSpaceBack();
    return true;
}

bool CHistoryStore::Prune(const std::string& strRoot, int nKeep)
{
    std::vector<THistoryScan> scans = Scans(strRoot);
    int nComplete = 0;
    std::vector<std::int64_t> doomed;
    // Newest first: past the nKeep-th complete scan everything goes.
    for (auto it = scans.rbegin(); it != scans.rend(); ++it) {
        if (nComplete >= nKeep)
            doomed.push_back(it->nId);
        else if (it->IsComplete())
            ++nComplete;
    }
    for (std::int64_t nId : doomed) {
        if (!Forget(nId))
            return false;
    }
    return true;
}

bool CHistoryStore::Clear()
{
    if (!Exec("BEGIN IMMEDIATE"))
        return false;
    if (!Exec("DELETE FROM scan_dir; DELETE FROM scan; DELETE FROM dir; COMMIT")) {
        sqlite3_exec(m_pDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    GiveSpaceBack();
    return true;
}

void CHistoryStore::GiveSpaceBack()
{
    // Not worth failing a removal for: the space is reused by the next save.
    sqlite3_exec(m_pDb, "PRAGMA incremental_vacuum", nullptr, nullptr, nullptr);
}
