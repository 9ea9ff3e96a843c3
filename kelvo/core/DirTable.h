#pragma once

#include "kelvo/core/DirList.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <functional>
#include <vector>

// The directory table of the report and everything done with it that needs
// no window: the scan, the orderings, the size filter, find, the update rules
// of the commands and the byte-count texts. The report view derives from it
// and adds the window side (scanning window, scrolling, drawing, dialogs).
class CDirTable
{
public:
    enum
    {
        kScanOrder = 0,
        kByName = 1,
        kBySizeDown = 2,
        kBySizeUp = 3,
    };

    // What Find or Find Next leaves for the window to do.
    struct TFindResult
    {
        BOOL bFound = FALSE;
        CString strStatus; // the status-bar text
        BOOL bScroll = FALSE;
        int nScrollY = 0; // vertical scroll position when bScroll, never negative
    };

    CDirTable() = default;
    virtual ~CDirTable() = default;
    CDirTable(const CDirTable&) = delete;
    CDirTable& operator=(const CDirTable&) = delete;

    // Rebuilds the table from the tree below the current directory, in scan
    // (post-) order, and leaves the current directory as it was. afterFile
    // runs after every file counted; keep it cheap, it runs millions of times.
    // A call from inside the hook does nothing.
    void Scan(const std::function<void()>& afterFile = {});
    // Asks a running scan to end after the current file: the walk stops, the
    // current directory is restored and the table is left empty. Without a
    // scan running it does nothing.
    void StopScan();

    void SortByName();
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
    // first hit. nClientHeight is the height of the view's client area.
    TFindResult Find(LPCTSTR pszText, BOOL bMatchCase, int nClientHeight);
    // The next position after the last hit whose path contains the text; a
    // miss keeps the last hit.
    TFindResult FindNext(int nClientHeight);

    // The record shown at display position nPos.
    const TDirInfo& DirAt(int nPos) const;
    // Sum of all records, filtered or not.
    std::uint64_t TotalBytes() const;
    // dwSize as a fraction of qwTotal; 0 when the total is 0.
    static double ShareOf(std::uint64_t dwSize, std::uint64_t qwTotal);

    // Grouped decimal text: "1,234,567"; the millions part is written whole.
    static CString FormatBytes(std::uint64_t dwBytes);
    // " (12.50%)" for a share of 12.5 (a percentage, not a fraction).
    static CString FormatShare(double dPercent);

protected:
    CDirList m_pDirs;          // records in scan order
    std::vector<int> m_pOrder; // display position -> index in m_pDirs
    int m_nDirs = 0;
    BOOL m_bFilter = FALSE;
    std::uint64_t m_dwMinSize = 0; // filter threshold in bytes
    int m_nSortMode = kScanOrder;
    CString m_strFind;
    int m_nFound = -1; // display position of the last hit, -1 for none
    BOOL m_bMatchCase = FALSE;
    BOOL m_bScanning = FALSE;

private:
    bool m_bStopRequested = false; // StopScan during the running scan

private:
    void ReorderBySize(bool bLargestFirst);
};
