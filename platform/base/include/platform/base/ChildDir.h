#pragma once

#include "platform/base/Types.h"

// Opens a sub-directory of the current directory for a walk: never through a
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
    };

    static TOpened Open(LPCTSTR pszName);
};
