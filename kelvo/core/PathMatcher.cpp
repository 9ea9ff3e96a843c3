// SPDX-License-Identifier: MIT
#include "kelvo/core/PathMatcher.h"

#include "platform/base/CaseFold.h"

namespace {

// Code points above Unicode's range stand for bytes that do not decode, so
// they never equal a decoded character.
constexpr char32_t kRawByte = 0x110000;

// The shape of a UTF-8 sequence by its lead byte.
struct TLead
{
    unsigned char mask;  // of the lead byte's pattern bits
    unsigned char match; // the pattern itself
    std::size_t len;
    char32_t min; // the smallest code point of this length (shorter is overlong)
};

constexpr TLead kLeads[] = {
    {0x80, 0x00, 1, 0},
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

// Decodes one UTF-8 sequence at bytes[i]; returns its length, 0 when invalid.
std::size_t DecodeOne(std::string_view bytes, std::size_t i, char32_t& cp)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    for (const TLead& shape : kLeads) {
        if ((lead & shape.mask) != shape.match)
            continue;
        if (i + shape.len > bytes.size())
            return 0;
        cp = lead & static_cast<unsigned char>(~shape.mask);
        for (std::size_t k = 1; k < shape.len; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return 0;
            cp = (cp << 6) | (next & 0x3F);
        }
        const bool valid = cp >= shape.min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        return valid ? shape.len : 0;
    }
    return 0;
}

} // namespace

CPathMatcher::CPathMatcher(std::string_view text, BOOL bMatchCase)
    : m_text(text), m_bMatchCase(bMatchCase)
{
    if (!bMatchCase)
        m_folded = Fold(text);
}

std::u32string CPathMatcher::Fold(std::string_view bytes)
{
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        char32_t cp = 0;
        const std::size_t len = DecodeOne(bytes, i, cp);
        if (len == 0) {
            out.push_back(kRawByte + static_cast<unsigned char>(bytes[i]));
            ++i;
        } else {
            out.push_back(CCaseFold::Of(cp));
            i += len;
        }
    }
    return out;
}

BOOL CPathMatcher::Matches(std::string_view path) const
{
    if (m_bMatchCase)
        return path.find(m_text) != std::string_view::npos;
    return Fold(path).find(m_folded) != std::u32string::npos;
}

BOOL CPathMatcher::MatchesBeyond(std::string_view path, std::size_t nKnown) const
{
    // A hit that ends past nKnown starts at most its length before it: that
    // many bytes with case, that many characters of up to 4 bytes without.
    const std::size_t nReach = m_bMatchCase ? m_text.size() : 4 * m_folded.size();
    std::size_t nStart = nKnown > nReach ? nKnown - nReach : 0;
    // Decoding from a byte that is no continuation byte splits the path as
    // decoding from its start does.
    while (nStart > 0 && (static_cast<unsigned char>(path[nStart]) & 0xC0) == 0x80)
        --nStart;
    return Matches(path.substr(nStart));
}
