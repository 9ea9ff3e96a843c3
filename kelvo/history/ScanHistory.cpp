// SPDX-License-Identifier: MIT
#include "kelvo/history/ScanHistory.h"

#include "kelvo/history/HistoryTime.h"

#include <ctime>
#include <future>
#include <optional>
#include <utility>

// Ties a scan to the saved ones: it opens the store, finds and loads a baseline, compares the new
// table with it, and saves and prunes. Reading can run on a second thread while the scan runs; it
// leaves its results in the members that Compare and Save use later. The store and those members
// are therefore touched only after WaitForReading, except by the helpers that run on the reading
// thread itself. BeginReading expects a store opened before it, while OpenAndBeginReading opens it
// on that thread.
THistoryScan CScanHistory::OptionsRecord(const TWalkOptions& walk, const std::string& strRoot)
{
    THistoryScan scan;
    scan.strRoot = strRoot;
    scan.bAllocated = walk.bAllocated != FALSE;
    scan.bLinksOnce = walk.bLinksOnce != FALSE;
    scan.bSkipHidden = walk.bSkipHidden != FALSE;
    scan.bOneFileSystem = walk.bOneFileSystem != FALSE;
    // Each pattern ends in a newline, the last one too, so "a" and "b" give "a\nb\n"; another
    // order gives another text.
    for (const std::string& pattern : walk.excludes)
        scan.strExcludes += pattern + '\n';
    return scan;
}

// The constant false lets callers end with "return Fail(...)" or "|| Fail(...)".
bool CScanHistory::Fail(const std::string& strWhat)
{
    m_strError = strWhat;
    return false;
}

bool CScanHistory::Open()
{
    WaitForReading();
    return OpenStore();
}

// Does not wait for the reading, because OpenAndBeginReading runs it as part of that very task.
bool CScanHistory::OpenStore()
{
    const std::string strPath =
        m_options.strHistoryFile.empty() ? CHistoryStore::DefaultPath() : m_options.strHistoryFile;
    // Only a save makes a store; reading one that is not there finds no scans.
    return m_store.Open(strPath, m_options.bSave) ||
           Fail("cannot use the scan history " + m_store.LastError());
}

bool CScanHistory::IsOpen()
{
    WaitForReading();
    return m_store.IsOpen();
}

void CScanHistory::WaitForReading()
{
    // get() leaves the future invalid, so a second call returns at once and m_readAhead keeps the
    // result until it is taken or reset.
    if (m_reading.valid())
        m_readAhead = m_reading.get();
}

void CScanHistory::BeginReading(const THistoryScan& scan)
{
    WaitForReading();
    m_readAhead.reset();
    // The scan is captured by copy, as the caller's may change or go while the thread runs.
    m_reading = std::async(std::launch::async, [this, scan] { return ReadAhead(scan); });
}

void CScanHistory::OpenAndBeginReading(const THistoryScan& scan)
{
    WaitForReading();
    m_readAhead.reset();
    m_reading =
        std::async(std::launch::async, [this, scan] { return OpenStore() && ReadAhead(scan); });
}

bool CScanHistory::ReadAhead(const THistoryScan& scan)
{
    // The names serve the save alone, so they are read even when no comparison is asked for or the
    // baseline cannot be found.
    if (m_options.bSave)
        m_namesAhead = m_store.ReadNamesAhead(scan.strRoot);
    return m_options.bCompare && FindAndLoad(scan);
}

// True means that m_baseline is set and m_loaded holds its figures; Compare relies on this when it
// dereferences m_loaded.
bool CScanHistory::FindAndLoad(const THistoryScan& scan)
{
    m_loaded.reset();
    if (!FindBaseline(scan))
        return false;
    m_loaded = m_store.Load(m_baseline->nId);
    if (m_loaded)
        return true;
    // A baseline whose figures cannot be read is dropped, so that Baseline() does not name a scan
    // that was not compared.
    m_baseline.reset();
    return Fail("cannot compare: " + m_store.LastError());
}

bool CScanHistory::Compare(const THistoryScan& scan, const CDirList& dirs)
{
    // Sized before the first return, so Changes() has one entry for each record of dirs even when
    // the comparison fails.
    m_changes.assign(static_cast<std::size_t>(dirs.GetCount()), TDirChange{});
    m_gone.clear();
    WaitForReading();
    // What was read beside the scan serves one comparison; the next reads
    // again, with the options it has then.
    const std::optional<bool> readAhead = std::exchange(m_readAhead, std::nullopt);
    if (!m_store.IsOpen())
        return false;
    bool bFound = readAhead ? *readAhead : FindAndLoad(scan);
    // Read for the root as named before the scan: the scan's own decides.
    if (m_baseline && !m_baseline->IsComparableWith(scan))
        bFound = FindAndLoad(scan);
    if (!bFound)
        return false;
    CHistoryStore::Compare(*m_loaded, dirs, m_changes, m_gone);
    return true;
}

bool CScanHistory::FindBaseline(const THistoryScan& scan)
{
    const std::string& when = m_options.strCompareWhen;
    // Digits alone are a scan id: "12" is scan 12, while "12h" goes on to Until as an age.
    const bool bId = !when.empty() && when.find_first_not_of("0123456789") == std::string::npos;
    if (bId) {
        // Eighteen digits always fit a long long, so stoll cannot throw for range; a longer number
        // is reported as not saved.
        m_baseline = when.size() <= 18 ? m_store.Scan(std::stoll(when)) : std::nullopt;
        if (!m_baseline)
            return Fail("cannot compare: no saved scan " + when);
        if (!m_baseline->IsComparableWith(scan)) {
            m_baseline.reset();
            return Fail("cannot compare: saved scan " + when +
                        " is of another directory or was made with other options");
        }
        return true;
    }
    std::string until;
    if (!when.empty()) {
        // An age counts back from the moment of this lookup, not from the start of the scan.
        const std::optional<std::string> time = CHistoryTime::Until(when, std::time(nullptr));
        if (!time)
            return Fail("cannot compare: '" + when +
                        "' is no scan id, date (2026-12-01) or age (7d, 12h)");
        until = *time;
    }
    m_baseline = m_store.Baseline(scan, until);
    if (m_baseline)
        return true;
    return Fail("cannot compare: no complete scan of this directory with the same options is "
                "saved" +
                (until.empty() ? std::string() : " up to " + until));
}

bool CScanHistory::Save(const THistoryScan& scan, const CDirList& dirs)
{
    WaitForReading();
    if (!m_store.IsOpen())
        return false;
    // Read for the root as named before the scan: the store checks it.
    m_nSavedId = m_store.Save(scan, dirs, {}, m_namesAhead.get());
    // After a failed save SavedId() is 0, even if an earlier one had succeeded.
    if (m_nSavedId == 0)
        return Fail("cannot save the scan: " + m_store.LastError());
    const int nKeep = m_options.nKeep > 0 ? m_options.nKeep : CHistoryStore::kDefaultKeep;
    // When only the pruning fails the result is false too, but the scan stays stored and SavedId()
    // holds its id.
    return m_store.Prune(scan.strRoot, nKeep) ||
           Fail("the scan was saved, but older ones could not be removed: " + m_store.LastError());
}

bool CScanHistory::Forget()
{
    WaitForReading();
    return m_store.Forget(m_options.nForget) || Fail("cannot forget: " + m_store.LastError());
}

bool CScanHistory::Clear()
{
    WaitForReading();
    return m_store.Clear() || Fail("cannot clear the scan history: " + m_store.LastError());
}

std::vector<THistoryScan> CScanHistory::Scans(const std::optional<std::string>& strRoot)
{
    WaitForReading();
    return m_store.Scans(strRoot);
}
