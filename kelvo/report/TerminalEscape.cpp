// SPDX-License-Identifier: MIT
#include "kelvo/report/TerminalEscape.h"

#include "kelvo/report/Utf8.h"

namespace {

// Makes a path printable on a terminal without letting its bytes act on it. Escaped walks the path
// one UTF-8 sequence at a time and either copies the sequence, takes a named escape, or writes
// each byte through AppendOctal. Nothing is kept between calls.
void AppendOctal(unsigned char c, std::string& out)
{
    out += '\\';
    out += static_cast<char>('0' + (c >> 6));
    out += static_cast<char>('0' + ((c >> 3) & 7));
    out += static_cast<char>('0' + (c & 7));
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
    // Backslash is doubled so that a name holding the four characters \033 cannot be mistaken for
    // an escaped ESC.
    case '\\':
        return "\\\\";
    default:
        return nullptr;
    }
}

// U+0080 to U+009F, which some terminals take as control sequences.
bool IsC1(std::string_view sequence)
{
    // In UTF-8 these are C2 80 to C2 9F; C2 A0, the no-break space, is the first one kept.
    return sequence.size() == 2 && static_cast<unsigned char>(sequence[0]) == 0xC2 &&
           static_cast<unsigned char>(sequence[1]) < 0xA0;
}

} // namespace

std::string CTerminalEscape::Escaped(std::string_view path)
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
        } else if (n > 1 && !IsC1(path.substr(i, n))) {
            out.append(path.substr(i, n));
            i += n;
        } else {
            // A length of 0 counts as one byte, or i would stand still and the loop would not end.
            // A C1 character gives two escapes: C2 85 becomes \302\205.
            const std::size_t nBytes = n == 0 ? 1 : n;
            for (std::size_t k = 0; k < nBytes; ++k)
                AppendOctal(static_cast<unsigned char>(path[i + k]), out);
            i += nBytes;
        }
    }
    return out;
}
