// SPDX-License-Identifier: MIT
#include "platform/gui/Trace.h"

#include <cstdarg>
#include <cstdio>

// Writes a printf-style message to stderr and flushes it at once; arguments must match the format.
void AfxTrace(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    std::vfprintf(stderr, pszFormat, args);
    va_end(args);
    std::fflush(stderr);
}
