// SPDX-License-Identifier: MIT
#include "kelvo/ui/PathDlg.h"

#include "kelvo/res/resource.h"
#include "platform/gui/CommandLineInfo.h"
#include "platform/gui/Ddx.h"
#include "vxext/DirBrowser.h"

// Keeps m_strPath and the edit box in step, and lets a directory browser replace the path.
CPathDlg::CPathDlg(CWnd* pParent) : CDialog(IDD_PATH, pParent)
{
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

void CPathDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PATH, m_strPath);
    if (pDX->m_bSaveAndValidate)
        m_strPath = CCommandLineInfo::LocalPath(m_strPath);
}

// The browser opens at the path in the box.
void CPathDlg::OnBrowse()
{
    // Takes in the typed text first, passed through LocalPath by DoDataExchange, so that the
    // browser starts from it.
    UpdateData(TRUE);
    CDirBrowser browser(nullptr);
    browser.m_strPath = m_strPath;
    if (browser.DoModal() != IDOK)
        return;
    // Reached only on OK; Cancel leaves the box untouched.
    m_strPath = browser.m_strPath;
    UpdateData(FALSE);
}
