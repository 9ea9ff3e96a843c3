// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// Strings of the report's JSON document. JSON holds Unicode text only, so a
// path that is not UTF-8 is written twice: lossily as a string, each byte
// that is not part of a UTF-8 character replaced by U+FFFD, and exactly as
// its bytes in base64 (RFC 4648, with padding) under a second key.
class CJsonText
{
public:
    // text as a quoted JSON string, lossy as above.
    static std::string Quoted(std::string_view text);
    // "KEY":"text", followed by ,"KEY_bytes":"BASE64" when text is not UTF-8.
    static std::string Member(std::string_view key, std::string_view text);
};
