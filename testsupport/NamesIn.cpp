// SPDX-License-Identifier: MIT
#include "testsupport/NamesIn.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

// Lists the names directly inside a directory, sorted because the iteration order is unspecified;
// a directory that cannot be opened gives an empty list.
std::vector<std::string> NamesIn(const std::string& dir)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(dir, error))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
