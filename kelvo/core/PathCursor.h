// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Builds the full paths of one list's records, keeping the part a path
// shares with the one built before: directories next to each other in scan
// or name order share most of their ancestors, so a run over the whole list
// costs about the bytes that change, not the depth of every directory.
class CPathCursor
{
public:
    explicit CPathCursor(const CDirList& dirs) : m_dirs(dirs) {}

    // The full path of record nIndex, as CDirList::PathOf builds it; valid
    // until the next call.
    const std::string& PathOf(int nIndex);
    // After PathOf: the length of the beginning of that path that is the
    // path of the record nUp levels above (0: the whole path); nUp is below
    // the record's depth plus one.
    std::size_t LengthAbove(std::size_t nUp) const
    {
        return nUp == 0 ? m_strPath.size() : m_lengths[m_stack.size() - nUp];
    }

private:
    void Reset();
    void PopAbove(std::uint32_t nKeep);

    const CDirList& m_dirs;
    std::string m_strPath;
    std::vector<std::uint32_t> m_stack; // records from a root to the last one built
    std::vector<std::size_t> m_lengths; // m_strPath's length before each of them
    std::vector<bool> m_onStack;        // by record
    std::vector<std::uint32_t> m_chain; // scratch: the records not on the stack yet
};
