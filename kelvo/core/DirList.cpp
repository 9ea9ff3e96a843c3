#include "kelvo/core/DirList.h"

#include <algorithm>
#include <cstring>

namespace {

// Blocks start small, so that a small scan stays small, and double up to the
// largest size, so that the slack of the last block is negligible.
constexpr std::size_t kFirstBlockBytes = 4096;
constexpr std::size_t kMaxBlockBytes = std::size_t{1} << 20;

} // namespace

void CDirList::Clear()
{
    m_records.clear();
    m_records.shrink_to_fit();
    m_blocks.clear();
    m_blockSizes.clear();
    m_nFree = 0;
}

const char* CDirList::StorePath(std::string_view path)
{
    const std::size_t need = path.size() + 1;
    if (need > m_nFree) {
        const std::size_t grown = m_blockSizes.empty() ? kFirstBlockBytes : m_blockSizes.back() * 2;
        const std::size_t size = std::max(std::min(grown, kMaxBlockBytes), need);
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_blockSizes.push_back(size);
        m_nFree = size;
    }
    char* dest = m_blocks.back().get() + (m_blockSizes.back() - m_nFree);
    std::memcpy(dest, path.data(), path.size());
    dest[path.size()] = 0;
    m_nFree -= need;
    return dest;
}

void CDirList::Append(std::string_view path, std::uint64_t qwSize)
{
    const char* stored = StorePath(path);
    m_records.push_back({std::string_view(stored, path.size()), qwSize});
}

std::size_t CDirList::MemoryBytes() const
{
    std::size_t bytes = m_records.capacity() * sizeof(TDirInfo);
    for (std::size_t size : m_blockSizes)
        bytes += size;
    bytes +=
        m_blocks.capacity() * sizeof(m_blocks[0]) + m_blockSizes.capacity() * sizeof(std::size_t);
    return bytes;
}
