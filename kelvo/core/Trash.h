// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Moves files and directories to the user's trash the way desktop file
// managers keep it, so that they can restore them: the entry goes to the
// trash's files/ under a name of its own, and info/NAME.trashinfo records
// where it was ("Path=", percent-encoded) and when ("DeletionDate=", local
// time). The trash is the home trash ($XDG_DATA_HOME/Trash) for entries on
// the home trash's file system, else one at the top of the entry's mount:
// $topdir/.Trash/$uid where the administrator made $topdir/.Trash (a real
// directory with the sticky bit), else $topdir/.Trash-$uid. An entry only
// ever moves by rename within its file system, never by copying.
//
// The window, after CSafePath::OpenAsScanned gave the entry's parent:
//     const CTrash::TResult r = CTrash::MoveAt(opened.parent.get(), opened.strName, path);
//     if (!r.bMoved) ... r.strReason, and offer permanent deletion
class CTrash
{
public:
    struct TResult
    {
        bool bMoved = false;
        std::string strTrashed; // where it went, the trash's files/NAME
        std::string strReason;  // why it could not go; empty when it went
    };

    // Moves strName of the open directory nParentFd; strPath is its full
    // path, for the record and the reasons.
    static TResult MoveAt(int nParentFd, const std::string& strName, const std::string& strPath);
    // The "Path=" text: every byte but letters, digits, "-_.~" and "/" as %XX.
    static std::string Encoded(const std::string& strPath);
};
