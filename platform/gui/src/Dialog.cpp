// SPDX-License-Identifier: MIT
#include "platform/gui/Dialog.h"

#include "TemplateDialog.h"
#include "TopLevelFrame.h"
#include "platform/gui/ControlFactory.h"
#include "platform/gui/DialogBuilder.h"
#include "platform/gui/QtConvert.h"
#include "platform/gui/ResourceRegistry.h"
#include "platform/gui/WinApp.h"

#include <QMenuBar>
#include <QWindow>
#include <algorithm>

namespace {

// The top-left corner of a window's client area on the screen: inside its
// frame and below its menu bar, when it has them.
QPoint ClientOrigin(QWidget* pWindow)
{
    const auto* pFrame = qobject_cast<CTopLevelFrame*>(pWindow);
    const QWidget* pClient = pFrame ? pFrame->Client() : pWindow;
    int top = 0;
    for (const QMenuBar* pBar : pClient->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
        if (!pBar->isHidden())
            top = std::max(top, pBar->geometry().bottom() + 1);
    return pClient->mapToGlobal(QPoint(0, top));
}

constexpr const char* kPlacedProperty = "platformPlacedAt";

// Puts a dialog at offset from its owner's client corner. The window manager
// may place a freshly shown owner only after that; a dialog still standing
// where it was put moves along, so it keeps its place in the owner.
void StandInOwner(QWidget* pDialog, QWidget* pOwner, QPoint offset)
{
    const auto place = [pDialog, pOwner, offset] {
        if (pDialog->property(kPlacedProperty).toPoint() != pDialog->pos())
            return;
        pDialog->move(ClientOrigin(pOwner) + offset);
        pDialog->setProperty(kPlacedProperty, pDialog->pos());
    };
    pDialog->setProperty(kPlacedProperty, pDialog->pos());
    place();
    if (QWindow* pHandle = pOwner->windowHandle()) {
        QObject::connect(pHandle, &QWindow::xChanged, pDialog, place);
        QObject::connect(pHandle, &QWindow::yChanged, pDialog, place);
    }
}

} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

// A template with WS_CHILD becomes a child of the parent window (a page
// inside a sheet); any other one a dialog window owned by the parent's
// top-level window.
BOOL CDialog::BuildWindow(CWnd* pParentWnd, bool bModal)
{
    const TDialogTemplate* pTemplate = CResourceRegistry::FindDialog(m_nIDTemplate);
    if (!pTemplate || m_hWnd)
        return FALSE;
    CWnd* pOwner = pParentWnd ? pParentWnd : AfxGetMainWnd();
    QWidget* pOwnerWidget = pOwner ? pOwner->m_hWnd : nullptr;
    const bool bChild = (pTemplate->style & WS_CHILD) != 0;
    if (bChild && (bModal || !pOwnerWidget))
        return FALSE;
    QWidget* pHost = nullptr;
    if (bChild) {
        pHost = new QWidget(pOwnerWidget);
    } else {
        auto* pDialog = new CTemplateDialog(pOwnerWidget ? pOwnerWidget->window() : nullptr, this);
        pDialog->setModal(bModal);
        pDialog->setWindowTitle(ToQString(pTemplate->caption.c_str()));
        pHost = pDialog;
    }
    CControlFactory::SetStyle(pHost, pTemplate->style);
    const CDialogUnits units = CDialogBuilder::Build(*pTemplate, pHost);
    if (!bChild)
        pHost->setFixedSize(pHost->size());
    // Qt centres a dialog over its owner when it is first shown. A modal
    // dialog keeps that; a modeless one without DS_CENTER stands at its
    // template position in the owner's client area, as the original
    // platform places it.
    if (!bChild && !bModal && !(pTemplate->style & DS_CENTER)) {
        const QPoint offset(units.ToPixelsX(pTemplate->x), units.ToPixelsY(pTemplate->y));
        if (pOwnerWidget)
            StandInOwner(pHost, pOwnerWidget->window(), offset);
        else
            pHost->move(offset);
    }
    m_nBaseX = units.BaseX();
    m_nBaseY = units.BaseY();
    m_bEnded = false;
    m_nModalResult = IDCANCEL;
    SubclassOwnedWindow(pHost);
    return TRUE;
}

int CDialog::DoModal()
{
    if (!BuildWindow(m_pParentWnd, true))
        return -1;
    OnInitDialog();
    if (!m_bEnded && m_hWnd)
        static_cast<QDialog*>(m_hWnd)->exec();
    DestroyWindow();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    if (!BuildWindow(pParentWnd ? pParentWnd : m_pParentWnd, false))
        return FALSE;
    OnInitDialog();
    const TDialogTemplate* pTemplate = CResourceRegistry::FindDialog(m_nIDTemplate);
    if (m_hWnd && (pTemplate->style & WS_VISIBLE))
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    if (auto* pDialog = qobject_cast<QDialog*>(m_hWnd))
        pDialog->done(nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.Failed();
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    *lpRect = CDialogUnits(m_nBaseX, m_nBaseY).ToPixels(*lpRect);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode)
{
    if (CWnd::OnCmdMsg(nID, nCode))
        return TRUE;
    if (nCode != static_cast<int>(BN_CLICKED))
        return FALSE;
    if (nID == static_cast<UINT>(IDOK)) {
        OnOK();
        return TRUE;
    }
    if (nID == static_cast<UINT>(IDCANCEL)) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

void CDialog::OnClose()
{
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}
