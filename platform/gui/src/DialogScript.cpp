// SPDX-License-Identifier: MIT
#include "platform/gui/DialogScript.h"

#include <utility>

namespace {

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;

DialogItemTemplate Item(std::string className, std::string text, int id, int x, int y, int cx,
                        int cy, DWORD dwStyle)
{
    return {.className = std::move(className),
            .id = id,
            .text = std::move(text),
            .x = x,
            .y = y,
            .cx = cx,
            .cy = cy,
            .style = dwStyle};
}

} // namespace

DialogTemplate Dialog(std::string caption, int x, int y, int cx, int cy,
                      std::vector<DialogItemTemplate> items)
{
    return Dialog(std::move(caption), x, y, cx, cy, {}, std::move(items));
}

DialogTemplate Dialog(std::string caption, int x, int y, int cx, int cy, StyleBits style,
                      std::vector<DialogItemTemplate> items)
{
    DialogTemplate dlg{.caption = std::move(caption),
                       .x = x,
                       .y = y,
                       .cx = cx,
                       .cy = cy,
                       .items = std::move(items)};
    dlg.style = style.Applied(dlg.style);
    return dlg;
}

DialogItemTemplate LText(std::string text, int id, int x, int y, int cx, int cy, StyleBits style)
{
    return Item("STATIC", std::move(text), id, x, y, cx, cy, style.Applied(WS_VISIBLE | SS_LEFT));
}

DialogItemTemplate CText(std::string text, int id, int x, int y, int cx, int cy, StyleBits style)
{
    return Item("STATIC", std::move(text), id, x, y, cx, cy, style.Applied(WS_VISIBLE | SS_CENTER));
}

DialogItemTemplate RText(std::string text, int id, int x, int y, int cx, int cy, StyleBits style)
{
    return Item("STATIC", std::move(text), id, x, y, cx, cy, style.Applied(WS_VISIBLE | SS_RIGHT));
}

DialogItemTemplate EditText(int id, int x, int y, int cx, int cy, StyleBits style)
{
    return Item("EDIT", "", id, x, y, cx, cy, style.Applied(WS_VISIBLE | WS_BORDER | WS_TABSTOP));
}

DialogItemTemplate PushButton(std::string text, int id, int x, int y, int cx, int cy,
                              StyleBits style)
{
    return Item("BUTTON", std::move(text), id, x, y, cx, cy,
                style.Applied(kButton | BS_PUSHBUTTON));
}

DialogItemTemplate DefPushButton(std::string text, int id, int x, int y, int cx, int cy,
                                 StyleBits style)
{
    return Item("BUTTON", std::move(text), id, x, y, cx, cy,
                style.Applied(kButton | BS_DEFPUSHBUTTON));
}

DialogItemTemplate AutoCheckBox(std::string text, int id, int x, int y, int cx, int cy,
                                StyleBits style)
{
    return Item("BUTTON", std::move(text), id, x, y, cx, cy,
                style.Applied(kButton | BS_AUTOCHECKBOX));
}

DialogItemTemplate GroupBox(std::string text, int id, int x, int y, int cx, int cy, StyleBits style)
{
    return Item("BUTTON", std::move(text), id, x, y, cx, cy,
                style.Applied(WS_VISIBLE | BS_GROUPBOX));
}

DialogItemTemplate Picture(unsigned nBitmap, int id, int x, int y, int cx, int cy, StyleBits style)
{
    return Item("STATIC", std::to_string(nBitmap), id, x, y, cx, cy,
                style.Applied(WS_VISIBLE | SS_BITMAP));
}

DialogItemTemplate Icon(unsigned nIcon, int id, int x, int y, int cx, int cy, StyleBits style)
{
    return Item("STATIC", std::to_string(nIcon), id, x, y, cx, cy,
                style.Applied(WS_VISIBLE | SS_ICON));
}

DialogItemTemplate Control(std::string className, std::string text, int id, int x, int y, int cx,
                           int cy, StyleBits style)
{
    return Item(std::move(className), std::move(text), id, x, y, cx, cy, style.Applied(WS_VISIBLE));
}
