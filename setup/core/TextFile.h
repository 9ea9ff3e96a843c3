// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <cstddef>

// The plain-text files the installer shows (the licence, the notes).
class CTextFile
{
public:
    // A text box shows no more than this.
    static constexpr std::size_t kMaxBytes = std::size_t(16) << 20;

    // The file's bytes up to its first zero byte, at most kMaxBytes of
    // them; empty when it cannot be read or is not a regular file. Decoding
    // and line breaks are the text box's business.
    static CString Load(LPCTSTR pszPath);
};
