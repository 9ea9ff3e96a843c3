// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// RFC 4648 base64 with padding.
class CBase64
{
public:
    static std::string Encoded(std::string_view bytes);
};
