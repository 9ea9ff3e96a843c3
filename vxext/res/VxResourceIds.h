// SPDX-License-Identifier: MIT
#pragma once

// The library's resource numbers; programs keep theirs outside 3000-3018
// and 5000-5011, since the search tries the program first.
constexpr unsigned IDB_FOLDER_CLOSED = 3000;
constexpr unsigned IDB_FOLDER_OPEN = 3001;
constexpr unsigned IDB_DRIVE_REMOVABLE = 3002;
constexpr unsigned IDB_DRIVE_FIXED = 3003;
constexpr unsigned IDB_DRIVE_OPTICAL = 3004;
constexpr unsigned IDB_DRIVE_NETWORK = 3005;
// The check button takes the up and down pictures for a vertical graphic and the left and right
// ones for a horizontal one.
constexpr unsigned IDB_SWITCH_LEFT = 3006;
constexpr unsigned IDB_SWITCH_RIGHT = 3007;
constexpr unsigned IDB_SWITCH_UP = 3008;
constexpr unsigned IDB_SWITCH_DOWN = 3009;
constexpr unsigned IDB_CLOSE_GLYPH = 3010;
constexpr unsigned IDI_VXABOUT = 3011;
// The masks run in another order than the pictures, so no fixed offset leads from one to the
// other: 3004 has its mask at 3012, but 3000 at 3016.
constexpr unsigned IDB_MASK_DRIVE_OPTICAL = 3012;
constexpr unsigned IDB_MASK_DRIVE_FIXED = 3013;
constexpr unsigned IDB_MASK_DRIVE_REMOVABLE = 3014;
constexpr unsigned IDB_MASK_DRIVE_NETWORK = 3015;
constexpr unsigned IDB_MASK_FOLDER_CLOSED = 3016;
constexpr unsigned IDB_MASK_FOLDER_OPEN = 3017;
constexpr unsigned IDC_ABOUT_ICON = 3018;

constexpr unsigned IDD_DIRBROWSER = 5000;
constexpr unsigned IDD_VXABOUT = 5001;
constexpr unsigned IDC_DIRPATH = 5002;
constexpr unsigned IDC_ABOUT_VERSION = 5003;
constexpr unsigned IDC_ABOUT_COPYRIGHT = 5004;
constexpr unsigned IDC_ABOUT_FRAME = 5005;
constexpr unsigned IDC_ABOUT_SEPARATOR = 5006;
// A command number, not a resource: the bitmap window gives it to its close button and maps it to
// the closing handler.
constexpr unsigned ID_BITMAPWND_CLOSE = 5007;
constexpr unsigned IDC_ABOUT_TITLE = 5010;
constexpr unsigned IDC_DIRTREE = 5011;
