// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GuiTypes.h"

#include <cstdint>

// Virtual-key codes of the keys the layer reports (OnKeyDown, TVN_KEYDOWN).
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;  // Alt
constexpr UINT VK_PRIOR = 0x21; // Page Up
constexpr UINT VK_NEXT = 0x22;  // Page Down
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_APPS = 0x5D; // the Menu key
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_DELETE = 0x2E;

// The state of VK_SHIFT, VK_CONTROL or VK_MENU: negative (the high bit set)
// while it is down. Inside a key handler it is the state the key came with.
std::int16_t GetKeyState(int nVirtKey);
