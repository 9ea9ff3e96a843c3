// SPDX-License-Identifier: MIT
#include "kelvo/ui/ConfirmDeleteDlg.h"

#include "kelvo/res/resource.h"

#include <utility>

// Keeps the text from construction until OnInitDialog, when there is a control to show it.
CConfirmDeleteDlg::CConfirmDeleteDlg(CString strText, CWnd* pParent)
    : CDialog(IDD_CONFIRM_DELETE, pParent), m_strText(std::move(strText))
{
}

BOOL CConfirmDeleteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_CONFIRM_TEXT, m_strText);
    if (CWnd* pCancel = GetDlgItem(IDCANCEL))
        pCancel->SetFocus();
    // FALSE keeps the focus set above; TRUE would let the dialog choose its own.
    return FALSE;
}
