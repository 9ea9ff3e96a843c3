// SPDX-License-Identifier: MIT
#include "platform/gui/ClientDC.h"

#include "platform/gui/Wnd.h"

#include <QWidget>
#include <algorithm>

// Offers a drawing context on a white scratch image as large as the window's widget, at least 1 x
// 1; what is drawn stays in that image.
CClientDC::CClientDC(CWnd* pWnd)
{
    const QWidget* pWidget = pWnd ? pWnd->m_hWnd : nullptr;
    const int cx = pWidget ? std::max(pWidget->width(), 1) : 1;
    const int cy = pWidget ? std::max(pWidget->height(), 1) : 1;
    m_scratch = QImage(cx, cy, QImage::Format_RGB32);
    m_scratch.fill(Qt::white);
    AttachDevice(&m_scratch);
}

CClientDC::~CClientDC()
{
    // The painter must end while m_scratch, its device, still exists.
    ReleaseDevice();
}
