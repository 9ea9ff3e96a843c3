// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// A path as the report shows it wherever a person reads it (a terminal, the
// window, paper, a screen reader), so that no name can move the cursor, fake
// a line or pass for another: \a \b \t \n \v \f \r \e by name, other control
// characters (C0 and DEL) and bytes that are not UTF-8 as "\xNN", C1
// controls and the characters that reorder text or take no room
// (bidirectional embeddings, overrides and isolates, zero-width spaces,
// joiners and marks) as "\u{202E}", and backslash itself as "\\". Everything else, other
// scripts included, is kept.
class CNameEscape
{
public:
    static std::string Escaped(std::string_view path);
};
