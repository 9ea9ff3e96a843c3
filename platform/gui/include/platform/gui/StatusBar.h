// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Wnd.h"

#include <vector>

class QLabel;

// The status bar of a frame: pane 0 stretches and shows messages; every
// other pane is an indicator sized to its text from the string table. The
// lock-key indicators (ID_INDICATOR_CAPS, _NUM, _SCRL) show their text while
// the key is on, as the window system tells (AfxGetLockKeys).
class CStatusBar : public CWnd
{
public:
    // Makes the bar at the bottom of pParentWnd, which must be a CFrameWnd.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    // Reads the lock keys now; a timer does it every 200 ms.
    void UpdateLockKeys();

protected:
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    struct TPane
    {
        UINT nID;
        QLabel* pLabel; // owned by Qt
        CString strText;
    };
    std::vector<TPane> m_panes;
};
