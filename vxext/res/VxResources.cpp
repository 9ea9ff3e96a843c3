#include "vxext/res/VxResources.h"

#include "platform/gui/TreeCtrl.h"
#include "vxext/res/VxResourceIds.h"

#include <string>

namespace {

std::string Picture(const char* pszFile)
{
    return std::string(":/vxext/") + pszFile;
}

int Id(unsigned nID)
{
    return static_cast<int>(nID);
}

DialogTemplate DirBrowserTemplate()
{
    DialogTemplate dlg;
    dlg.caption = "Directory Browser";
    dlg.cx = 185;
    dlg.cy = 130;
    dlg.items = {
        {.className = "SysTreeView32",
         .id = Id(IDC_DIRTREE),
         .text = "Tree1",
         .x = 7,
         .y = 7,
         .cx = 171,
         .cy = 81,
         .style = WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                  TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS},
        {.className = "STATIC",
         .id = Id(IDC_DIRPATH),
         .text = "Static",
         .x = 7,
         .y = 95,
         .cx = 171,
         .cy = 8,
         .style = WS_VISIBLE | SS_LEFT},
        {.className = "BUTTON",
         .id = IDCANCEL,
         .text = "Cancel",
         .x = 74,
         .y = 109,
         .cx = 50,
         .cy = 14,
         .style = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
        {.className = "BUTTON",
         .id = IDOK,
         .text = "OK",
         .x = 128,
         .y = 109,
         .cx = 50,
         .cy = 14,
         .style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    };
    return dlg;
}

DialogTemplate AboutTemplate()
{
    DialogTemplate dlg;
    dlg.caption = "About ...";
    dlg.cx = 186;
    dlg.cy = 108;
    dlg.items = {
        {.className = "STATIC",
         .id = Id(IDC_ABOUT_ICON),
         .text = std::to_string(IDI_VXABOUT),
         .x = 8,
         .y = 7,
         .cx = 18,
         .cy = 20,
         .style = WS_VISIBLE | SS_ICON},
        {.className = "STATIC",
         .id = Id(IDC_ABOUT_TITLE),
         .text = "Program Title",
         .x = 40,
         .y = 7,
         .cx = 83,
         .cy = 8,
         .style = WS_VISIBLE | SS_LEFT},
        {.className = "STATIC",
         .id = Id(IDC_ABOUT_VERSION),
         .text = "Program Version",
         .x = 40,
         .y = 20,
         .cx = 98,
         .cy = 8,
         .style = WS_VISIBLE | SS_LEFT},
        {.className = "STATIC",
         .id = Id(IDC_ABOUT_SEPARATOR),
         .text = "Static",
         .x = 7,
         .y = 37,
         .cx = 19,
         .cy = 8,
         .style = WS_VISIBLE | SS_LEFT},
        {.className = "STATIC",
         .id = Id(IDC_ABOUT_COPYRIGHT),
         .text = "Copyright \u00a9 1997 Quillan",
         .x = 7,
         .y = 43,
         .cx = 172,
         .cy = 17,
         .style = WS_VISIBLE | SS_CENTER},
        {.className = "BUTTON",
         .id = IDOK,
         .text = "OK",
         .x = 76,
         .y = 88,
         .cx = 33,
         .cy = 13,
         .style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        {.className = "STATIC",
         .id = Id(IDC_ABOUT_FRAME),
         .text = "Static",
         .x = 7,
         .y = 7,
         .cx = 25,
         .cy = 25,
         .style = WS_VISIBLE | SS_LEFT},
    };
    return dlg;
}

ResourceTable BuildTable()
{
    ResourceTable table;
    table.dialogs[IDD_DIRBROWSER] = DirBrowserTemplate();
    table.dialogs[IDD_VXABOUT] = AboutTemplate();
    table.bitmaps = {
        {IDB_FOLDER_CLOSED, Picture("folder_closed_3000.bmp")},
        {IDB_FOLDER_OPEN, Picture("folder_open_3001.bmp")},
        {IDB_DRIVE_REMOVABLE, Picture("drive_removable_3002.bmp")},
        {IDB_DRIVE_FIXED, Picture("drive_fixed_3003.bmp")},
        {IDB_DRIVE_OPTICAL, Picture("drive_optical_3004.bmp")},
        {IDB_DRIVE_NETWORK, Picture("drive_network_3005.bmp")},
        {IDB_SWITCH_LEFT, Picture("switch_left_3006.bmp")},
        {IDB_SWITCH_RIGHT, Picture("switch_right_3007.bmp")},
        {IDB_SWITCH_UP, Picture("switch_up_3008.bmp")},
        {IDB_SWITCH_DOWN, Picture("switch_down_3009.bmp")},
        {IDB_CLOSE_GLYPH, Picture("close_glyph_3010.bmp")},
        {IDB_MASK_DRIVE_OPTICAL, Picture("mask_drive_optical_3012.bmp")},
        {IDB_MASK_DRIVE_FIXED, Picture("mask_drive_fixed_3013.bmp")},
        {IDB_MASK_DRIVE_REMOVABLE, Picture("mask_drive_removable_3014.bmp")},
        {IDB_MASK_DRIVE_NETWORK, Picture("mask_drive_network_3015.bmp")},
        {IDB_MASK_FOLDER_CLOSED, Picture("mask_folder_closed_3016.bmp")},
        {IDB_MASK_FOLDER_OPEN, Picture("mask_folder_open_3017.bmp")},
    };
    table.icons[IDI_VXABOUT] = Picture("about_icon_3011.png");
    return table;
}

} // namespace

const ResourceTable& VxResourceTable()
{
    static const ResourceTable table = BuildTable();
    return table;
}
