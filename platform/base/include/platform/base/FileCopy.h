#pragma once

#include "platform/base/Types.h"

// Copying one regular file, replacing the destination.
class CFileCopy
{
public:
    // Copies into a temporary file beside pszDest that gets the source's
    // permission bits (set-user-ID and set-group-ID dropped) and modification
    // time, then renames it over pszDest, so a failed copy leaves an existing
    // destination as it was. On failure nError is the errno value.
    static BOOL Copy(LPCTSTR pszSource, LPCTSTR pszDest, int& nError);
};
