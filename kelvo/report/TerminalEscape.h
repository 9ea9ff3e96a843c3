// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// A path as the text report shows it on a terminal, escaped as ls -b does
// so that no name can move the cursor, change colours or fake a line:
// \a \b \t \n \v \f \r by name, other control characters (C0, DEL, and C1
// as UTF-8), bytes that are not UTF-8 and backslash itself as "\\" and
// three-digit octal ("\033"). Everything else, other scripts included, is
// kept.
class CTerminalEscape
{
public:
    static std::string Escaped(std::string_view path);
};
