// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"

#include <cstdint>

// One file of an installation, worked out from its file entry.
struct TCopyItem
{
    CString source;        // relative to the current directory (the distribution)
    CString destination;   // relative to the install directory; a full path for
                           // system-directory entries
    std::int64_t size = 0; // bytes of the source; 0 when it cannot be examined
    bool refused = false;  // the destination would lie outside its directory
};
