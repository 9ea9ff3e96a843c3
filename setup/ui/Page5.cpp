// SPDX-License-Identifier: MIT
#include "setup/ui/Page5.h"

#include "platform/gui/Ddx.h"
#include "setup/res/resource.h"
#include "setup/ui/InstSheet.h"

// Offers the script's install directory. The page is last in the list, so Next and Back both name
// their targets instead of following the page order.
CPage5::CPage5(CInstSheet* pSheet) : CPropertyPage(IDD_CHOOSE_DIR), m_pSheet(pSheet) {}

BOOL CPage5::OnSetActive()
{
    m_strDir = m_pSheet->Script().m_header.installDir;
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

LRESULT CPage5::OnWizardNext()
{
    // Fetches the typed directory before the check; a refusal returns -1 and stays here.
    UpdateData(TRUE);
    return m_pSheet->CheckDirectory(m_strDir) ? IDD_LICENSE : -1;
}

LRESULT CPage5::OnWizardBack()
{
    return IDD_WELCOME;
}

void CPage5::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INSTALL_DIR, m_strDir);
}
