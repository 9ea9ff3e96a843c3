#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

// The plain-text files the installer shows (the licence, the notes).
class CTextFile
{
public:
    // The file's bytes up to its first zero byte; empty when it cannot be
    // read. Decoding and line breaks are the text box's business.
    static CString Load(LPCTSTR pszPath);
};
