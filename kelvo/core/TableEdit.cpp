// SPDX-License-Identifier: MIT
#include "kelvo/core/TableEdit.h"

#include "kelvo/core/ByteSum.h"
#include "platform/base/CurrentDir.h"

#include <numeric>
#include <string_view>
#include <utility>
#include <vector>

namespace {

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

void CTableEdit::ReplaceRecords(CDirList& dirs, int nFirst, int nIndex, const CDirList& fresh)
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
    records.erase(records.begin() + nFirst, records.begin() + nIndex + 1);
    records.insert(records.begin() + nFirst, added.begin(), added.end());
    SpliceIdentities(dirs, nFirst, nIndex, fresh);
    const std::uint64_t qwNew = nNew > 0 ? fresh[nNew - 1].qwTotal : 0;
    for (std::uint32_t p = moved(old.nParent); p != TDirInfo::kNoParent;) {
        TDirInfo& ancestor = records[p];
        ancestor.qwTotal = Adjusted(ancestor.qwTotal, old.qwTotal, qwNew);
        p = ancestor.nParent;
    }
}

// A fresh walk's records carry identities; a list that has none (an
// imported scan) is left without.
void CTableEdit::SpliceIdentities(CDirList& dirs, int nFirst, int nIndex, const CDirList& fresh)
{
    std::vector<TFileIdentity>& ids = dirs.m_identities;
    if (ids.empty())
        return;
    ids.erase(ids.begin() + nFirst, ids.begin() + nIndex + 1);
    std::vector<TFileIdentity> added(static_cast<std::size_t>(fresh.GetCount()));
    if (fresh.HasIdentities())
        added = fresh.m_identities;
    ids.insert(ids.begin() + nFirst, added.begin(), added.end());
}

void CTableEdit::ShowAgain(CDirTable& table)
{
    table.ShowInScanOrder();
    table.m_nFound = -1;
    switch (table.m_nSortMode) {
    case CDirTable::kByName:
        table.SortByName();
        break;
    case CDirTable::kBySizeDown:
        table.SortBySizeDown();
        break;
    case CDirTable::kBySizeUp:
        table.SortBySizeUp();
        break;
    default:
        break;
    }
}

void CTableEdit::Splice(CDirTable& table, int nIndex, const CDirList& fresh)
{
    ReplaceRecords(table.m_pDirs, SubtreeStart(table.m_pDirs, nIndex), nIndex, fresh);
    ShowAgain(table);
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
