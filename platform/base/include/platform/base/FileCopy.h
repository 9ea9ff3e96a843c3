// SPDX-License-Identifier: MIT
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
    // The same into the entry pszName of the directory open as dirFd. The
    // new file is written unnamed where the file system allows it, so a
    // process killed mid-copy leaves no partial file; it is synced before it
    // takes the destination's name and the directory after. A source that
    // is not a regular file is not read: EISDIR for a directory, EINVAL for
    // anything else (a FIFO, a device).
    static BOOL CopyInto(LPCTSTR pszSource, int dirFd, LPCTSTR pszName, int& nError);

    // Called, when set, after the contents are written and before the file
    // gets a name: tests end the process there.
    static void (*s_pfnBeforeNaming)();
};
