// SPDX-License-Identifier: MIT
#include "setup/ui/Page3.h"

#include "platform/gui/Ddx.h"
#include "platform/gui/DisplayText.h"
#include "setup/core/TextFile.h"
#include "setup/res/SetupTexts.h"
#include "setup/res/resource.h"
#include "setup/ui/InstSheet.h"

// Loads and shows the licence, and sends Back to the directory page that fits the installation
// record.
CPage3::CPage3(CInstSheet* pSheet) : CPropertyPage(IDD_LICENSE), m_pSheet(pSheet) {}

// The box shows the licence from its beginning, nothing selected.
BOOL CPage3::OnSetActive()
{
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    m_strLicense = CDisplayText::FromFileBytes(CTextFile::Load(SetupTexts::kLicenseFile));
    UpdateData(FALSE);
    // Comes after UpdateData, which replaces the text that the selection applies to.
    m_editLicense.SetSel(0, 0);
    return CPropertyPage::OnSetActive();
}

LRESULT CPage3::OnWizardBack()
{
    // The choose-directory page stands last in the list, so Back has to name it.
    return m_pSheet->m_strPrevDir.IsEmpty() ? IDD_CHOOSE_DIR : IDD_PREVIOUS;
}

void CPage3::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LICENSE, m_editLicense);
    DDX_Text(pDX, IDC_LICENSE, m_strLicense);
}
