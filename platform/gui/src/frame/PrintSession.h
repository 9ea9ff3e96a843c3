// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/DC.h"
#include "platform/gui/Font.h"
#include "platform/gui/PrintInfo.h"

#include <QPointF>
#include <QSizeF>

class QPaintDevice;

// A drawing context made ready for printing at screen scale: world units of
// 1/96 inch on pDevice (a printer, a preview page) from the top-left corner
// of the printable area, clipped to it, with the screen's default font at
// its screen pixel size, so text keeps its size relative to the drawing. The
// printable area in those units goes to rInfo.m_rectDraw.
class CPrintSession
{
public:
    static constexpr double kUnitsPerInch = 96.0;

    // origin: the printable area's corner in device pixels;
    // dDevicePixelsPerInch: the device's scale; printable: the printable
    // area in inches.
    CPrintSession(QPaintDevice* pDevice, QPointF origin, double dDevicePixelsPerInch,
                  QSizeF printable, CPrintInfo& rInfo);

    CDC& DC() { return m_dc; }
    BOOL IsReady() const { return m_bReady; }
    // Puts the scale and clip back, as a new printer page starts afresh.
    void BeginPage();

private:
    QPointF m_origin;
    double m_dScale;
    CRect m_rcPage;
    CDC m_dc;
    CFont m_font;
    BOOL m_bReady;
};
