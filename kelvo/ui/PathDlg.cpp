// SPDX-License-Identifier: MIT
#include "kelvo/ui/PathDlg.h"

#include "kelvo/res/resource.h"
#include "platform/gui/Ddx.h"
#include "vxext/DirBrowser.h"

CPathDlg::CPathDlg(CWnd* pParent) : CDialog(IDD_PATH, pParent)
{
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

void CPathDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PATH, m_strPath);
}

void CPathDlg::OnBrowse()
{
    CDirBrowser browser(nullptr);
    if (browser.DoModal() != IDOK)
        return;
    m_strPath = browser.m_strPath;
    UpdateData(FALSE);
}
