// SPDX-License-Identifier: MIT
#include "platform/gui/Brush.h"

// Stores the colour and marks the brush valid; it cannot fail.
BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    m_crColor = crColor;
    m_bValid = true;
    return TRUE;
}
