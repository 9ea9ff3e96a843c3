#pragma once

#include "platform/gui/Dialog.h"

// Find: the text to look for and Match Case, which is kept in the profile
// ("Settings"/"Case") when the dialog closes with OK.
class CFindDlg : public CDialog
{
public:
    explicit CFindDlg(CWnd* pParent = nullptr);

    CString m_strText;
    int m_bMatchCase = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
