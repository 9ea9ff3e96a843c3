// SPDX-License-Identifier: MIT
#include "setup/ui/Page1.h"

#include "platform/gui/Ddx.h"
#include "setup/res/SetupTexts.h"
#include "setup/res/resource.h"
#include "setup/ui/InstSheet.h"

// Offers the recorded directory for editing and goes on only when the sheet accepts what the box
// holds.
CPage1::CPage1(CInstSheet* pSheet) : CPropertyPage(IDD_PREVIOUS), m_pSheet(pSheet) {}

BOOL CPage1::OnSetActive()
{
    m_strDir = m_pSheet->m_strPrevDir;
    m_strFound = SetupTexts::kFoundBefore + m_pSheet->m_strPrevVersion + SetupTexts::kFoundAfter;
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

LRESULT CPage1::OnWizardNext()
{
    // TRUE reads the box into m_strDir; without it the user's edit would not be checked.
    UpdateData(TRUE);
    // 0 goes on to the licence, -1 stays here.
    return m_pSheet->CheckDirectory(m_strDir) ? 0 : -1;
}

void CPage1::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PREV_DIR, m_strDir);
    DDX_Text(pDX, IDC_FOUND, m_strFound);
}
