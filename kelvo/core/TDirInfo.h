// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

// One directory of the table: its name in its parent directory, the link to
// that parent, the bytes of the files directly inside it and the bytes of its
// whole subtree. Its full path is built from the chain of names up to a root,
// whose name is its full path.
struct TDirInfo
{
    static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

    std::uint64_t dwSize = 0;      // files directly inside, sub-directories not counted
    std::uint64_t qwTotal = 0;     // dwSize of this directory and all below it, saturated
    const char* pszName = nullptr; // NUL-terminated bytes owned by the table's CDirList
    std::uint32_t nNameLength = 0;
    std::uint32_t nParent = kNoParent; // index of the parent record, kNoParent for a root

    std::string_view Name() const { return {pszName, nNameLength}; }
};
