// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

// A local path as a file:// URL that keeps its exact bytes: every byte but
// the letters, digits, "-._~" and "/" is percent-encoded, so that a name that
// is not UTF-8 still reaches a file manager.
class CFileUrl
{
public:
    static std::string FromPath(std::string_view path);
};
