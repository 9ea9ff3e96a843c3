// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"

// How a text box here shows a file's bytes: as UTF-8 where they are valid
// UTF-8, else as Latin-1, with a line break at every line feed, whether or
// not a carriage return precedes it.
class CDisplayText
{
public:
    // The UTF-8 text to give the box (window texts are UTF-8 here).
    static CString FromFileBytes(const CString& bytes);
};
