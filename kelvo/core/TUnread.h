// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A directory a scan could not enter or could not list, and why.
struct TUnread
{
    std::string strPath; // full path
    int nErrno = 0;      // the failing call's errno
};
