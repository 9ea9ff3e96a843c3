// SPDX-License-Identifier: MIT
#include "PrintSession.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>

// Attaches the context to the device and reports the printable area even when that fails; only on
// success does it select the font and set up the first page. At 600 dots per inch the scale is 600
// / 96 = 6.25 device pixels per unit.
CPrintSession::CPrintSession(QPaintDevice* pDevice, QPointF origin, double dDevicePixelsPerInch,
                             QSizeF printable, CPrintInfo& rInfo)
    : m_origin(origin), m_dScale(dDevicePixelsPerInch / kUnitsPerInch),
      m_rcPage(0, 0, static_cast<int>(printable.width() * kUnitsPerInch),
               static_cast<int>(printable.height() * kUnitsPerInch)),
      m_bReady(m_dc.AttachDevice(pDevice))
{
    rInfo.m_rectDraw = m_rcPage;
    if (!m_bReady)
        return;
    m_dc.m_bPrinting = TRUE;
    QFont font = QApplication::font();
    font.setPixelSize(QFontInfo(QApplication::font()).pixelSize());
    m_font.FromQFont(font);
    m_dc.SelectObject(&m_font);
    BeginPage();
}

void CPrintSession::BeginPage()
{
    QPainter* pPainter = m_dc.GetPainter();
    if (!pPainter)
        return;
    // Without the reset the scale would pile up on the transform already there. The translation
    // comes before the scale, so m_origin counts in device pixels.
    pPainter->resetTransform();
    pPainter->translate(m_origin);
    pPainter->scale(m_dScale, m_dScale);
    pPainter->setClipRect(QRect(0, 0, m_rcPage.Width(), m_rcPage.Height()));
}
