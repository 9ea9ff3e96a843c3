// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/DirList.h"

#include <cstdint>
#include <vector>

// The place of every record of a list in the byte order of the full paths,
// as strcmp orders them, without building a path: equal paths share a rank,
// and a smaller rank is a smaller path.
//
// Siblings share their parent's path, so their order is the order of their
// names, except that a child's descendants continue its name with a "/": the
// path "/a/b" sorts after "/a-b" ('-' < '/') although "/a" sorts before it.
// Each directory therefore stands twice among its siblings, as its name (the
// directory itself) and as its name followed by "/" (everything below it),
// and ranks are handed out by a depth-first walk over these sorted entries.
//
// Exact for any tree; several roots are ranked as whole paths, which holds as
// long as no root's path lies below another's.
class CNameRank
{
public:
    static std::vector<std::uint32_t> Of(const CDirList& dirs);
};
