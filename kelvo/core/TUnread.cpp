// SPDX-License-Identifier: MIT
#include "kelvo/core/TUnread.h"

#include <cstring>

// Gives the negative codes fixed texts and leaves every other value to strerror.
const char* TUnread::Reason() const
{
    switch (nErrno) {
    case kMoved:
        return "moved during the scan";
    case kCycle:
        return "directory cycle";
    case kNotReadForExport:
        return "not read by the program that exported the scan";
    default:
        // Unlike the literals above, this text may be overwritten by a later strerror call.
        return std::strerror(nErrno);
    }
}
