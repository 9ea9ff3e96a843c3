// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Dialog.h"

// Change Drive's dialog: a path to scan, typed or chosen with Browse.
class CPathDlg : public CDialog
{
public:
    explicit CPathDlg(CWnd* pParent = nullptr);

    CString m_strPath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBrowse();
};
