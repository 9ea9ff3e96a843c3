// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/StyleBits.h"

#include <string>
#include <vector>

// Dialog templates written one control a line, as a resource script writes
// them: the text, the id, then position and size in dialog units.
//   Dialog("Find...", 0, 0, 186, 95,
//          {LText("&Search for:", IDC_STATIC, 7, 7, 98, 8),
//           EditText(IDC_FIND_TEXT, 7, 20, 172, 14, ES_AUTOHSCROLL),
//           DefPushButton("OK", IDOK, 129, 74, 50, 14)})
// Every call starts from the standard style of its kind (visible; buttons and
// edits also tab stops, edits bordered); the last argument sets further bits
// or, through Not(), clears standard ones.

// A dialog with the standard modal style and font.
TDialogTemplate Dialog(std::string caption, int x, int y, int cx, int cy,
                       std::vector<TDialogItemTemplate> items);
TDialogTemplate Dialog(std::string caption, int x, int y, int cx, int cy, TStyleBits style,
                       std::vector<TDialogItemTemplate> items);

TDialogItemTemplate LText(std::string text, int id, int x, int y, int cx, int cy,
                          TStyleBits style = {});
TDialogItemTemplate CText(std::string text, int id, int x, int y, int cx, int cy,
                          TStyleBits style = {});
TDialogItemTemplate RText(std::string text, int id, int x, int y, int cx, int cy,
                          TStyleBits style = {});
TDialogItemTemplate EditText(int id, int x, int y, int cx, int cy, TStyleBits style = {});
TDialogItemTemplate PushButton(std::string text, int id, int x, int y, int cx, int cy,
                               TStyleBits style = {});
TDialogItemTemplate DefPushButton(std::string text, int id, int x, int y, int cx, int cy,
                                  TStyleBits style = {});
TDialogItemTemplate AutoCheckBox(std::string text, int id, int x, int y, int cx, int cy,
                                 TStyleBits style = {});
TDialogItemTemplate GroupBox(std::string text, int id, int x, int y, int cx, int cy,
                             TStyleBits style = {});

// Statics showing the bitmap or icon of that number.
TDialogItemTemplate Picture(unsigned nBitmap, int id, int x, int y, int cx, int cy,
                            TStyleBits style = {});
TDialogItemTemplate Icon(unsigned nIcon, int id, int x, int y, int cx, int cy,
                         TStyleBits style = {});

// Any control class by name, visible; the style gives its other bits.
TDialogItemTemplate Control(std::string className, std::string text, int id, int x, int y, int cx,
                            int cy, TStyleBits style = {});
