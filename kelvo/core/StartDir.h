// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Makes the directory a scan starts from current, as the window and
// kelvo-report both do before a scan.
class CStartDir
{
public:
    // Empty when pszPath is now the current directory; otherwise why it
    // cannot be scanned (the system's text for the error, or that it was
    // removed), and the current directory is unchanged.
    static std::string Enter(const char* pszPath);

private:
    static bool IsRemoved();
};
