// SPDX-License-Identifier: MIT
#include "kelvo/ui/FilterDlg.h"

#include "kelvo/res/resource.h"
#include "platform/gui/Ddx.h"

// Exchanges the tick and the threshold text with two public members, and each click on the tick
// box updates the edit box.
CFilterDlg::CFilterDlg(CWnd* pParent) : CDialog(IDD_FILTER, pParent)
{
    MapCommand(IDC_ONLY_LARGE, [this] { OnOnlyLarge(); });
}

void CFilterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MIN_K, m_strMinK);
    DDX_Check(pDX, IDC_ONLY_LARGE, m_bOnlyLarge);
}

BOOL CFilterDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // No label stands beside the box: the check box's text names it.
    GetDlgItem(IDC_MIN_K)->SetAccessibleName("Minimum size in K bytes");
    // The members set before the dialog opens decide the edit box's first state.
    if (!m_bOnlyLarge)
        GetDlgItem(IDC_MIN_K)->EnableWindow(FALSE);
    return TRUE;
}

void CFilterDlg::OnOnlyLarge()
{
    // Fetches the new tick first; without this m_bOnlyLarge would still hold the old one.
    UpdateData(TRUE);
    GetDlgItem(IDC_MIN_K)->EnableWindow(m_bOnlyLarge != 0);
}
