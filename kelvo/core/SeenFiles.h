// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TFileIdentity.h"

#include <cstdint>
#include <unordered_set>

// The files a walk has met, by device and inode, so that a file with several
// hard links is counted once. Only files with more than one link need to be
// kept, which keeps the set small on most trees.
class CSeenFiles
{
public:
    // true the first time a file is offered, false every time after.
    bool FirstTime(std::uint64_t qwDevice, std::uint64_t qwInode);
    void Clear() { m_seen.clear(); }

private:
    std::unordered_set<TFileIdentity, TFileIdentity::THash> m_seen;
};
