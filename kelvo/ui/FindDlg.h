// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Dialog.h"

class CSettings;

// Find: the text to look for and Match Case, which is kept in the profile
// ("Settings"/"Case") when the dialog closes with OK.
class CFindDlg : public CDialog
{
public:
    explicit CFindDlg(CWnd* pParent = nullptr);

    // Writes Match Case again as settings hold it, when they hold it, so an
    // update saving the program's other values carries it with them.
    static void RewriteMatchCase(CSettings& settings);

    CString m_strText;
    int m_bMatchCase = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
