// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The result of SQL run on the SQLite file at path, a row a line, columns
// by "|" (NULL for a null); waits for a lock held by another program.
std::string SqlQuery(const std::string& path, const std::string& sql);
