// SPDX-License-Identifier: MIT
#include "platform/gui/MessageBox.h"

#include "platform/gui/QtConvert.h"
#include "platform/gui/ResourceRegistry.h"
#include "platform/gui/WinApp.h"
#include "platform/gui/Wnd.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

QMessageBox::Icon IconFor(UINT nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsFor(UINT nType)
{
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

int ResultOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

QWidget* ParentFor(CWnd* pParent)
{
    if (pParent && pParent->m_hWnd)
        return pParent->m_hWnd->window();
    // A window that was destroyed lingers hidden until the event loop
    // deletes it; it must not own the box.
    if (QWidget* pActive = QApplication::activeWindow(); pActive && pActive->isVisible())
        return pActive;
    CWnd* pMain = AfxGetMainWnd();
    return pMain && pMain->m_hWnd ? pMain->m_hWnd->window() : nullptr;
}

} // namespace

int AfxShowMessageBox(CWnd* pParent, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    const QString caption = lpszCaption ? ToQString(lpszCaption) : ToQString(AfxGetAppTitle());
    // On the heap: the parent may be destroyed while the box runs, and takes
    // the box with it.
    QPointer<QMessageBox> pBox = new QMessageBox(IconFor(nType), caption, ToQString(lpszText),
                                                 ButtonsFor(nType), ParentFor(pParent));
    // Without Cancel the close box answers as the original did: No for Yes/No.
    if ((nType & MB_TYPEMASK) == MB_YESNO)
        pBox->setEscapeButton(QMessageBox::No);
    const int answer = pBox->exec();
    delete pBox.data();
    return ResultOf(answer);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT /*nIDHelp*/)
{
    return AfxShowMessageBox(nullptr, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    CResourceRegistry::LoadString(nIDPrompt, text);
    return AfxMessageBox(text.c_str(), nType, nIDHelp);
}
