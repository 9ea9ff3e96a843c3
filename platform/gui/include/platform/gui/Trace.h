// SPDX-License-Identifier: MIT
#pragma once

// Diagnostic trace lines: TRACE("...\n", ...) writes to standard error in
// builds without NDEBUG and compiles to nothing with it. The decision is the
// calling module's, so a debug library traces inside a release program.
void AfxTrace(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

#ifndef NDEBUG
#define TRACE(...) AfxTrace(__VA_ARGS__)
#else
#define TRACE(...) ((void)0)
#endif
