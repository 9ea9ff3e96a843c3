// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

#include <array>

// The product settings at the start of "Setup.Scr". In the file each text
// sits in a fixed-width field ended by a zero byte; in memory the texts are
// whole strings, so a directory the user types later is never cut.
struct TScriptHeader
{
    // Widths of the fields in the file, terminating zero included.
    static constexpr int kReservedWidth = 260;
    static constexpr int kPathWidth = 260;
    static constexpr int kProductNameWidth = 64;
    static constexpr int kVersionWidth = 20;
    static constexpr int kSize = 1128;

    std::array<char, kReservedWidth> reserved{}; // not interpreted
    DWORD requiredSpace = 0;                     // bytes that must be free
    CString installDir;
    CString productName;
    CString notesFile;
    CString version;
    CString configCommand; // empty: no configuration program
};
