// SPDX-License-Identifier: MIT
#include "platform/gui/ProgressCtrl.h"

#include "platform/gui/ControlFactory.h"

#include <QProgressBar>
#include <algorithm>

namespace {

// Shows a progress control as a QProgressBar. A factory registered during static initialisation
// makes the widget for the class name that Create passes on. The control keeps range and position
// itself, and its setters end in Apply, which copies them to the bar if there is one.
QWidget* CreateProgressBar(const TDialogItemTemplate& item, QWidget* pParent)
{
    auto* pBar = new QProgressBar(pParent);
    pBar->setTextVisible(false);
    pBar->setRange(0, 100);
    pBar->setValue(0);
    if (!(item.style & WS_BORDER))
        pBar->setStyleSheet(QStringLiteral("QProgressBar { border: none; }"));
    return pBar;
}

// The value is a mere carrier: its initialiser runs for the side effect of registering the
// factory.
const bool kRegistered = [] {
    CControlFactory::Register(CProgressCtrl::kClassName, CreateProgressBar);
    return true;
}();

} // namespace

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(kClassName, "", dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    SetRange32(nLower, nUpper);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    Apply();
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    nLower = m_nLower;
    nUpper = m_nUpper;
}

int CProgressCtrl::SetPos(int nPos)
{
    const int nOld = m_nPos;
    // Stored as given, not clamped: 150 in a range of 0..100 reads as 100, and as 150 once the
    // range is 0..200. The value returned is likewise the old raw one.
    m_nPos = nPos;
    Apply();
    return nOld;
}

int CProgressCtrl::GetPos() const
{
    // The bounds are ordered first because SetRange32 accepts a reversed range, and std::clamp is
    // undefined when the low bound exceeds the high one.
    return std::clamp(m_nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
}

// Qt animates a bar whose range is empty as "busy"; the original shows it
// empty, so an empty range becomes 0..1 at 0.
void CProgressCtrl::Apply()
{
    auto* pBar = qobject_cast<QProgressBar*>(m_hWnd);
    if (!pBar)
        return;
    if (m_nLower >= m_nUpper) {
        pBar->setRange(0, 1);
        pBar->setValue(0);
        return;
    }
    pBar->setRange(m_nLower, m_nUpper);
    pBar->setValue(GetPos());
}
