// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A directory a scan could not enter or could not list, and why.
struct TUnread
{
    // Reasons that are no errno of a failing call (errnos are positive).
    // A name on the way to an entered directory no longer led to it: that
    // part of the tree was moved or replaced while it was read.
    static constexpr int kMoved = -1;
    // The directory is one of its own ancestors (reached again through a
    // bind mount): it is not entered a second time.
    static constexpr int kCycle = -2;
    // An export marks the directory as one its program could not read,
    // without saying why.
    static constexpr int kNotReadForExport = -3;

    std::string strPath; // full path
    int nErrno = 0;      // the failing call's errno, or one of the reasons above

    // The reason as a user reads it: strerror's text for an errno.
    const char* Reason() const;
};
