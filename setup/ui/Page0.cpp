// SPDX-License-Identifier: MIT
#include "setup/ui/Page0.h"

#include "platform/base/Directory.h"
#include "platform/gui/Ddx.h"
#include "setup/res/resource.h"
#include "setup/ui/InstSheet.h"

// Shows the product's name and decides where the wizard goes next. Next reads the installation
// record into the sheet, where the later pages find it.
CPage0::CPage0(CInstSheet* pSheet) : CPropertyPage(IDD_WELCOME), m_pSheet(pSheet) {}

BOOL CPage0::OnSetActive()
{
    m_strProduct = m_pSheet->Script().m_header.productName;
    m_pSheet->SetWizardButtons(PSWIZB_NEXT);
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

// A recorded directory that no longer exists counts as no installation.
LRESULT CPage0::OnWizardNext()
{
    m_pSheet->Script().ReadInstallRecord(m_pSheet->m_strPrevDir, m_pSheet->m_strPrevVersion);
    if (m_pSheet->m_strPrevDir.IsEmpty())
        return IDD_CHOOSE_DIR;
    // 0 moves to the following page in the list; a dialog ID jumps to that page.
    if (CDirectory::Exists(m_pSheet->m_strPrevDir.c_str()))
        return 0;
    // Cleared because Back on the licence page picks its target by this string.
    m_pSheet->m_strPrevDir = "";
    return IDD_CHOOSE_DIR;
}

void CPage0::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PRODUCT, m_strProduct);
}
