// SPDX-License-Identifier: MIT
#pragma once

// The scalar names the components are written in.
#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using LPCTSTR = const char*;
using LPTSTR = char*;
using LPCSTR = const char*;

// Macros, as in other C headers (GLib defines the same values).
#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif
