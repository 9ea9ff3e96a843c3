// SPDX-License-Identifier: MIT
#include "kelvo/core/SeenFiles.h"

#include <functional>

std::size_t CSeenFiles::THash::operator()(const TId& id) const
{
    // Inodes of one device are dense small numbers; the multiplier spreads
    // the device over the high bits.
    return std::hash<std::uint64_t>{}(id.qwInode ^ (id.qwDevice * 0x9E3779B97F4A7C15ULL));
}

bool CSeenFiles::FirstTime(std::uint64_t qwDevice, std::uint64_t qwInode)
{
    return m_seen.insert({qwDevice, qwInode}).second;
}
