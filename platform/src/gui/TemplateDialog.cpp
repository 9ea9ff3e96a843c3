/*
 * Passes Qt's accept and reject to the owner as IDOK and IDCANCEL clicks, without closing the
 * dialog itself.
 */
#include "TemplateDialog.h"

#include "platform/CWnd.h"

TemplateDialog::TemplateDialog(QWidget* pParent, CWnd* pOwner) : QDialog(pParent), m_pOwner(pOwner)
{
}

void TemplateDialog::accept()
{
    m_pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void TemplateDialog::reject()
{
    m_pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}
