// SPDX-License-Identifier: MIT
#include "kelvo/core/TableEdit.h"

#include "kelvo/core/ByteSum.h"
#include "kelvo/core/NameRank.h"
#include "platform/base/CurrentDir.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Puts added in place of v[nFirst .. nLast]: the stretch is overwritten and
// the tail moves once, only when the counts differ, so a rescan that finds as
// many directories as before touches no record outside its subtree.
template <class T>
void ReplaceRange(std::vector<T>& v, int nFirst, int nLast, const std::vector<T>& added)
{
    const auto first = v.begin() + nFirst;
    const auto last = v.begin() + nLast + 1;
    const auto nOld = static_cast<std::size_t>(last - first);
    const std::size_t nKept = std::min(nOld, added.size());
    std::copy_n(added.begin(), nKept, first);
    if (added.size() > nOld)
        v.insert(last, added.begin() + static_cast<std::ptrdiff_t>(nOld), added.end());
    else
        v.erase(first + static_cast<std::ptrdiff_t>(nKept), last);
}

// Takes what a subtree held out of an ancestor's total and puts in what it
// holds now; a saturated total stays saturated.
std::uint64_t Adjusted(std::uint64_t qwTotal, std::uint64_t qwOld, std::uint64_t qwNew)
{
    if (qwTotal == CByteSum::kMax)
        return qwTotal;
    return CByteSum::Add(qwTotal - qwOld, qwNew);
}

} // namespace

// In post-order every record before the subtree has its parent after it, so
// the subtree runs back from nIndex for as long as the parents lie within.
int CTableEdit::SubtreeStart(const CDirList& dirs, int nIndex)
{
    int nFirst = nIndex;
    while (nFirst > 0 && dirs[nFirst - 1].nParent <= static_cast<std::uint32_t>(nIndex))
        --nFirst;
    return nFirst;
}

CTableEdit::TFacts CTableEdit::FactsOf(const CDirTable& table, int nIndex)
{
    const CDirList& dirs = table.GetDirs();
    TFacts facts;
    facts.strPath = dirs.PathOf(nIndex);
    facts.qwTotal = dirs[nIndex].qwTotal;
    facts.nDirs = nIndex - SubtreeStart(dirs, nIndex);
    return facts;
}

std::string CTableEdit::RelativePath(const CDirList& dirs, int nIndex)
{
    std::vector<std::string_view> names;
    for (auto i = static_cast<std::uint32_t>(nIndex);
         dirs[static_cast<int>(i)].nParent != TDirInfo::kNoParent;
         i = dirs[static_cast<int>(i)].nParent)
        names.push_back(dirs[static_cast<int>(i)].Name());
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        path.append(path.empty() ? "" : "/").append(*name);
    return path;
}

std::uint32_t CTableEdit::ReplaceRecords(CDirList& dirs, int nFirst, int nIndex,
                                         const CDirList& fresh)
{
    std::vector<TDirInfo>& records = dirs.m_records;
    const TDirInfo old = records[static_cast<std::size_t>(nIndex)];
    const int nNew = fresh.GetCount();
    const int nDelta = nNew - (nIndex - nFirst + 1);
    // A link past the old range moves with the records it points to.
    const auto moved = [nIndex, nDelta](std::uint32_t nParent) {
        return nParent == TDirInfo::kNoParent || nParent <= static_cast<std::uint32_t>(nIndex)
                   ? nParent
                   : static_cast<std::uint32_t>(static_cast<int>(nParent) + nDelta);
    };
    if (nDelta != 0)
        for (TDirInfo& record : records)
            record.nParent = moved(record.nParent);
    std::vector<TDirInfo> added;
    added.reserve(static_cast<std::size_t>(nNew));
    for (int i = 0; i < nNew; ++i) {
        TDirInfo record = fresh[i];
        if (i == nNew - 1) {
            record.pszName = old.pszName;
            record.nNameLength = old.nNameLength;
            record.nParent = moved(old.nParent);
        } else {
            record.pszName = dirs.StoreName(record.Name());
            record.nParent += static_cast<std::uint32_t>(nFirst);
        }
        added.push_back(record);
    }
    ReplaceRange(records, nFirst, nIndex, added);
    SpliceIdentities(dirs, nFirst, nIndex, fresh);
    const std::uint64_t qwNew = nNew > 0 ? fresh[nNew - 1].qwTotal : 0;
    for (std::uint32_t p = moved(old.nParent); p != TDirInfo::kNoParent;) {
        TDirInfo& ancestor = records[p];
        ancestor.qwTotal = Adjusted(ancestor.qwTotal, old.qwTotal, qwNew);
        p = ancestor.nParent;
    }
    return moved(old.nParent);
}

// A fresh walk's records carry identities; a list that has none (an
// imported scan) is left without.
void CTableEdit::SpliceIdentities(CDirList& dirs, int nFirst, int nIndex, const CDirList& fresh)
{
    std::vector<TFileIdentity>& ids = dirs.m_identities;
    if (ids.empty())
        return;
    std::vector<TFileIdentity> added(static_cast<std::size_t>(fresh.GetCount()));
    if (fresh.HasIdentities())
        added = fresh.m_identities;
    ReplaceRange(ids, nFirst, nIndex, added);
}

// A table a scan left in scan order stays so, as a scan of the whole tree
// would leave it; the order SortStably gave, on a key the table does not
// know, gives way to scan order too.
void CTableEdit::Splice(CDirTable& table, int nIndex, const CDirList& fresh)
{
    const int nFirst = SubtreeStart(table.m_pDirs, nIndex);
    const std::uint32_t nParent = ReplaceRecords(table.m_pDirs, nFirst, nIndex, fresh);
    const int nMode = table.m_bSorted ? table.m_nSortMode : CDirTable::kScanOrder;
    if (nMode == CDirTable::kByName) {
        MergeByName(table, nFirst, nIndex, fresh);
    } else if (nMode == CDirTable::kBySizeDown || nMode == CDirTable::kBySizeUp) {
        MergeBySize(table, nFirst, nIndex, fresh.GetCount(), nParent);
    } else {
        table.ShowInScanOrder();
        table.m_nFound = -1;
    }
}

// Name order is the byte order of the paths, which ties nowhere, and every
// path below a directory starts with its path and a "/": the subtree's
// records below its root stand together in name order, so the fresh ones
// take the old ones' place, in their own name order, and every other record
// keeps its place. Where the directory had none below it, they go where the
// first path with that start would be.
void CTableEdit::MergeByName(CDirTable& table, int nFirst, int nIndex, const CDirList& fresh)
{
    const CDirList& dirs = table.m_pDirs;
    const int nNew = fresh.GetCount();
    const int nDelta = nNew - (nIndex - nFirst + 1);
    const int nRoot = nIndex + nDelta; // the directory's record now
    std::vector<int> order;
    order.reserve(table.m_pOrder.size() + static_cast<std::size_t>(std::max(nDelta, 0)));
    std::size_t nAt = std::string::npos; // where the fresh descendants go
    for (const int i : table.m_pOrder) {
        if (i == nIndex && nNew == 0)
            continue;
        if (i >= nFirst && i < nIndex) {
            nAt = std::min(nAt, order.size());
            continue;
        }
        order.push_back(i == nIndex ? nRoot : i > nIndex ? i + nDelta : i);
    }
    if (nNew <= 1) {
        nAt = 0; // nothing goes in
    } else if (nAt == std::string::npos) {
        std::string start;
        dirs.PathOf(nRoot, start);
        if (!start.ends_with('/'))
            start += '/';
        std::string path;
        const auto it = std::partition_point(order.begin(), order.end(), [&](int i) {
            dirs.PathOf(i, path);
            return path < start;
        });
        nAt = static_cast<std::size_t>(it - order.begin());
    }
    // The fresh list's own ranks order its records as their paths in the table.
    const std::vector<std::uint32_t> ranks = CNameRank::Of(fresh);
    std::vector<int> below(static_cast<std::size_t>(std::max(nNew - 1, 0)));
    std::iota(below.begin(), below.end(), 0);
    std::sort(below.begin(), below.end(), [&ranks](int a, int b) {
        return ranks[static_cast<std::size_t>(a)] < ranks[static_cast<std::size_t>(b)];
    });
    for (int& i : below)
        i += nFirst;
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(nAt), below.begin(), below.end());
    table.m_pOrder = std::move(order);
    Settle(table);
}

void CTableEdit::Settle(CDirTable& table)
{
    table.m_nDirs = table.m_pDirs.GetCount();
    table.m_nFound = -1;
    // Made again by the next name sort, for the records as they are now.
    table.m_pNameRank.clear();
    table.m_pNameRank.shrink_to_fit();
}

// A size order is by size, then by scan index. The records outside the
// subtree keep their figures, and those after it move by one step, so they
// keep their order among themselves; only the fresh records and, with
// totals shown, the ancestors, whose totals changed, need places, found by
// a sort of those alone and a search each in the rest.
void CTableEdit::MergeBySize(CDirTable& table, int nFirst, int nIndex, int nNew,
                             std::uint32_t nParent)
{
    std::vector<int> placed(static_cast<std::size_t>(nNew));
    std::iota(placed.begin(), placed.end(), nFirst);
    std::vector<bool> ancestor;
    if (table.m_bTotals) {
        ancestor.resize(static_cast<std::size_t>(table.m_pDirs.GetCount()));
        for (std::uint32_t p = nParent; p != TDirInfo::kNoParent;) {
            const int nAncestor = static_cast<int>(p);
            ancestor[p] = true;
            placed.push_back(nAncestor);
            p = table.m_pDirs[nAncestor].nParent;
        }
    }
    // The rest of the order, in place, with the indexes the records have now.
    std::vector<int>& kept = table.m_pOrder;
    const int nDelta = nNew - (nIndex - nFirst + 1);
    std::size_t nKept = 0;
    for (const int i : kept) {
        const int nNow = i > nIndex ? i + nDelta : i;
        if ((i < nFirst || i > nIndex) &&
            (ancestor.empty() || !ancestor[static_cast<std::size_t>(nNow)]))
            kept[nKept++] = nNow;
    }
    const auto before = [&table](int a, int b) { return table.ComesFirstBySize(a, b); };
    std::sort(placed.begin(), placed.end(), before);
    // Merged from the back, so that each record of the rest moves once; a
    // grown order takes no more room than it needs.
    kept.resize(nKept);
    kept.reserve(nKept + placed.size());
    kept.resize(nKept + placed.size());
    auto end = kept.begin() + static_cast<std::ptrdiff_t>(nKept);
    auto out = kept.end();
    for (auto i = placed.crbegin(); i != placed.crend(); ++i) {
        const auto at = std::lower_bound(kept.begin(), end, *i, before);
        out = std::move_backward(at, end, out);
        *--out = *i;
        end = at;
    }
    Settle(table);
}

BOOL CTableEdit::Rescan(CDirTable& table, int nIndex, const CDirTable::TScanHooks& hooks)
{
    const CString strBefore = CCurrentDir::Get();
    if (!CCurrentDir::Set(table.GetDirs().PathOf(nIndex)))
        return FALSE;
    m_part.SetScanOptions(table.GetScanOptions());
    m_part.Scan(hooks);
    CCurrentDir::Set(strBefore);
    const BOOL bWhole = !m_part.IsIncomplete() && m_part.GetDirCount() > 0;
    if (bWhole)
        Splice(table, nIndex, m_part.GetDirs());
    m_part.Assign(CDirList());
    return bWhole;
}
