// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TDirInfo.h"
#include "kelvo/core/TFileIdentity.h"
#include "platform/base/String.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The records of a scan, contiguous and in scan (post-) order, each with its
// name in its parent and a link to the parent, the names packed into large
// blocks: a record costs its name bytes, a terminating zero and the record
// itself, whatever its depth. Full paths are built on demand. Names stay
// where they are until Clear, so a record's pszName remains valid while the
// list grows.
class CDirList
{
public:
    void Clear();
    // Appends the next directory of a post-order walk, nDepth levels below
    // the start directory, with the bytes of its own files. Depth 0 is a root
    // and name its full path; below, name is the name in the parent. The
    // records deeper than nDepth appended since the last record at nDepth or
    // above become its children, and its subtree total is summed from theirs.
    void Append(int nDepth, std::string_view name, std::uint64_t qwSize);
    // As Append, for a walk that tells each directory's device and inode:
    // a list is made of records with identities or without, never mixed.
    void Append(int nDepth, std::string_view name, std::uint64_t qwSize,
                const TFileIdentity& identity);
    // Keeps the first nCount records: those after them, a subtree that
    // dropped out of the walk with no parent appended yet, go.
    void Truncate(int nCount);
    // Gives back spare capacity once the list is complete.
    void Compact();
    // Makes room for nMore records after those held, for a caller that knows
    // how many it appends: the records are then never moved.
    void Reserve(std::size_t nMore);

    int GetCount() const { return static_cast<int>(m_records.size()); }
    const TDirInfo& operator[](int i) const { return m_records[static_cast<std::size_t>(i)]; }
    // The full path of record nIndex: its ancestors' names and its own, each
    // joined by a "/" unless the part before ends with one.
    void PathOf(int nIndex, std::string& out) const;
    CString PathOf(int nIndex) const;
    // Whether the records carry the identities the walk saw (a scan's do, an
    // imported one's do not), and record i's.
    bool HasIdentities() const { return !m_identities.empty(); }
    const TFileIdentity& IdentityOf(int i) const
    {
        return m_identities[static_cast<std::size_t>(i)];
    }
    // Bytes held: records, name blocks and their bookkeeping.
    std::size_t MemoryBytes() const;

private:
    friend class CTableEdit; // replaces ranges of records in place

    struct TPending
    {
        std::uint32_t nIndex;
        int nDepth;
    };

    const char* StoreName(std::string_view name);

    std::vector<TDirInfo> m_records;
    // Beside the records rather than in them, so that a list without them
    // costs nothing and the records stay as dense as the orderings want.
    std::vector<TFileIdentity> m_identities;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::vector<std::size_t> m_blockSizes;
    std::size_t m_nFree = 0;         // bytes left in the last block
    std::vector<TPending> m_pending; // records below a root still waiting for their parent
};
