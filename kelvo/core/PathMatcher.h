// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

#include <cstddef>
#include <string>
#include <string_view>

// Whether a path contains a text, with or without regard to case. Without,
// both sides are compared after Unicode case folding of their UTF-8 text;
// bytes that do not decode stay as they are (ASCII folding leaves them alone).
class CPathMatcher
{
public:
    CPathMatcher(std::string_view text, BOOL bMatchCase);

    BOOL Matches(std::string_view path) const;
    // Matches(path) for a path whose first nKnown bytes (ending where a name
    // of it begins or at a "/") do not match: only the text near their end
    // and what follows is compared, so that a path that grows by a name at a
    // time costs about the name, not the whole path.
    BOOL MatchesBeyond(std::string_view path, std::size_t nKnown) const;

private:
    static std::u32string Fold(std::string_view bytes);

    std::string m_text;      // with case
    std::u32string m_folded; // without case
    BOOL m_bMatchCase;
};
