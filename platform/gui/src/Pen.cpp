// SPDX-License-Identifier: MIT
#include "platform/gui/Pen.h"

#include <algorithm>

// Records style, colour and width, raising a width below 1 to 1, and marks the pen valid.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    m_nStyle = nPenStyle;
    m_nWidth = std::max(nWidth, 1);
    m_crColor = crColor;
    m_bValid = true;
    return TRUE;
}
