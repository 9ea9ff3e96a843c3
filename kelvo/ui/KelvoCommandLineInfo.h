// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/CommandLineInfo.h"

#include <cstdio>
#include <vector>

// Every parameter, flag or not, is a path to scan at start; the last wins
// and the earlier ones are kept to be named as ignored. A file: URL stands
// for its local path. The one exception, "--import FILE" (or
// "--import=FILE"), names an export to open instead of any path.
class CKelvoCommandLineInfo : public CCommandLineInfo
{
public:
    void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast) override;

    // Writes one line naming the paths given before the last one, which are
    // not scanned (with --import, every path given); nothing when there were
    // none. A --import without its FILE gets a line of its own.
    void WarnIgnored(std::FILE* err) const;

    CString m_strPath;                 // empty when no parameter was given
    std::vector<CString> m_strIgnored; // the paths before the last, in order
    CString m_strImport;               // the export of --import; empty when none was given

private:
    bool m_bGiven = false;      // a parameter was seen, even an empty one
    bool m_bImportNext = false; // the last parameter was "--import": FILE follows
    bool m_bImportGiven = false;
};
