// SPDX-License-Identifier: MIT
#pragma once

#include "kelvo/core/ReportTexts.h"

#include <memory>
#include <vector>

class CDirTable;
class CFilesWnd;
class CWnd;

// The Files windows a report opened: several may be open at once, each
// reading its directory when it opens; they go with the report.
class CFilesWindows
{
public:
    CFilesWindows();
    ~CFilesWindows();
    CFilesWindows(const CFilesWindows&) = delete;
    CFilesWindows& operator=(const CFilesWindows&) = delete;

    // Opens a window on the files of record nIndex of the table, sized as
    // the scan sized them; a directory that cannot be listed gets a message
    // box instead. Returns the window, null then.
    CFilesWnd* Open(CWnd* pParent, const CDirTable& table, int nIndex,
                    CReportTexts::ESizeStyle sizeStyle);
    // The windows still open, oldest first.
    std::vector<CFilesWnd*> OpenWindows() const;

private:
    std::vector<std::unique_ptr<CFilesWnd>> m_windows;
};
