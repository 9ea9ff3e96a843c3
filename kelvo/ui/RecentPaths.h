// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/base/Types.h"

class CSettings;

// The last four scanned paths, most recent first, and where they are kept
// between runs ("History": "Size", "Path 1" to "Path 4"). Paths keep their
// case and compare byte for byte: on this file system /Data and /data are
// two directories. The application derives from it and keeps it; the view
// changes it and shows it in the File menu.
class CRecentPaths
{
public:
    enum
    {
        kMaxRecent = 4,
        kFirstCommand = 2000, // command of entry i is kFirstCommand + i
    };

    // A freshly scanned path goes to the head; one already listed moves
    // there instead. Returns the index the path had, -1 when it is new.
    int AddPath(const CString& strPath);
    // Entry nIndex goes to the head, the entries above it move down one.
    void MoveToTop(int nIndex);

    // The paths stored in the first "Size" slots (a count outside 0 to 4 is
    // limited to that range), empty slots and entries longer than PATH_MAX
    // left out, so the list holds only paths that are there and can be
    // opened. Nothing beyond the count is read.
    void Load(const CSettings& settings);
    // The count and the paths it counts; no empty slot is written.
    void Save(CSettings& settings) const;

    // The menu text of a path: beyond 60 characters the middle gives way to
    // an ellipsis, and "&" is doubled, so it shows as itself and makes no
    // mnemonic.
    static CString MenuText(const CString& strPath);
    // The path shortened in the middle to 60 characters at most.
    static CString ElideMiddle(const CString& strPath);

    CString m_strRecent[kMaxRecent];
    int m_nRecent = 0; // valid entries, 0 to 4
};
