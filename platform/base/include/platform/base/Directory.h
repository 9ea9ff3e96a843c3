// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/FileDescriptor.h"
#include "platform/base/Types.h"

// Directory tests and creation.
class CDirectory
{
public:
    // TRUE when pszPath is a directory that could be made current.
    static BOOL Exists(LPCTSTR pszPath);
    // Creates pszPath with every missing parent level; TRUE when the
    // directory exists afterwards, whoever made it.
    static BOOL Create(LPCTSTR pszPath);
    // Opens the directory pszRelative names beneath the directory pszBase,
    // making the levels that are missing, and never leaves pszBase: no level
    // is followed when it is a symbolic link (ELOOP) and none climbs above
    // pszBase (EXDEV). Links in pszBase itself are followed. An empty or "."
    // relative path is pszBase. When nothing can be opened the descriptor is
    // closed and nError is the errno value.
    static CFileDescriptor OpenBeneath(LPCTSTR pszBase, LPCTSTR pszRelative, int& nError);
};
