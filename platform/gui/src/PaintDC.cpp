// SPDX-License-Identifier: MIT
#include "platform/gui/PaintDC.h"

#include "platform/gui/Wnd.h"

#include <QWidget>

// Attaches the device to the window for the object's lifetime, after fetching the update rectangle
// into m_rcPaint; without a window handle nothing is attached.
CPaintDC::CPaintDC(CWnd* pWnd)
{
    if (pWnd && pWnd->m_hWnd) {
        pWnd->GetUpdateRect(&m_rcPaint);
        AttachDevice(pWnd->m_hWnd);
    }
}

CPaintDC::~CPaintDC()
{
    ReleaseDevice();
}
