// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

// The process-wide current directory, for paths of any length.
class CCurrentDir
{
public:
    // The full path of the current directory; empty when it cannot be read
    // (for instance after it was removed).
    static CString Get();
    // Makes pszPath current. Paths longer than the kernel's limit are entered
    // one component at a time; on failure the current directory is unchanged.
    static BOOL Set(LPCTSTR pszPath);
};
