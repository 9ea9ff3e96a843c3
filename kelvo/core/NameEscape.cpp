// SPDX-License-Identifier: MIT
#include "kelvo/core/NameEscape.h"

#include "kelvo/core/Utf8.h"

#include <cstdio>

namespace {

void AppendHex(unsigned char c, std::string& out)
{
    char szHex[8];
    std::snprintf(szHex, sizeof szHex, "\\x%02x", c);
    out += szHex;
}

// The escape of a single-byte character, or nullptr when it shows as itself.
const char* NamedEscape(unsigned char c)
{
    switch (c) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\v':
        return "\\v";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    case '\033':
        return "\\e";
    case '\\':
        return "\\\\";
    default:
        return nullptr;
    }
}

// The code point of a well-formed sequence of two to four bytes.
char32_t CodePoint(std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    char32_t code = lead & (0x7F >> sequence.size());
    for (std::size_t k = 1; k < sequence.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
    return code;
}

// U+0080 to U+009F, which some terminals take as control sequences.
bool IsC1(char32_t code)
{
    return code >= 0x80 && code < 0xA0;
}

// Characters that change the order text is shown in, or show as nothing.
bool IsInvisible(char32_t code)
{
    return code == 0x061C || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2060 && code <= 0x2069) ||
           code == 0xFEFF;
}

void AppendCodePoint(char32_t code, std::string& out)
{
    char szCode[16];
    std::snprintf(szCode, sizeof szCode, "\\u{%04X}", static_cast<unsigned>(code));
    out += szCode;
}

} // namespace

std::string CNameEscape::Escaped(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        const std::size_t n = CUtf8::SequenceAt(path, i);
        const auto c = static_cast<unsigned char>(path[i]);
        if (n == 1 && c >= 0x20 && c != 0x7F && c != '\\') {
            out += path[i++];
        } else if (const char* pszNamed = n == 1 ? NamedEscape(c) : nullptr) {
            out += pszNamed;
            ++i;
        } else if (n > 1) {
            const std::string_view sequence = path.substr(i, n);
            const char32_t code = CodePoint(sequence);
            if (IsC1(code) || IsInvisible(code))
                AppendCodePoint(code, out);
            else
                out.append(sequence);
            i += n;
        } else {
            AppendHex(c, out); // a control character, or a byte that is no UTF-8
            ++i;
        }
    }
    return out;
}
