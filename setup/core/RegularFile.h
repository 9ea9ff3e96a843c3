// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

#include <cstddef>
#include <string>

// Reading the installer's input files: only a regular file (after following
// links) is read, and no more than its size as fstat gives it, so a FIFO
// cannot hang the installer and a device cannot fill its memory.
class CRegularFile
{
public:
    // The file's first bytes, at most nMax of them. FALSE, with bytes left
    // alone, when the file is missing, not regular or cannot be read.
    static BOOL Read(LPCTSTR pszPath, std::size_t nMax, std::string& bytes);
};
