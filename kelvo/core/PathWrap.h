// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string_view>
#include <vector>

// A shown path (as CNameEscape writes it) broken into lines no wider than a
// width, for paper, where nothing scrolls: each line ends after the last "/"
// that fits, else after the last character that fits, and never inside a
// UTF-8 sequence or an escape ("\x1b", "\u{202E}"), so that the lines read
// back as the path when put together. A line holds at least one character
// however narrow the width; a path that fits is one line.
class CPathWrap
{
public:
    // The width of a piece of text, in the unit of nWidth.
    using TWidthOf = std::function<int(std::string_view)>;
    static std::vector<std::string_view> Lines(std::string_view shown, int nWidth,
                                               const TWidthOf& widthOf);
};
