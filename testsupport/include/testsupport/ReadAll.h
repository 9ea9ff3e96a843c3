// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The whole content of a file; empty when it cannot be read.
std::string ReadAll(const std::string& path);
