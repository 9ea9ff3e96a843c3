// SPDX-License-Identifier: MIT
#include "kelvo/core/DirList.h"

#include "kelvo/core/ByteSum.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Blocks start small, so that a small scan stays small, and double up to the
// largest size, so that the slack of the last block is negligible.
constexpr std::size_t kFirstBlockBytes = 4096;
constexpr std::size_t kMaxBlockBytes = std::size_t{1} << 20;

// Whether a "/" goes between the path of a record and a child's name.
bool NeedsSeparator(const TDirInfo& parent)
{
    // A root "/" gives "/usr" for its child "usr", while "/srv" gives "/srv/usr". The empty-name
    // test comes first because the last character is read at nNameLength - 1.
    return parent.nNameLength == 0 || parent.pszName[parent.nNameLength - 1] != '/';
}

} // namespace

void CDirList::Clear()
{
    m_records.clear();
    m_records.shrink_to_fit();
    m_identities.clear();
    m_identities.shrink_to_fit();
    m_blocks.clear();
    m_blockSizes.clear();
    // Goes together with the blocks: with no bytes free, the next StoreName allocates before it
    // touches m_blocks.back().
    m_nFree = 0;
    m_pending.clear();
    m_pending.shrink_to_fit();
}

void CDirList::Compact()
{
    m_records.shrink_to_fit();
    m_identities.shrink_to_fit();
    // Records still waiting for a parent are forgotten here, so a later Append would no longer
    // adopt them.
    m_pending.clear();
    m_pending.shrink_to_fit();
}

void CDirList::Reserve(std::size_t nMore)
{
    m_records.reserve(m_records.size() + nMore);
    m_identities.reserve(m_identities.size() + nMore);
}

const char* CDirList::StoreName(std::string_view name)
{
    const std::size_t need = name.size() + 1;
    if (need > m_nFree) {
        const std::size_t grown = m_blockSizes.empty() ? kFirstBlockBytes : m_blockSizes.back() * 2;
        // Blocks run 4096, 8192 and so on up to 1 MiB. A name that needs more gets a block of
        // exactly its size, and the one after is back at 1 MiB. What was free in the previous
        // block stays unused.
        const std::size_t size = std::max(std::min(grown, kMaxBlockBytes), need);
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_blockSizes.push_back(size);
        m_nFree = size;
    }
    char* dest = m_blocks.back().get() + (m_blockSizes.back() - m_nFree);
    std::memcpy(dest, name.data(), name.size());
    dest[name.size()] = 0;
    m_nFree -= need;
    return dest;
}

void CDirList::Truncate(int nCount)
{
    const auto nKeep = static_cast<std::size_t>(nCount);
    if (nKeep >= m_records.size())
        return;
    m_records.resize(nKeep);
    // A list without identities must stay without: resizing it up to nKeep would make
    // HasIdentities true.
    if (m_identities.size() > nKeep)
        m_identities.resize(nKeep);
    // An entry left behind would let the next Append index a record that is gone. Names of dropped
    // records keep their block space until Clear.
    std::erase_if(m_pending, [nKeep](const TPending& p) { return p.nIndex >= nKeep; });
}

void CDirList::Append(int nDepth, std::string_view name, std::uint64_t qwSize)
{
    const auto nIndex = static_cast<std::uint32_t>(m_records.size());
    TDirInfo record;
    record.dwSize = qwSize;
    record.qwTotal = qwSize;
    record.pszName = StoreName(name);
    record.nNameLength = static_cast<std::uint32_t>(name.size());
    // Depths in m_pending never fall from bottom to top, so the children are all at the back. With
    // depths 2, 2, 1, 0 appended, the record at 1 adopts both at 2, then the root adopts only that
    // one, whose total already includes them.
    while (!m_pending.empty() && m_pending.back().nDepth > nDepth) {
        TDirInfo& child = m_records[m_pending.back().nIndex];
        child.nParent = nIndex;
        record.qwTotal = CByteSum::Add(record.qwTotal, child.qwTotal);
        m_pending.pop_back();
    }
    m_records.push_back(record);
    if (nDepth > 0)
        m_pending.push_back({nIndex, nDepth});
}

void CDirList::Append(int nDepth, std::string_view name, std::uint64_t qwSize,
                      const TFileIdentity& identity)
{
    Append(nDepth, name, qwSize);
    m_identities.push_back(identity);
}

void CDirList::PathOf(int nIndex, std::string& out) const
{
    std::size_t length = 0;
    for (auto i = static_cast<std::uint32_t>(nIndex); i != TDirInfo::kNoParent;) {
        const TDirInfo& dir = m_records[i];
        length += dir.nNameLength;
        i = dir.nParent;
        if (i != TDirInfo::kNoParent && NeedsSeparator(m_records[i]))
            ++length;
    }
    // Filled from the end, the record's own name last.
    out.resize(length);
    // For "/srv", "a", "b" the first pass measured 8: "b" goes to 7, "/" to 6, "a" to 5, "/" to 4
    // and "/srv" to 0. Both passes must apply the same separator test, or length would not end at
    // 0.
    for (auto i = static_cast<std::uint32_t>(nIndex); i != TDirInfo::kNoParent;) {
        const TDirInfo& dir = m_records[i];
        length -= dir.nNameLength;
        std::memcpy(out.data() + length, dir.pszName, dir.nNameLength);
        i = dir.nParent;
        if (i != TDirInfo::kNoParent && NeedsSeparator(m_records[i]))
            out[--length] = '/';
    }
}

CString CDirList::PathOf(int nIndex) const
{
    std::string path;
    PathOf(nIndex, path);
    return CString(std::move(path));
}

std::size_t CDirList::MemoryBytes() const
{
    // Counts capacity, not size, so the total falls when Compact gives spare room back.
    std::size_t bytes =
        m_records.capacity() * sizeof(TDirInfo) + m_identities.capacity() * sizeof(TFileIdentity);
    for (std::size_t size : m_blockSizes)
        bytes += size;
    bytes += m_blocks.capacity() * sizeof(m_blocks[0]) +
             m_blockSizes.capacity() * sizeof(std::size_t) +
             m_pending.capacity() * sizeof(TPending);
    return bytes;
}
