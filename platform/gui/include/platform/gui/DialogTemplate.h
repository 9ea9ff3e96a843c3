// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GuiTypes.h"

#include <string>
#include <vector>

// One control of a dialog template. className is the control class by name
// ("BUTTON", "STATIC", "EDIT", or one a library added to the factory);
// position and size are dialog units; style holds the WS_ and class bits.
// For SS_ICON and SS_BITMAP statics, text is the number of the picture
// ("3011"). Tables write items with the calls of DialogScript.h:
//   DefPushButton("OK", IDOK, 76, 88, 33, 13)
struct TDialogItemTemplate
{
    std::string className{};
    int id = IDC_STATIC;
    std::string text{};
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = WS_VISIBLE;
    DWORD exStyle = 0;
};

// A dialog template: caption, position and size in dialog units, font (face
// and point size), style word, and the controls in tab order. As on the
// original platform the first control lies on top of the drawing order.
struct TDialogTemplate
{
    std::string caption{};
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::string fontFace = "MS Sans Serif";
    int pointSize = 8;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    std::vector<TDialogItemTemplate> items{};
};
