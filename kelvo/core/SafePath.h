// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/TFileIdentity.h"
#include "platform/base/FileDescriptor.h"

#include <cstdint>
#include <string>
#include <string_view>

// Reaches an entry beneath a scanned root again without trusting its path:
// each directory on the way is opened relative to the one before it, never
// through a symbolic link and never by "." or "..", so a link or a rename
// made since the scan cannot lead anywhere but beneath the root.
class CSafePath
{
public:
    struct TOpened
    {
        CFileDescriptor parent;   // the directory that holds the entry (a dup of the root for "")
        CFileDescriptor dir;      // the entry itself when it is a directory, else closed
        std::string strName;      // its name in parent; empty for the root itself
        TFileIdentity identity;   // the entry's, not following a link
        bool bOtherMount = false; // the entry is the root of a mount below the root
        int nUnlistable = 0;      // errno when dir can be entered but not listed, else 0
        int nErrno = 0;           // why it could not be reached; 0 when it was
    };

    // relative: names joined by "/" from the root open as nRootFd ("" for the
    // root itself). A name that is empty, "." or ".." gives EINVAL.
    static TOpened Open(int nRootFd, std::string_view relative);
    // As Open, then checks the entry against what the scan saw: when it is
    // gone or its device and inode differ from expected, nErrno is ESTALE
    // (see ChangedText) and nothing is kept open.
    static TOpened OpenAsScanned(int nRootFd, std::string_view relative,
                                 const TFileIdentity& expected);
    // "PATH has changed since the scan; rescan first."
    static std::string ChangedText(std::string_view path);
};
