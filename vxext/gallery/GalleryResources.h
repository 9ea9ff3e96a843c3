// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/ResourceTable.h"

// The gallery's own resources: its one dialog.
constexpr unsigned IDD_GALLERY = 100;
constexpr int IDC_LABEL = 101;
constexpr int IDC_LABEL_SHADOW = 102;
constexpr int IDC_COLORBTN = 110;
constexpr int IDC_COLORBTN_SHADOW = 111;
// Button i has ID 120 + i, so the twelve take 120 to 131; more than 20 would run into the marquee
// IDs at 140.
constexpr int IDC_CHECK_FIRST = 120; // 12 check buttons
constexpr int kCheckCount = 12;
constexpr int IDC_MARQUEE_FIRST = 140; // 6 marquees
constexpr int kMarqueeCount = 6;
constexpr int IDC_LINE_FIRST = 150; // 3 lines
constexpr int kLineCount = 3;
constexpr int IDC_POPUP = 160;
constexpr int IDC_POPUP_CLOSE = 161;
constexpr int IDC_POPUP_TITLED = 162;
constexpr int IDC_BROWSE = 163;
constexpr int IDC_ABOUT = 164;
constexpr int IDC_OPEN_FILE = 165;
constexpr int IDC_SAVE_FILE = 166;
constexpr int IDC_RESULT = 170;

// Its address is handed to CResourceRegistry::SetProgram before the dialog is created.
const TResourceTable& GalleryResourceTable();
