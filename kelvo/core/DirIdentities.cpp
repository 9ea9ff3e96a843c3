// SPDX-License-Identifier: MIT
#include "kelvo/core/DirIdentities.h"

// Keeps device and inode pairs in a hash set, so adding a pair twice changes nothing.
void CDirIdentities::Add(std::uint64_t qwDevice, std::uint64_t qwInode)
{
    m_ids.insert({qwDevice, qwInode});
}

BOOL CDirIdentities::Contains(std::uint64_t qwDevice, std::uint64_t qwInode) const
{
    return m_ids.contains({qwDevice, qwInode}) ? TRUE : FALSE;
}
