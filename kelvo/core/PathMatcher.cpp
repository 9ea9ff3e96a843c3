#include "PathMatcher.h"

#include <QChar>

namespace {

// Code points above Unicode's range stand for bytes that do not decode, so
// they never equal a decoded character.
constexpr char32_t kRawByte = 0x110000;

// Decodes one UTF-8 sequence at bytes[i]; returns its length, 0 when invalid.
std::size_t DecodeOne(std::string_view bytes, std::size_t i, char32_t& cp)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t len = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        len = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > bytes.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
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
            out.push_back(QChar::toCaseFolded(cp));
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
