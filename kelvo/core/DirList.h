#pragma once

#include "kelvo/core/TDirInfo.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// The records of a scan, contiguous and in scan order, with their paths
// packed into large blocks: a record costs its path bytes, a terminating zero
// and the record itself. Paths stay where they are until Clear, so a record's
// szPath remains valid while the list grows.
class CDirList
{
public:
    void Clear();
    void Append(std::string_view path, std::uint64_t qwSize);
    // Gives back spare record capacity once the list is complete.
    void Compact() { m_records.shrink_to_fit(); }

    int GetCount() const { return static_cast<int>(m_records.size()); }
    const TDirInfo& operator[](int i) const { return m_records[static_cast<std::size_t>(i)]; }
    // Bytes held: records, path blocks and their bookkeeping.
    std::size_t MemoryBytes() const;

private:
    const char* StorePath(std::string_view path);

    std::vector<TDirInfo> m_records;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::vector<std::size_t> m_blockSizes;
    std::size_t m_nFree = 0; // bytes left in the last block
};
