// SPDX-License-Identifier: MIT
#include "kelvo/report/JsonText.h"

#include "kelvo/core/Utf8.h"
#include "kelvo/report/Base64.h"

#include <cstdio>

namespace {

// Builds JSON strings from bytes that may not be UTF-8. Quoted steps through the text by the
// sequence length found at each position, and Member adds a base64 copy when the quoted form had
// to lose bytes.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

void AppendEscaped(unsigned char c, std::string& out)
{
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\t':
        out += "\\t";
        break;
    case '\r':
        out += "\\r";
        break;
    default:
        if (c < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
}

} // namespace

std::string CJsonText::Quoted(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = CUtf8::SequenceAt(text, i);
        // Skipping a single byte keeps the loop moving and lets a valid character right behind the
        // bad byte survive.
        if (n == 0) {
            out += kReplacement;
            ++i;
        } else if (n == 1) {
            AppendEscaped(static_cast<unsigned char>(text[i++]), out);
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out + "\"";
}

std::string CJsonText::Member(std::string_view key, std::string_view text)
{
    std::string out = Quoted(key) + ":" + Quoted(text);
    if (!CUtf8::IsValid(text))
        out += "," + Quoted(std::string(key) + "_bytes") + ":\"" + CBase64::Encoded(text) + "\"";
    return out;
}
