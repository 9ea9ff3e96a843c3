// SPDX-License-Identifier: MIT
#include "kelvo/core/NameRank.h"

#include <algorithm>
#include <compare>
#include <cstring>
#include <numeric>
#include <string_view>

namespace {

// A directory among its siblings: itself, or everything below it.
struct TEntry
{
    std::uint32_t nIndex;
    bool bBelow;
};

// A range of entries in the walk's entry stack, sorted, with its cursor.
struct TFrame
{
    std::size_t nBegin;
    std::size_t nNext;
    std::size_t nEnd;
};

class CRanker
{
public:
    explicit CRanker(const CDirList& dirs) : m_dirs(dirs), m_first(SubtreeStarts(dirs)) {}

    std::vector<std::uint32_t> Run();

private:
    static std::vector<std::uint32_t> SubtreeStarts(const CDirList& dirs);
    // The byte at i of an entry's sort key, -1 past its end. Below a name the
    // key goes on with "/", unless the name ends with one (a root "/").
    int KeyByte(const TEntry& entry, std::size_t i) const;
    std::strong_ordering Compare(const TEntry& a, const TEntry& b) const;
    void PushChildren(std::uint32_t nParent);
    void PushSorted(std::size_t nBegin);

    const CDirList& m_dirs;
    const std::vector<std::uint32_t> m_first; // index of the first record of each subtree
    std::vector<TEntry> m_entries;
    std::vector<TFrame> m_frames;
};

// Records are in post-order: a subtree is the range from its first record to
// its root, and a child's range ends just before its next sibling's.
std::vector<std::uint32_t> CRanker::SubtreeStarts(const CDirList& dirs)
{
    std::vector<std::uint32_t> first(static_cast<std::size_t>(dirs.GetCount()));
    std::iota(first.begin(), first.end(), 0u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        const std::uint32_t parent = dirs[static_cast<int>(i)].nParent;
        if (parent != TDirInfo::kNoParent)
            first[parent] = std::min(first[parent], first[i]);
    }
    return first;
}

int CRanker::KeyByte(const TEntry& entry, std::size_t i) const
{
    const std::string_view name = m_dirs[static_cast<int>(entry.nIndex)].Name();
    if (i < name.size())
        return static_cast<unsigned char>(name[i]);
    const bool slash = entry.bBelow && (name.empty() || name.back() != '/');
    return slash && i == name.size() ? '/' : -1;
}

std::strong_ordering CRanker::Compare(const TEntry& a, const TEntry& b) const
{
    const std::string_view nameA = m_dirs[static_cast<int>(a.nIndex)].Name();
    const std::string_view nameB = m_dirs[static_cast<int>(b.nIndex)].Name();
    const std::size_t common = std::min(nameA.size(), nameB.size());
    if (const int c = std::memcmp(nameA.data(), nameB.data(), common); c != 0)
        return c <=> 0;
    for (std::size_t i = common;; ++i) {
        const int byteA = KeyByte(a, i);
        const int byteB = KeyByte(b, i);
        if (byteA != byteB)
            return byteA <=> byteB;
        if (byteA < 0)
            break;
    }
    // A directory comes before the paths below it even where both keys are
    // the same, as for a root "/".
    return a.bBelow <=> b.bBelow;
}

void CRanker::PushChildren(std::uint32_t nParent)
{
    for (std::uint32_t child = nParent; child > m_first[nParent];) {
        --child;
        m_entries.push_back({child, false});
        if (m_first[child] < child)
            m_entries.push_back({child, true});
        child = m_first[child];
    }
}

void CRanker::PushSorted(std::size_t nBegin)
{
    std::sort(m_entries.begin() + static_cast<std::ptrdiff_t>(nBegin), m_entries.end(),
              [this](const TEntry& a, const TEntry& b) { return Compare(a, b) < 0; });
    m_frames.push_back({nBegin, nBegin, m_entries.size()});
}

std::vector<std::uint32_t> CRanker::Run()
{
    const auto n = static_cast<std::uint32_t>(m_dirs.GetCount());
    std::vector<std::uint32_t> rank(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        if (m_dirs[static_cast<int>(i)].nParent != TDirInfo::kNoParent)
            continue;
        m_entries.push_back({i, false});
        if (m_first[i] < i)
            m_entries.push_back({i, true});
    }
    PushSorted(0);
    std::uint32_t nNext = 0;
    while (!m_frames.empty()) {
        TFrame& frame = m_frames.back();
        if (frame.nNext == frame.nEnd) {
            m_entries.resize(frame.nBegin);
            m_frames.pop_back();
            continue;
        }
        // Entries with the same key stand for the same paths: one rank for
        // equal directories, one merged walk below equal names.
        const std::size_t group = frame.nNext;
        std::size_t end = group + 1;
        while (end < frame.nEnd && Compare(m_entries[group], m_entries[end]) == 0)
            ++end;
        frame.nNext = end;
        if (!m_entries[group].bBelow) {
            for (std::size_t k = group; k < end; ++k)
                rank[m_entries[k].nIndex] = nNext;
            ++nNext;
            continue;
        }
        const std::size_t nBegin = m_entries.size();
        for (std::size_t k = group; k < end; ++k)
            PushChildren(m_entries[k].nIndex);
        PushSorted(nBegin);
    }
    return rank;
}

} // namespace

std::vector<std::uint32_t> CNameRank::Of(const CDirList& dirs)
{
    return CRanker(dirs).Run();
}
