// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirList.h"
#include "kelvo/core/ScanProgress.h"
#include "kelvo/core/TImportedScan.h"
#include "kelvo/core/TScanProgress.h"
#include "kelvo/core/TUnread.h"
#include "kelvo/core/TWalkOptions.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CDirWalker;

// The directory table of the report and everything done with it that needs
// no window: the scan, the orderings, the size filter, find, the update rules
// of the commands. The report view holds one and adds the window side
// (scanning window, scrolling, drawing, dialogs).
class CDirTable
{
public:
    enum
    {
        kScanOrder = 0,
        kByName = 1,
        kBySizeDown = 2,
        kBySizeUp = 3,
        kByKey = 4, // an order SortStably gave
    };

    // What Find or Find Next found.
    struct TFindResult
    {
        int nPos = -1;     // display position of the hit, -1 for none
        CString strStatus; // the status-bar text
        bool Found() const { return nPos >= 0; }
    };

    // What a scan tells while it runs; each hook runs with IsScanning() TRUE,
    // on the thread that called Scan. A scan on several threads (nJobs above
    // 1) runs no afterFile, runs afterDir every few milliseconds while its
    // workers read, and publishes the counts of its progress at the end.
    struct TScanHooks
    {
        // Once, before the walk, while the table still holds what it held.
        std::function<void()> started = {};
        // After every file counted; keep it cheap, it runs millions of times.
        std::function<void()> afterFile = {};
        // After every directory counted, and also every few thousand entries
        // read or directories entered in between (inside one long listing, on
        // a long way down), so that it runs often on any shape of tree.
        std::function<void()> afterDir = {};
    };

    // How a scan walks the tree; the defaults count everything below the start.
    using TScanOptions = TWalkOptions;

    CDirTable() = default;
    CDirTable(const CDirTable&) = delete;
    CDirTable& operator=(const CDirTable&) = delete;

    // Rebuilds the table from the tree below the current directory, in scan
    // (post-) order, and leaves the current directory as it was. A call from
    // inside a hook does nothing.
    void Scan(const TScanHooks& hooks);
    void Scan();
    // Asks a running scan to end after the current file, or within the
    // current stretch of a long listing: nothing new is read, the current
    // directory is restored and the table keeps every directory listed to the
    // end before the stop, in scan order, each with all its own bytes (see
    // IsIncomplete). Without a scan running it does nothing.
    void StopScan();
    // Whether a stop ended the last scan early; a whole scan clears it.
    BOOL IsIncomplete() const { return m_bIncomplete; }
    // What the running scan (or the last one) has counted so far; callable
    // at any time, from any thread.
    TScanProgress Progress() const { return m_progress.Read(); }
    // Kept for every scan from then on.
    void SetScanOptions(const TScanOptions& options) { m_scanOptions = options; }
    const TScanOptions& GetScanOptions() const { return m_scanOptions; }
    // The directories the last scan could not enter (left out of the table)
    // or could not list (in the table without files); empty after a stop.
    const std::vector<TUnread>& GetUnread() const { return m_unread; }

    void SortByName();
    // Equal sizes stand in scan order, whatever order was shown before: so
    // the order of a table does not hang on its history, and a rescan of one
    // directory can put its records in place without sorting the rest.
    void SortBySizeDown();
    void SortBySizeUp();
    // Scan order, filter off; the threshold is kept for the next time.
    void Revert();

    // The filter dialog's text for the current threshold, in kilobytes.
    CString FilterText() const;
    // OK in the filter dialog: bOn is its check box, pszText its text.
    void SetFilter(BOOL bOn, LPCTSTR pszText);
    // The threshold a typed text stands for: a decimal integer as atoi reads
    // it (blanks, a sign, digits; no digits give 0), in kilobytes, modulo 2^64.
    static std::uint64_t ThresholdFromText(LPCTSTR pszText);
    // Whether the record at display position nPos is drawn.
    BOOL IsShown(int nPos) const;

    BOOL CanSort() const;
    BOOL CanFilter() const;
    BOOL CanFind() const;
    BOOL CanFindNext() const;
    BOOL CanRevert() const;

    // Find, before its dialog shows: forgets the last hit.
    void BeginFind() { m_nFound = -1; }
    // Find, after OK in its dialog: keeps the text and option, then finds the
    // first hit.
    TFindResult Find(LPCTSTR pszText, BOOL bMatchCase);
    // The next position after the last hit whose path contains the text; a
    // miss keeps the last hit.
    TFindResult FindNext();

    // Takes dirs as the records of a scan, in scan order, and shows them in
    // that order; the filter, sort mode and find are kept, as a scan keeps them.
    void Assign(CDirList dirs);
    // Takes another program's export as a whole scan: its records as
    // Assign takes them, its unread directories and its counts (Progress)
    // in place of the last scan's.
    void Import(TImportedScan scan);

    int GetDirCount() const { return m_nDirs; }
    // The records in scan order.
    const CDirList& GetDirs() const { return m_pDirs; }
    // Display position -> index in scan order.
    const std::vector<int>& GetOrder() const { return m_pOrder; }
    // The record shown at display position nPos.
    const TDirInfo& DirAt(int nPos) const;
    // Its full path, built from the names up to its root.
    CString PathAt(int nPos) const;
    // The bytes of its whole subtree, saturated at 2^64 - 1.
    std::uint64_t TotalAt(int nPos) const { return DirAt(nPos).qwTotal; }
    // The figure shown for it: its subtree's bytes with totals on, else its own.
    std::uint64_t SizeAt(int nPos) const;
    // Totals on or off: the size orders, the filter and the shown figure
    // follow; a size order in force is taken again on the new figure.
    void SetTotals(BOOL bOn);
    BOOL IsTotals() const { return m_bTotals; }
    // Bytes held by the records, their names and the orderings.
    std::size_t MemoryBytes() const;
    BOOL IsScanning() const { return m_bScanning; }
    int GetSortMode() const { return m_nSortMode; }
    BOOL IsFilterOn() const { return m_bFilter; }
    // The filter threshold in bytes, kept while the filter is off.
    std::uint64_t GetMinSize() const { return m_dwMinSize; }
    const CString& GetFindText() const { return m_strFind; }
    BOOL GetMatchCase() const { return m_bMatchCase; }
    // Display position of the last hit, -1 for none.
    int GetFound() const { return m_nFound; }
    // Orders the records by before, of two indexes in scan order, keeping
    // the present order among equals (a key the table does not know, such
    // as the growth since a saved scan); Revert undoes it, and totals on or
    // off leave it as it is.
    void SortStably(const std::function<bool(int nIndexA, int nIndexB)>& before);
    // Sum of all records, filtered or not, saturated at 2^64 - 1.
    std::uint64_t TotalBytes() const;
    // dwSize as a fraction of qwTotal, at most 1; 0 when the total is 0.
    static double ShareOf(std::uint64_t dwSize, std::uint64_t qwTotal);

private:
    friend class CTableEdit; // edits the records in place and shows them again

    void ScanSerially(const TScanHooks& hooks);
    void ScanInParallel(const TScanHooks& hooks);
    void Walk(CDirWalker& walker, const TScanHooks& hooks);
    void AppendReported(CDirWalker& walker, const std::function<void()>& afterFile);
    void ShowInScanOrder();
    void ReorderBySize(bool bLargestFirst);
    // The figure the size orders sort record nIndex by.
    std::uint64_t SizeOf(int nIndex) const;
    // Whether record a comes before record b in the size order in force.
    bool ComesFirstBySize(int a, int b) const;

    CDirList m_pDirs;          // records in scan order
    std::vector<int> m_pOrder; // display position -> index in m_pDirs
    // Index in m_pDirs -> place in name order; made by the first name sort
    // after a scan, empty until then.
    std::vector<std::uint32_t> m_pNameRank;
    int m_nDirs = 0;
    BOOL m_bFilter = FALSE;
    std::uint64_t m_dwMinSize = 0; // filter threshold in bytes
    int m_nSortMode = kScanOrder;
    // The order shown is m_nSortMode's; a scan shows its records in scan
    // order and keeps the mode for the next sort.
    bool m_bSorted = false;
    CString m_strFind;
    int m_nFound = -1; // display position of the last hit, -1 for none
    BOOL m_bMatchCase = FALSE;
    BOOL m_bTotals = FALSE; // subtree bytes shown instead of each directory's own
    BOOL m_bScanning = FALSE;
    bool m_bStopRequested = false; // StopScan during the running scan
    BOOL m_bIncomplete = FALSE;
    CScanProgress m_progress;
    TScanOptions m_scanOptions;
    std::vector<TUnread> m_unread;
};
