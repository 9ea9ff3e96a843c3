// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <sys/stat.h>

// Device and inode: one file for as long as it exists, whatever its name.
struct TFileIdentity
{
    std::uint64_t qwDevice = 0;
    std::uint64_t qwInode = 0;
    bool operator==(const TFileIdentity&) const = default;

    static TFileIdentity Of(const struct stat& st)
    {
        return {std::uint64_t{st.st_dev}, std::uint64_t{st.st_ino}};
    }

    // For the sets of identities a walk keeps.
    struct THash
    {
        std::size_t operator()(const TFileIdentity& id) const
        {
            // Inodes of one device are dense small numbers; the multiplier
            // spreads the device over the high bits.
            return std::hash<std::uint64_t>{}(id.qwInode ^ (id.qwDevice * 0x9E3779B97F4A7C15ULL));
        }
    };
};
