// SPDX-License-Identifier: MIT
#include "kelvo/core/TUnread.h"

#include <cstring>

const char* TUnread::Reason() const
{
    switch (nErrno) {
    case kMoved:
        return "moved during the scan";
    case kCycle:
        return "directory cycle";
    default:
        return std::strerror(nErrno);
    }
}
