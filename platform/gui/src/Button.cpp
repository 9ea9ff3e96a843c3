// SPDX-License-Identifier: MIT
#include "platform/gui/Button.h"

#include "ButtonCheck.h"
#include "platform/gui/ControlFactory.h"
#include "platform/gui/DC.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>

// Reads and sets the check state of Qt buttons, and lets a CButton with the owner-draw style draw
// itself. Press, release, focus, show and resize queue an action with the button's state at that
// moment in m_pending and ask for an update. The paint event then hands the queued requests to
// DrawItem in order. m_last keeps the newest one drawn, so that a paint with nothing queued can
// repeat it.
int ButtonCheck(const QWidget* pWidget)
{
    if (const auto* pCheck = qobject_cast<const QCheckBox*>(pWidget)) {
        // isChecked is also true for a partially checked box, so this test has to come first.
        if (pCheck->checkState() == Qt::PartiallyChecked)
            return BST_INDETERMINATE;
    }
    const auto* pButton = qobject_cast<const QAbstractButton*>(pWidget);
    return pButton && pButton->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void SetButtonCheck(QWidget* pWidget, int nCheck)
{
    if (auto* pCheck = qobject_cast<QCheckBox*>(pWidget)) {
        pCheck->setCheckState(nCheck == BST_CHECKED         ? Qt::Checked
                              : nCheck == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                            : Qt::Unchecked);
    } else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget)) {
        pButton->setChecked(nCheck == BST_CHECKED);
    }
}

namespace {

QAbstractButton* AsButton(HWND hWnd)
{
    return qobject_cast<QAbstractButton*>(hWnd);
}

} // namespace

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetState() const
{
    const QAbstractButton* pButton = AsButton(m_hWnd);
    return pButton && pButton->isDown() ? ODS_SELECTED : 0;
}

void CButton::DrawItem(LPDRAWITEMSTRUCT /*lpDrawItemStruct*/) {}

bool CButton::IsOwnerDraw() const
{
    return m_hWnd && (CControlFactory::StyleOf(m_hWnd) & BS_TYPEMASK) == BS_OWNERDRAW;
}

void CButton::PreSubclassWindow()
{
    QAbstractButton* pButton = AsButton(m_hWnd);
    if (!pButton)
        return;
    // The hook object is the connection's context, so the lambda, which uses this, is cut off when
    // the hook goes.
    QObject::connect(pButton, &QAbstractButton::pressed, GetHookObject(), [this] {
        if (IsOwnerDraw())
            Request(ODA_SELECT);
    });
    QObject::connect(pButton, &QAbstractButton::released, GetHookObject(), [this] {
        if (IsOwnerDraw())
            Request(ODA_SELECT);
    });
    // A button already on screen gets no Show event after attaching, so its first full draw is
    // queued here.
    if (IsOwnerDraw() && m_hWnd->isVisible())
        Request(ODA_DRAWENTIRE);
}

// Queues a request with the button's state now; it is drawn at the next paint.
void CButton::Request(UINT nAction)
{
    // A hidden button queues nothing; its next Show event asks for a full draw.
    if (!m_hWnd->isVisible())
        return;
    UINT state = GetState();
    if (m_hWnd->hasFocus())
        state |= ODS_FOCUS;
    if (!m_hWnd->isEnabled())
        state |= ODS_DISABLED;
    m_pending.push_back({nAction, state});
    m_hWnd->update();
}

void CButton::PaintRequests()
{
    // Qt may ask for a paint nobody requested, after the window was uncovered for example; the
    // last action and state are then drawn again.
    if (m_pending.empty())
        m_pending.push_back(m_last);
    CDC dc;
    dc.AttachDevice(m_hWnd);
    while (!m_pending.empty()) {
        m_last = m_pending.front();
        m_pending.pop_front();
        DRAWITEMSTRUCT dis{ODT_BUTTON,
                           static_cast<UINT>(GetDlgCtrlID()),
                           0,
                           m_last.action,
                           m_last.state,
                           m_hWnd,
                           &dc,
                           CRect(0, 0, m_hWnd->width(), m_hWnd->height()),
                           0};
        DrawItem(&dis);
    }
    dc.ReleaseDevice();
}

BOOL CButton::DispatchEvent(QEvent* pEvent)
{
    if (!IsOwnerDraw())
        return CWnd::DispatchEvent(pEvent);
    switch (pEvent->type()) {
    case QEvent::Paint:
        PaintRequests();
        // Returning here skips the base dispatch, and TRUE keeps the widget's own button look from
        // being painted.
        return TRUE;
    case QEvent::Show:
        Request(ODA_DRAWENTIRE);
        break;
    case QEvent::Hide:
        // States recorded before hiding would be stale at the next show.
        m_pending.clear();
        break;
    case QEvent::Resize:
        Request(ODA_DRAWENTIRE);
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        Request(ODA_FOCUS);
        break;
    default:
        break;
    }
    return CWnd::DispatchEvent(pEvent);
}
