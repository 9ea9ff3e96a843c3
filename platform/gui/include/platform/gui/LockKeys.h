// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/Types.h"

// Lock keys that are on, as bits.
constexpr UINT LOCK_CAPS = 0x1;
constexpr UINT LOCK_NUM = 0x2;
constexpr UINT LOCK_SCROLL = 0x4;

using LockKeyQuery = UINT (*)();

// The lock keys that are on, from the window system where it tells (XKB on
// X11); 0 elsewhere.
UINT AfxGetLockKeys();
// A test's replacement for the window system's answer; null restores it.
void AfxSetLockKeyQuery(LockKeyQuery pfnQuery);
