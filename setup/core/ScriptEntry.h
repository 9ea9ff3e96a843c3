// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

// Entry flags; only the low byte is tested.
inline constexpr DWORD SE_FILE = 0x01;       // set: a file to copy; clear: a program to run
inline constexpr DWORD SE_RUN_BEFORE = 0x10; // programs: started before the copy
inline constexpr DWORD SE_RUN_AFTER = 0x20;  // programs: started after the copy
inline constexpr DWORD SE_SYSTEM_DIR = 0x40; // files: copied into the system directory

// One file or program of a script.
struct TScriptEntry
{
    // The file's reader keeps at most this many text bytes, a zero among them
    // when all are used.
    static constexpr DWORD kMaxTextLength = 80;

    DWORD flags = 0;
    DWORD textLength = 0; // text bytes that follow the entry's head in the file
    CString text;         // up to the first zero byte or textLength bytes
};
