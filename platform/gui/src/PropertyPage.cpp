// SPDX-License-Identifier: MIT
#include "platform/gui/PropertyPage.h"

#include "platform/gui/DialogBuilder.h"
#include "platform/gui/ResourceRegistry.h"

#include <QWidget>

// A wizard page made from a dialog template. BuildInto creates the controls in a host widget
// inside the sheet's page area, refusing if the page already has a window. The notification
// methods hold the default answers: 0 moves to the neighbouring page, TRUE agrees, and leaving a
// page depends on UpdateData.
CPropertyPage::CPropertyPage(UINT nIDTemplate) : CDialog(nIDTemplate) {}

CString CPropertyPage::GetCaption() const
{
    const TDialogTemplate* pTemplate = CResourceRegistry::FindDialog(m_nIDTemplate);
    return pTemplate ? CString(pTemplate->caption) : CString();
}

BOOL CPropertyPage::BuildInto(HWND hPageArea)
{
    const TDialogTemplate* pTemplate = CResourceRegistry::FindDialog(m_nIDTemplate);
    if (!pTemplate || m_hWnd)
        return FALSE;
    auto* pHost = new QWidget(hPageArea);
    CDialogBuilder::Build(*pTemplate, pHost);
    pHost->hide();
    // Attached before OnInitDialog, so that the handler can reach the finished controls. The host
    // stays hidden until the sheet activates the page.
    SubclassWindow(pHost);
    OnInitDialog();
    return TRUE;
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}
