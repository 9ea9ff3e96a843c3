// SPDX-License-Identifier: MIT
#pragma once

#include "setup/core/ScriptEntry.h"

#include <string>

// An entry as the script tool writes it: the text and its terminating zero.
inline TScriptEntry Entry(DWORD flags, const std::string& text, DWORD textLength)
{
    TScriptEntry entry;
    entry.flags = flags;
    entry.textLength = textLength;
    entry.text = CString(text);
    return entry;
}

inline TScriptEntry Entry(DWORD flags, const std::string& text)
{
    return Entry(flags, text, DWORD(text.size() + 1));
}
