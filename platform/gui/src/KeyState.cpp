// SPDX-License-Identifier: MIT
#include "KeyState.h"

#include "platform/gui/Keys.h"

#include <QGuiApplication>
#include <limits>
#include <utility>

namespace {

// The modifiers of the key event being handled; null outside a handler.
const Qt::KeyboardModifiers* g_pKeyModifiers = nullptr;

// Return and the keypad's Enter share VK_RETURN, so a virtual key does not lead back to a single
// Qt key.
constexpr std::pair<int, UINT> kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Menu, VK_APPS},
    {Qt::Key_F10, VK_F10},        {Qt::Key_Delete, VK_DELETE},
};

} // namespace

UINT VirtualKeyOf(int nQtKey)
{
    for (const auto& [nKey, nVirtual] : kKeys)
        if (nKey == nQtKey)
            return nVirtual;
    return 0;
}

// Keeps the outer pointer so that scopes can nest. The global points into this object, so scopes
// must end in the reverse order of their creation.
CKeyStateScope::CKeyStateScope(Qt::KeyboardModifiers modifiers)
    : m_pOuter(g_pKeyModifiers), m_modifiers(modifiers)
{
    g_pKeyModifiers = &m_modifiers;
}

// Puts back the outer scope's modifiers, or null after the outermost one.
CKeyStateScope::~CKeyStateScope()
{
    g_pKeyModifiers = m_pOuter;
}

std::int16_t GetKeyState(int nVirtKey)
{
    // Outside a scope the keyboard's present state is asked for instead.
    const Qt::KeyboardModifiers modifiers =
        g_pKeyModifiers ? *g_pKeyModifiers : QGuiApplication::queryKeyboardModifiers();
    Qt::KeyboardModifier wanted = Qt::NoModifier;
    if (nVirtKey == static_cast<int>(VK_SHIFT))
        wanted = Qt::ShiftModifier;
    else if (nVirtKey == static_cast<int>(VK_CONTROL))
        wanted = Qt::ControlModifier;
    else if (nVirtKey == static_cast<int>(VK_MENU))
        wanted = Qt::AltModifier;
    const bool bDown = wanted != Qt::NoModifier && modifiers.testFlag(wanted);
    // The minimum, -32768, has just the high bit set, so both a test for a negative value and a
    // test of bit 0x8000 see the key as down. Keys other than Shift, Control and Alt read as up.
    return bDown ? std::numeric_limits<std::int16_t>::min() : std::int16_t{0};
}
