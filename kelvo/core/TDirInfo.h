#pragma once

#include <cstdint>
#include <string_view>

// One directory of the table: its full path and the bytes of the files
// directly inside it (sub-directories not counted).
struct TDirInfo
{
    std::string_view szPath; // NUL-terminated bytes owned by the table's CDirList
    std::uint64_t dwSize = 0;
};
