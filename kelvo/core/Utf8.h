// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

// Where text holds well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF), for the escapes of the report.
class CUtf8
{
public:
    // The bytes of the well-formed character starting at text[nPos]; 0 when
    // none starts there.
    static std::size_t SequenceAt(std::string_view text, std::size_t nPos);
    static bool IsValid(std::string_view text);
};
