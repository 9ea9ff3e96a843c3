// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CWnd;

// Opens a directory in the desktop's file manager, as browsers show the
// folder of a download: the file manager's own D-Bus service first, then
// the desktop's handler for directories, unless that handler is this very
// program (which would start it again).
class CFileManager
{
public:
    // Shows the directory; when nothing can, says so in a message box owned
    // by pOwner's window and returns FALSE.
    static BOOL ShowFolder(const CString& strPath, CWnd* pOwner);
};
