#pragma once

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
};
