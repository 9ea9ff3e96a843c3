// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Dialog.h"

// Filter Options: whether to hide small directories and the threshold's
// text in kilobytes; the edit box is enabled only while the box is ticked.
class CFilterDlg : public CDialog
{
public:
    explicit CFilterDlg(CWnd* pParent = nullptr);

    CString m_strMinK;
    int m_bOnlyLarge = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOnlyLarge();
};
