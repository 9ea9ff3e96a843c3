// SPDX-License-Identifier: MIT
#include "kelvo/core/PathWrap.h"

#include "kelvo/core/Utf8.h"

#include <algorithm>

namespace {

// The bytes of the escape or the character at text[i]; a backslash always
// starts an escape in shown text.
std::size_t UnitAt(std::string_view text, std::size_t i)
{
    const std::size_t nLeft = text.size() - i;
    if (text[i] == '\\' && nLeft > 1) {
        if (text[i + 1] == 'x')
            return std::min<std::size_t>(4, nLeft);
        if (text[i + 1] == 'u') {
            const std::size_t nClose = text.find('}', i);
            return nClose == std::string_view::npos ? nLeft : nClose + 1 - i;
        }
        return 2;
    }
    return std::max<std::size_t>(1, CUtf8::SequenceAt(text, i));
}

// The offsets where a line may end: 0, after each escape or character, the end.
std::vector<std::size_t> Boundaries(std::string_view text)
{
    std::vector<std::size_t> bounds{0};
    for (std::size_t i = 0; i < text.size(); i += UnitAt(text, i))
        bounds.push_back(i + UnitAt(text, i));
    return bounds;
}

} // namespace

std::vector<std::string_view> CPathWrap::Lines(std::string_view shown, int nWidth,
                                               const TWidthOf& widthOf)
{
    std::vector<std::string_view> lines;
    const std::vector<std::size_t> bounds = Boundaries(shown);
    std::size_t b = 0; // the boundary the current line starts at
    while (bounds[b] < shown.size()) {
        const std::size_t nStart = bounds[b];
        const auto fits = [&](std::size_t nEnd) {
            return widthOf(shown.substr(nStart, nEnd - nStart)) <= nWidth;
        };
        if (fits(shown.size())) {
            lines.push_back(shown.substr(nStart));
            break;
        }
        // The last boundary after the start that still fits; at least one unit.
        const auto it = std::partition_point(bounds.begin() + static_cast<std::ptrdiff_t>(b) + 1,
                                             bounds.end(), fits);
        const std::size_t e =
            std::max<std::size_t>(b + 1, static_cast<std::size_t>(it - bounds.begin()) - 1);
        std::size_t nEnd = bounds[e];
        // No escape and no UTF-8 sequence holds a "/" byte; one at the line's
        // start alone would make a line of nothing but itself.
        const std::size_t nSlash = shown.rfind('/', nEnd - 1);
        if (nSlash != std::string_view::npos && nSlash > nStart)
            nEnd = nSlash + 1;
        lines.push_back(shown.substr(nStart, nEnd - nStart));
        b = static_cast<std::size_t>(std::lower_bound(bounds.begin(), bounds.end(), nEnd) -
                                     bounds.begin());
    }
    return lines;
}
