// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/CommandLineInfo.h"

// Every parameter, flag or not, is the path to scan at start; the last wins.
// A file: URL stands for its local path.
class CKelvoCommandLineInfo : public CCommandLineInfo
{
public:
    void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast) override;

    CString m_strPath; // empty when no parameter was given
};
