// SPDX-License-Identifier: MIT
#include "testsupport/gui/ControlHost.h"

#include "platform/gui/ControlFactory.h"
#include "platform/gui/DialogScript.h"
#include "platform/gui/QtConvert.h"

#include <QApplication>

// Pairs a Qt widget with a window object so that tests can create controls inside it. The widget
// is set up before m_wnd is attached, and m_wnd is detached in the destructor while the widget
// still exists. Child items belong to the widget as their Qt parent, while the control objects
// attached to them belong to the caller.
CControlHost::CControlHost(int nWidth, int nHeight, bool bShow)
    : m_pWidget(std::make_unique<QWidget>())
{
    m_pWidget->resize(nWidth, nHeight);
    m_pWidget->setAutoFillBackground(true);
    QPalette palette = m_pWidget->palette();
    palette.setColor(QPalette::Window, ToQColor(kHostBack));
    m_pWidget->setPalette(palette);
    if (bShow)
        m_pWidget->show();
    m_wnd.SubclassWindow(m_pWidget.get());
}

CControlHost::~CControlHost()
{
    m_wnd.Detach();
}

void CControlHost::AddChild(CWnd& rControl, const char* pszClass, const char* pszText,
                            const CRect& rc, DWORD dwStyle, UINT nID)
{
    // As a dialog does it: the item is made from its template, then attached.
    const TDialogItemTemplate item =
        Control(pszClass, pszText, static_cast<int>(nID), 0, 0, 0, 0, WS_CHILD | dwStyle);
    QWidget* pWidget = CControlFactory::Create(item, m_pWidget.get());
    // The template was given zeros for its place and size, so the real rectangle is set here.
    pWidget->setGeometry(ToQRect(rc));
    pWidget->show();
    rControl.SubclassWindow(pWidget);
    // Events raised by showing the item are handled before the test goes on.
    QApplication::processEvents();
}
