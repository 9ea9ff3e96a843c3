// SPDX-License-Identifier: MIT
#pragma once

// Conversions between the layer's records and Qt's, for the layer's own code
// and for controls that others add on top of it.
#include "platform/base/String.h"
#include "platform/gui/Colors.h"
#include "platform/gui/Rect.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

// Narrow texts are UTF-8, the Linux desktop's encoding.
inline QString ToQString(const char* psz)
{
    return QString::fromUtf8(psz ? psz : "");
}
inline QString ToQString(const CString& s)
{
    return QString::fromStdString(s.str());
}
inline CString FromQString(const QString& s)
{
    return CString(s.toStdString());
}

inline QRect ToQRect(const RECT& rc)
{
    return {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
}
inline CRect FromQRect(const QRect& rc)
{
    return {rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()};
}
inline QPoint ToQPoint(const POINT& pt)
{
    return {pt.x, pt.y};
}
inline CPoint FromQPoint(const QPoint& pt)
{
    return {pt.x(), pt.y()};
}

inline QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF FromQColor(const QColor& c)
{
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()),
               static_cast<BYTE>(c.blue()));
}
