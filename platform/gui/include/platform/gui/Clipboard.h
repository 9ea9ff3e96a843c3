// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"

// The desktop's clipboard, as UTF-8 text.
class CClipboard
{
public:
    static void SetText(const CString& strText);
    static CString GetText();
};
