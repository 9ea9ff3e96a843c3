// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Full path -> bytes, one entry per directory.
using TDuRecords = std::map<std::string, std::uint64_t>;

// What `du -S ARGS... ROOT` reports for each directory below root, less the
// directory's own entry, which du counts in its line and a scan record does
// not: its length, or its blocks when bAllocated. With bSubtrees, what
// `du ARGS... ROOT` reports, less the entries of the directory and of every
// directory below it. Throws std::runtime_error when du fails or a path it
// names cannot be looked at.
TDuRecords DuRecords(const std::string& root, std::vector<std::string> args, bool bAllocated,
                     bool bSubtrees = false);
