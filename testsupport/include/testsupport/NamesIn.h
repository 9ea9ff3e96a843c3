// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// The names of the entries of a directory, sorted; empty when it cannot be
// listed.
std::vector<std::string> NamesIn(const std::string& dir);
