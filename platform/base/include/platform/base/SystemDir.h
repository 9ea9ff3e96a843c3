// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"

// Where the installer puts files that belong to the whole system.
class CSystemDir
{
public:
    // /usr/local/lib for root, ~/.local/lib for everyone else.
    static CString Get();
};
