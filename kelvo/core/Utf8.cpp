// SPDX-License-Identifier: MIT
#include "kelvo/core/Utf8.h"

namespace {

// Steps through UTF-8 one character at a time: the lead byte gives the length and the range of the
// second byte, and any later bytes need only be continuation bytes.
bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

} // namespace

// nPos must be below text.size(), as the lead byte is read unchecked.
std::size_t CUtf8::SequenceAt(std::string_view text, std::size_t nPos)
{
    const auto c = static_cast<unsigned char>(text[nPos]);
    if (c < 0x80)
        return 1;
    std::size_t nLength = 0;
    unsigned char cMin = 0x80; // the bounds of the second byte, which rule out
    unsigned char cMax = 0xBF; // overlong forms, surrogates and above U+10FFFF
    if (c >= 0xC2 && c <= 0xDF) {
        nLength = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        nLength = 3;
        // E0 9F BF would spell U+07FF, which fits in two bytes; ED A0 80 would be the surrogate
        // U+D800.
        cMin = c == 0xE0 ? 0xA0 : 0x80;
        cMax = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        nLength = 4;
        cMin = c == 0xF0 ? 0x90 : 0x80;
        cMax = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A character cut off by the end counts as none; past this test the reads below stay in
    // bounds.
    if (text.size() - nPos < nLength)
        return 0;
    const auto second = static_cast<unsigned char>(text[nPos + 1]);
    if (second < cMin || second > cMax)
        return 0;
    for (std::size_t i = 2; i < nLength; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[nPos + i])))
            return 0;
    }
    return nLength;
}

bool CUtf8::IsValid(std::string_view text)
{
    // Empty text is valid.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceAt(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}
