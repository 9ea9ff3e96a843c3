// SPDX-License-Identifier: MIT
#include "testsupport/ReadAll.h"

#include <fstream>
#include <sstream>

// Copies a file's bytes unchanged into a string, which stays empty when the file cannot be opened.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
