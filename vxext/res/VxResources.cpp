// SPDX-License-Identifier: MIT
#include "vxext/res/VxResources.h"

#include "platform/gui/DialogScript.h"
#include "platform/gui/TreeCtrl.h"
#include "vxext/res/VxResourceIds.h"

#include <string>

namespace {

// Only joins strings and opens nothing, so a misspelt name goes unnoticed here: "a.bmp" gives
// ":/vxext/a.bmp".
std::string PictureFile(const char* pszFile)
{
    return std::string(":/vxext/") + pszFile;
}

TDialogTemplate DirBrowserTemplate()
{
    // The tree and the path line end at 7 + 171 = 178, as does the OK button at 128 + 50, which
    // leaves a margin of 7 in the width of 185. TVS_SHOWSELALWAYS keeps the chosen directory
    // marked while a button has the focus.
    return Dialog("Directory Browser", 0, 0, 185, 130,
                  {Control("SysTreeView32", "Directories", IDC_DIRTREE, 7, 7, 171, 81,
                           WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                               TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS),
                   LText("Static", IDC_DIRPATH, 7, 95, 171, 8),
                   PushButton("Cancel", IDCANCEL, 74, 109, 50, 14),
                   DefPushButton("OK", IDOK, 128, 109, 50, 14)});
}

TDialogTemplate AboutTemplate()
{
    // The frame item, 7 to 32 on both axes, encloses the icon item. Frame and separator are
    // static-text items because CDlgLine, a CStatic, paints its line into one.
    return Dialog("About ...", 0, 0, 186, 108,
                  {Icon(IDI_VXABOUT, IDC_ABOUT_ICON, 8, 7, 18, 20),
                   LText("Program Title", IDC_ABOUT_TITLE, 40, 7, 83, 8),
                   LText("Program Version", IDC_ABOUT_VERSION, 40, 20, 98, 8),
                   LText("Static", IDC_ABOUT_SEPARATOR, 7, 37, 19, 8),
                   CText("Copyright \u00a9 1997 Quillan", IDC_ABOUT_COPYRIGHT, 7, 43, 172, 17),
                   DefPushButton("OK", IDOK, 76, 88, 33, 13),
                   LText("Static", IDC_ABOUT_FRAME, 7, 7, 25, 25)});
}

// A new picture needs its number in VxResourceIds.h and an entry here under that number.
TResourceTable BuildTable()
{
    TResourceTable table;
    table.dialogs[IDD_DIRBROWSER] = DirBrowserTemplate();
    table.dialogs[IDD_VXABOUT] = AboutTemplate();
    // Assigns the whole set at once, so a bitmap entered before this statement would be lost.
    table.bitmaps = {
        {IDB_FOLDER_CLOSED, PictureFile("folder_closed_3000.bmp")},
        {IDB_FOLDER_OPEN, PictureFile("folder_open_3001.bmp")},
        {IDB_DRIVE_REMOVABLE, PictureFile("drive_removable_3002.bmp")},
        {IDB_DRIVE_FIXED, PictureFile("drive_fixed_3003.bmp")},
        {IDB_DRIVE_OPTICAL, PictureFile("drive_optical_3004.bmp")},
        {IDB_DRIVE_NETWORK, PictureFile("drive_network_3005.bmp")},
        {IDB_SWITCH_LEFT, PictureFile("switch_left_3006.bmp")},
        {IDB_SWITCH_RIGHT, PictureFile("switch_right_3007.bmp")},
        {IDB_SWITCH_UP, PictureFile("switch_up_3008.bmp")},
        {IDB_SWITCH_DOWN, PictureFile("switch_down_3009.bmp")},
        {IDB_CLOSE_GLYPH, PictureFile("close_glyph_3010.bmp")},
        {IDB_MASK_DRIVE_OPTICAL, PictureFile("mask_drive_optical_3012.bmp")},
        {IDB_MASK_DRIVE_FIXED, PictureFile("mask_drive_fixed_3013.bmp")},
        {IDB_MASK_DRIVE_REMOVABLE, PictureFile("mask_drive_removable_3014.bmp")},
        {IDB_MASK_DRIVE_NETWORK, PictureFile("mask_drive_network_3015.bmp")},
        {IDB_MASK_FOLDER_CLOSED, PictureFile("mask_folder_closed_3016.bmp")},
        {IDB_MASK_FOLDER_OPEN, PictureFile("mask_folder_open_3017.bmp")},
    };
    // Number 3011 lies among the bitmap numbers but is filed under the icons, so a bitmap lookup
    // does not find it.
    table.icons[IDI_VXABOUT] = PictureFile("about_icon_3011.png");
    return table;
}

} // namespace

// The table is built at the first call, which makes it independent of the order in which static
// objects are initialised. Later calls return the same object.
const TResourceTable& VxResourceTable()
{
    static const TResourceTable table = BuildTable();
    return table;
}
