// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"

#include <string>

// The desktop's clipboard, as UTF-8 text.
class CClipboard
{
public:
    static void SetText(const CString& strText);
    // A file's path twice: strText for pasting as text, strUrl (a file://
    // URL) as "text/uri-list" for a file manager.
    static void SetPath(const CString& strText, const std::string& strUrl);
    static CString GetText();
};
