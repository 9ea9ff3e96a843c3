// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The two halves of a path around its last "/". Paths are bytes; nothing is
// resolved, and "." or ".." components are kept as they are.
class CPathParts
{
public:
    // Everything before the last "/": "." for a bare name, "/" when the
    // only "/" leads. A trailing "/" counts as the last one.
    static std::string Parent(const std::string& path);
    // Everything after the last "/"; the whole path when it has none, empty
    // when it ends in "/".
    static std::string Name(const std::string& path);
};
