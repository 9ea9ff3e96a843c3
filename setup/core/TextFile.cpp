// SPDX-License-Identifier: MIT
#include "setup/core/TextFile.h"

#include "setup/core/RegularFile.h"

#include <string>

// Reads through CRegularFile and cuts at the first zero byte; without one, npos keeps the whole
// text.
CString CTextFile::Load(LPCTSTR pszPath)
{
    std::string text;
    if (!CRegularFile::Read(pszPath, kMaxBytes, text))
        return CString();
    return CString(text.substr(0, text.find('\0')));
}
