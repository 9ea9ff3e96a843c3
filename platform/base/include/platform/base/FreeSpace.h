// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

#include <cstdint>

// Bytes available to an unprivileged writer on the file system of a path.
class CFreeSpace
{
public:
    using QueryFunction = BOOL (*)(LPCTSTR pszPath, std::uint64_t& qwFree);

    // Queries the directory, or its nearest existing ancestor when it does not
    // exist yet; a relative path is relative to the current directory. FALSE
    // when the query fails.
    static BOOL Query(LPCTSTR pszPath, std::uint64_t& qwFree);

    // Replaces the function Query calls (tests show sizes the machine cannot
    // have); returns the previous one. Null restores the statvfs query.
    static QueryFunction SetQueryFunction(QueryFunction pfn);

    static BOOL QueryFileSystem(LPCTSTR pszPath, std::uint64_t& qwFree);
};
