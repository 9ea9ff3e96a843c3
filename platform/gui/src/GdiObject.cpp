// SPDX-License-Identifier: MIT
#include "platform/gui/GdiObject.h"

// Clears the valid flag and returns its old value, so a repeated call yields FALSE.
BOOL CGdiObject::DeleteObject()
{
    const BOOL bWas = m_bValid;
    m_bValid = false;
    return bWas;
}
