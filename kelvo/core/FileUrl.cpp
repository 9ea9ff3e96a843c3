// SPDX-License-Identifier: MIT
#include "kelvo/core/FileUrl.h"

namespace {

bool IsKept(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

} // namespace

std::string CFileUrl::FromPath(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    url.reserve(url.size() + path.size());
    for (const char ch : path) {
        // A negative char would index kHex out of range; unsigned, 0xE9 gives "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (IsKept(c)) {
            url += ch;
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}
