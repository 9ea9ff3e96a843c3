// SPDX-License-Identifier: MIT
#include "platform/gui/StatusBar.h"

#include "platform/gui/FrameIds.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/LockKeys.h"
#include "platform/gui/QtConvert.h"
#include "platform/gui/ResourceRegistry.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Shows a row of text panes at the bottom of a frame, some of them following the keyboard's lock
// keys. Create makes the bar and starts a timer, and must come before SetIndicators, which
// replaces the whole row. On each tick the lock keys are polled and only panes whose text changed
// are written. The text is stored beside its label, and that stored copy is what gets compared and
// returned.
constexpr UINT_PTR kLockKeyTimer = 1;
constexpr UINT kLockKeyInterval = 200; // ms
constexpr int kPanePadding = 8;        // pixels around an indicator's text

// Zero means that the pane does not follow a lock key; callers use it to tell the two kinds apart.
UINT LockBit(UINT nID)
{
    switch (nID) {
    case ID_INDICATOR_CAPS:
        return LOCK_CAPS;
    case ID_INDICATOR_NUM:
        return LOCK_NUM;
    case ID_INDICATOR_SCRL:
        return LOCK_SCROLL;
    default:
        return 0;
    }
}

} // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD /*dwStyle*/, UINT nID)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd);
    if (!pFrame || !pFrame->m_hWnd || m_hWnd)
        return FALSE;
    auto* pBar = new QFrame(pFrame->m_hWnd);
    pBar->setFrameShape(QFrame::NoFrame);
    auto* pLayout = new QHBoxLayout(pBar);
    pLayout->setContentsMargins(2, 2, 2, 2);
    pLayout->setSpacing(2);
    SubclassOwnedWindow(pBar);
    SetDlgCtrlID(static_cast<int>(nID));
    pFrame->AddBottomBar(this);
    SetTimer(kLockKeyTimer, kLockKeyInterval);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (!m_hWnd || !lpIDArray || nIDCount <= 0)
        return FALSE;
    // The cast holds because Create gave the bar this layout.
    auto* pLayout = static_cast<QHBoxLayout*>(m_hWnd->layout());
    // Deleting a label also takes it out of the layout, so the new panes start from an empty row.
    for (TPane& pane : m_panes)
        delete pane.pLabel;
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        auto* pLabel = new QLabel(m_hWnd);
        pLabel->setFrameShape(QFrame::Panel);
        pLabel->setFrameShadow(QFrame::Sunken);
        pLabel->setTextFormat(Qt::PlainText);
        CString strText;
        if (lpIDArray[i] != ID_SEPARATOR) {
            CResourceRegistry::LoadString(lpIDArray[i], strText);
            // The width is fixed from the full text, so a lock pane keeps its room while it is
            // blank. A text 30 pixels wide gives 30 + 2 * 8 = 46.
            const int nWidth = QFontMetrics(pLabel->font()).horizontalAdvance(ToQString(strText));
            pLabel->setFixedWidth(nWidth + 2 * kPanePadding);
            pLabel->setAlignment(Qt::AlignCenter);
        }
        // The first pane alone stretches, whatever its id, and takes the width the others leave.
        pLayout->addWidget(pLabel, i == 0 ? 1 : 0);
        m_panes.push_back({lpIDArray[i], pLabel, CString()});
        // Lock panes stay blank here; UpdateLockKeys fills in those whose key is on.
        if (lpIDArray[i] != ID_SEPARATOR && LockBit(lpIDArray[i]) == 0)
            SetPaneText(i, strText);
    }
    UpdateLockKeys();
    return TRUE;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    TPane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    pane.strText = lpszNewText;
    pane.pLabel->setText(ToQString(pane.strText));
    // Draws at once, so the text shows even if the caller keeps the event loop waiting.
    if (bUpdate)
        pane.pLabel->repaint();
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    return m_panes[static_cast<std::size_t>(nIndex)].strText;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return 0;
    return m_panes[static_cast<std::size_t>(nIndex)].nID;
}

void CStatusBar::UpdateLockKeys()
{
    const UINT nOn = AfxGetLockKeys();
    for (int i = 0; i < GetCount(); ++i) {
        const UINT nID = m_panes[static_cast<std::size_t>(i)].nID;
        const UINT nBit = LockBit(nID);
        if (nBit == 0)
            continue;
        // Left empty for a key that is off, which blanks the pane.
        CString strText;
        if (nOn & nBit)
            CResourceRegistry::LoadString(nID, strText);
        if (strText != GetPaneText(i))
            SetPaneText(i, strText, FALSE);
    }
}

void CStatusBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kLockKeyTimer)
        UpdateLockKeys();
}
