// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirList.h"
#include "kelvo/core/DirTable.h"
#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <string>

// Changes to a scanned table in place, after files were removed or one
// directory was read again, without a scan of the whole tree. The records of
// a directory's subtree are contiguous in scan (post-) order, ending with the
// directory itself, so an edit replaces one range: the records after it move,
// their parent links and the totals of the directory's ancestors follow, and
// the display order is made again in the table's sort mode, at a cost in
// proportion to the directory besides linear moves of the order: in name
// order by putting the fresh records in the old ones' place, in a size order
// by merging them, sorted, into the rest. The filter follows by itself; a
// find hit is forgotten, as its row may be gone.
//
// The window, with nIndex the scan-order index of the chosen row
// (CDirTable::GetOrder()[nPos]):
//   - the confirmation's figures: FactsOf(table, nIndex);
//   - after everything below a directory went: Remove(table, nIndex);
//   - after a partial removal, or for "rescan this directory":
//     CTableEdit::Rescan(table, nIndex, hooks) on an object that lives while
//     it runs (Stop calls its StopRescan), with the table's options.
class CTableEdit
{
public:
    struct TFacts
    {
        CString strPath;
        std::uint64_t qwTotal = 0; // bytes of the whole subtree
        int nDirs = 0;             // directories below it, itself not counted
    };

    // The first record of the subtree that ends with record nIndex.
    static int SubtreeStart(const CDirList& dirs, int nIndex);
    static TFacts FactsOf(const CDirTable& table, int nIndex);
    // The names from record nIndex's root down to it, joined by "/" ("" for
    // a root): the path CSafePath and CTreeRemover take below the root.
    static std::string RelativePath(const CDirList& dirs, int nIndex);

    // Replaces the subtree of record nIndex by fresh, the records of a walk of
    // that same directory in scan order: fresh's last record (its root)
    // takes the place, name and parent of record nIndex. An empty fresh
    // takes the subtree out, record nIndex with it.
    static void Splice(CDirTable& table, int nIndex, const CDirList& fresh);
    static void Remove(CDirTable& table, int nIndex) { Splice(table, nIndex, CDirList()); }
    // Reads the directory of record nIndex again with the table's scan
    // options and hooks and splices the result in. FALSE leaves the table as
    // it was: the directory could not be entered, or StopRescan (from a
    // hook) ended the read.
    BOOL Rescan(CDirTable& table, int nIndex, const CDirTable::TScanHooks& hooks);
    void StopRescan() { m_part.StopScan(); }
    // What the running rescan has counted so far, from any thread.
    TScanProgress RescanProgress() const { return m_part.Progress(); }

private:
    // Returns the index the parent of record nIndex has now.
    static std::uint32_t ReplaceRecords(CDirList& dirs, int nFirst, int nIndex,
                                        const CDirList& fresh);
    static void SpliceIdentities(CDirList& dirs, int nFirst, int nIndex, const CDirList& fresh);
    static void MergeByName(CDirTable& table, int nFirst, int nIndex, const CDirList& fresh);
    static void MergeBySize(CDirTable& table, int nFirst, int nIndex, int nNew,
                            std::uint32_t nParent);
    // After the records and the order changed.
    static void Settle(CDirTable& table);

    CDirTable m_part; // the directory read again; emptied once spliced in
};
