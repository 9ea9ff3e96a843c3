// SPDX-License-Identifier: MIT
#include "platform/gui/DataExchange.h"

#include "platform/gui/Trace.h"
#include "platform/gui/Wnd.h"

// Resolves a control ID to its window handle through the dialog, tracing and returning null when
// either is missing.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    CWnd* pItem = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    if (!pItem) {
        TRACE("Error: no data exchange control with ID %d.\n", nIDC);
        return nullptr;
    }
    return pItem->m_hWnd;
}
