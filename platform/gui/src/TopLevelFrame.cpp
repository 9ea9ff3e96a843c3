// SPDX-License-Identifier: MIT
#include "TopLevelFrame.h"

#include <QPainter>

// Builds a top-level window from an outer frame and a client child. The border is 1 only for a
// bordered window without caption; paintEvent draws it and resizeEvent keeps the client inside it,
// so the client never covers the lines.
CTopLevelFrame::CTopLevelFrame(QWidget* pOwner, bool bCaption, bool bBorder)
    : QWidget(pOwner, bCaption ? Qt::Window : Qt::Window | Qt::FramelessWindowHint),
      m_pClient(new QWidget(this)), m_nBorder(!bCaption && bBorder ? 1 : 0)
{
}

void CTopLevelFrame::paintEvent(QPaintEvent* /*pEvent*/)
{
    if (m_nBorder == 0)
        return;
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(QRect(0, 0, outer.width(), 1), Qt::black);
    painter.fillRect(QRect(0, outer.height() - 1, outer.width(), 1), Qt::black);
    painter.fillRect(QRect(0, 0, 1, outer.height()), Qt::black);
    painter.fillRect(QRect(outer.width() - 1, 0, 1, outer.height()), Qt::black);
}

void CTopLevelFrame::resizeEvent(QResizeEvent* /*pEvent*/)
{
    // With a border, a frame of 100 by 50 gives a client of 98 by 48 at (1, 1).
    m_pClient->setGeometry(rect().adjusted(m_nBorder, m_nBorder, -m_nBorder, -m_nBorder));
}
