// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GuiTypes.h"

#include <Qt>

// The virtual-key code of a Qt key, 0 for a key the layer does not report.
UINT VirtualKeyOf(int nQtKey);

// While one lives, GetKeyState answers with the modifiers of the key event
// being handled, as they were when the key was pressed.
class CKeyStateScope
{
public:
    explicit CKeyStateScope(Qt::KeyboardModifiers modifiers);
    ~CKeyStateScope();
    CKeyStateScope(const CKeyStateScope&) = delete;
    CKeyStateScope& operator=(const CKeyStateScope&) = delete;

private:
    const Qt::KeyboardModifiers* m_pOuter;
    Qt::KeyboardModifiers m_modifiers;
};
