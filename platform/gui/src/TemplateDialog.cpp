// SPDX-License-Identifier: MIT
#include "TemplateDialog.h"

#include "platform/gui/Wnd.h"

#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

// Turns Qt's ways of ending a dialog into WM_COMMAND messages for the owner. accept and reject do
// not call the QDialog versions, so the dialog stays open unless the owner's handler ends it. The
// owner is used without a null test and must outlive the dialog's use of it.
CTemplateDialog::CTemplateDialog(QWidget* pParent, CWnd* pOwner)
    : QDialog(pParent), m_pOwner(pOwner)
{
}

void CTemplateDialog::accept()
{
    m_pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void CTemplateDialog::reject()
{
    m_pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void CTemplateDialog::keyPressEvent(QKeyEvent* pEvent)
{
    const bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
    if (bEnter && pEvent->modifiers() == Qt::NoModifier) {
        const auto buttons = findChildren<QPushButton*>();
        const bool bDefault = std::any_of(buttons.begin(), buttons.end(), [](QPushButton* pButton) {
            // A hidden button cannot answer Enter, so it does not count as a default.
            return pButton->isVisible() && (pButton->isDefault() || pButton->hasFocus());
        });
        if (!bDefault) {
            accept();
            return;
        }
    }
    QDialog::keyPressEvent(pEvent);
}

bool CTemplateDialog::event(QEvent* pEvent)
{
    // Qt styles look at this attribute of the window when they decide whether to draw the focus
    // mark.
    if (pEvent->type() == QEvent::WindowActivate)
        setAttribute(Qt::WA_KeyboardFocusChange);
    return QDialog::event(pEvent);
}
