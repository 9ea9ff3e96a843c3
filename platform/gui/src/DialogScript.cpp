// SPDX-License-Identifier: MIT
#include "platform/gui/DialogScript.h"

#include <utility>

namespace {

// Shared by the push button and check box helpers; the group box leaves WS_TABSTOP out.
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP;

// Positions and sizes are in dialog units, which CDialogBuilder turns into pixels once the font is
// known. The fields are initialised by name because the template's order, with id before text,
// differs from the parameter order here.
TDialogItemTemplate Item(std::string className, std::string text, int id, int x, int y, int cx,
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

// Forwards to the overload below with empty style bits.
TDialogTemplate Dialog(std::string caption, int x, int y, int cx, int cy,
                       std::vector<TDialogItemTemplate> items)
{
    return Dialog(std::move(caption), x, y, cx, cy, {}, std::move(items));
}

TDialogTemplate Dialog(std::string caption, int x, int y, int cx, int cy, TStyleBits style,
                       std::vector<TDialogItemTemplate> items)
{
    TDialogTemplate dlg{.caption = std::move(caption),
                        .x = x,
                        .y = y,
                        .cx = cx,
                        .cy = cy,
                        .items = std::move(items)};
    // The template's own default style is the starting point, so it must be read after dlg is
    // built and before it is overwritten.
    dlg.style = style.Applied(dlg.style);
    return dlg;
}

// Each helper from here on hands its default style to Applied, so the caller's style bits are
// worked into that default and need not repeat it.
TDialogItemTemplate LText(std::string text, int id, int x, int y, int cx, int cy, TStyleBits style)
{
    return Item("STATIC", std::move(text), id, x, y, cx, cy, style.Applied(WS_VISIBLE | SS_LEFT));
}

TDialogItemTemplate CText(std::string text, int id, int x, int y, int cx, int cy, TStyleBits style)
{
    return Item("STATIC", std::move(text), id, x, y, cx, cy, style.Applied(WS_VISIBLE | SS_CENTER));
}

TDialogItemTemplate RText(std::string text, int id, int x, int y, int cx, int cy, TStyleBits style)
{
    return Item("STATIC", std::move(text), id, x, y, cx, cy, style.Applied(WS_VISIBLE | SS_RIGHT));
}

// An edit item has no text of its own; DDX_Text fills the control when the dialog exchanges its
// data.
TDialogItemTemplate EditText(int id, int x, int y, int cx, int cy, TStyleBits style)
{
    return Item("EDIT", "", id, x, y, cx, cy, style.Applied(WS_VISIBLE | WS_BORDER | WS_TABSTOP));
}

// WS_TABSTOP in the default lets the builder give the button strong focus, so Tab reaches it.
TDialogItemTemplate PushButton(std::string text, int id, int x, int y, int cx, int cy,
                               TStyleBits style)
{
    return Item("BUTTON", std::move(text), id, x, y, cx, cy,
                style.Applied(kButton | BS_PUSHBUTTON));
}

// Differs from PushButton in the button type alone.
TDialogItemTemplate DefPushButton(std::string text, int id, int x, int y, int cx, int cy,
                                  TStyleBits style)
{
    return Item("BUTTON", std::move(text), id, x, y, cx, cy,
                style.Applied(kButton | BS_DEFPUSHBUTTON));
}

TDialogItemTemplate AutoCheckBox(std::string text, int id, int x, int y, int cx, int cy,
                                 TStyleBits style)
{
    return Item("BUTTON", std::move(text), id, x, y, cx, cy,
                style.Applied(kButton | BS_AUTOCHECKBOX));
}

// Shares the BUTTON class with the real buttons; the BS_GROUPBOX type sets it apart.
TDialogItemTemplate GroupBox(std::string text, int id, int x, int y, int cx, int cy,
                             TStyleBits style)
{
    return Item("BUTTON", std::move(text), id, x, y, cx, cy,
                style.Applied(WS_VISIBLE | BS_GROUPBOX));
}

// The bitmap number travels as decimal text in the item's text field, so 130 becomes "130";
// SS_BITMAP marks it as a picture rather than a label.
TDialogItemTemplate Picture(unsigned nBitmap, int id, int x, int y, int cx, int cy,
                            TStyleBits style)
{
    return Item("STATIC", std::to_string(nBitmap), id, x, y, cx, cy,
                style.Applied(WS_VISIBLE | SS_BITMAP));
}

// Carries its number as text like Picture, with SS_ICON telling the two apart.
TDialogItemTemplate Icon(unsigned nIcon, int id, int x, int y, int cx, int cy, TStyleBits style)
{
    return Item("STATIC", std::to_string(nIcon), id, x, y, cx, cy,
                style.Applied(WS_VISIBLE | SS_ICON));
}

// For a class without a helper of its own. The default holds WS_VISIBLE alone, so a control that
// Tab should reach needs WS_TABSTOP in style.
TDialogItemTemplate Control(std::string className, std::string text, int id, int x, int y, int cx,
                            int cy, TStyleBits style)
{
    return Item(std::move(className), std::move(text), id, x, y, cx, cy, style.Applied(WS_VISIBLE));
}
