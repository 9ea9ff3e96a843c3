// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

// Opens a sub-directory of an open directory for a walk: never through a
// symbolic link, and telling whether it is the root of another mount, the only
// case in which its file system can differ from its parent's.
class CChildDir
{
public:
    struct TOpened
    {
        int fd = -1;             // -1 when it cannot be opened; the caller closes it
        BOOL bPathOnly = FALSE;  // searchable but not readable: it can be entered, not listed
        BOOL bOtherMount = TRUE; // TRUE also when the kernel cannot tell
        int nErrno = 0;          // why it could not be opened, or only as a path
    };

    // pszName relative to the directory descriptor nDirFd (AT_FDCWD: the
    // current directory).
    static TOpened Open(int nDirFd, LPCTSTR pszName);
    // Opens the directory at the relative path pszPath (names joined by "/",
    // none of them "." or "..") below nDirFd in one call, as a handle for
    // opening below it and making it current only, so that only search
    // permission is needed; never through a symbolic link on the way. -1 with
    // errno on failure (ENOSYS where the kernel cannot promise that).
    static int OpenPath(int nDirFd, LPCTSTR pszPath);
};
