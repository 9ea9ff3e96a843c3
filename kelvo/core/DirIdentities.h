// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TFileIdentity.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <unordered_set>

// The devices and inodes of a walk's directories above a mount root. Below
// the start, names lead down one file system's tree, where no directory is
// its own ancestor: only a mount root can bring a walk back to a directory
// above it, and then only to one above that root. A walk so keeps one set
// for each mount root on its way and asks the nearest one for every
// directory below it.
class CDirIdentities
{
public:
    void Add(std::uint64_t qwDevice, std::uint64_t qwInode);
    BOOL Contains(std::uint64_t qwDevice, std::uint64_t qwInode) const;

private:
    std::unordered_set<TFileIdentity, TFileIdentity::THash> m_ids;
};
