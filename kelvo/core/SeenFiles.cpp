// SPDX-License-Identifier: MIT
#include "kelvo/core/SeenFiles.h"

// Keeps a set of device and inode pairs; insert reports whether a pair was new.
bool CSeenFiles::FirstTime(std::uint64_t qwDevice, std::uint64_t qwInode)
{
    return m_seen.insert({qwDevice, qwInode}).second;
}
