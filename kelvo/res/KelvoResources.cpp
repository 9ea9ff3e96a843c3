#include "kelvo/res/KelvoResources.h"

#include "kelvo/res/resource.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefButton = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;

DialogItemTemplate Item(const char* pszClass, int nID, const char* pszText, int x, int y, int cx,
                        int cy, DWORD dwStyle)
{
    return {.className = pszClass,
            .id = nID,
            .text = pszText,
            .x = x,
            .y = y,
            .cx = cx,
            .cy = cy,
            .style = dwStyle};
}

DialogTemplate Dialog(const char* pszCaption, int cx, int cy, DWORD dwStyle,
                      std::vector<DialogItemTemplate> items)
{
    DialogTemplate dlg;
    dlg.caption = pszCaption;
    dlg.cx = cx;
    dlg.cy = cy;
    dlg.style = dwStyle;
    dlg.items = std::move(items);
    return dlg;
}

std::map<UINT, DialogTemplate> Dialogs()
{
    return {
        {IDD_SCANNING,
         Dialog("Scanning...", 186, 49, kDialogStyle | WS_VISIBLE,
                {Item("STATIC", IDC_STATIC, "Kelvo is scanning the selected path.\nPlease wait", 15,
                      16, 154, 16, WS_VISIBLE | SS_CENTER)})},
        {IDD_FILTER,
         Dialog("Filters", 263, 95, kDialogStyle,
                {Item("BUTTON", IDC_ONLY_LARGE, "Only include directories that contain at least", 7,
                      9, 153, 10, kCheck),
                 Item("EDIT", IDC_MIN_K, "", 166, 7, 40, 14, kEdit),
                 Item("STATIC", IDC_STATIC, "K bytes", 210, 9, 24, 8, kLabel),
                 Item("BUTTON", IDOK, "OK", 206, 74, 50, 14, kDefButton),
                 Item("BUTTON", IDCANCEL, "Cancel", 149, 74, 50, 14, kButton)})},
        {IDD_PATH, Dialog("Select Drive", 186, 95, kDialogStyle,
                          {Item("STATIC", IDC_STATIC, "&Enter a drive and path to scan:", 7, 7, 98,
                                8, kLabel),
                           Item("EDIT", IDC_PATH, "", 7, 20, 172, 14, kEdit),
                           Item("BUTTON", IDC_BROWSE, "&Browse", 64, 42, 50, 14, kButton),
                           Item("BUTTON", IDCANCEL, "Cancel", 75, 74, 50, 14, kButton),
                           Item("BUTTON", IDOK, "OK", 129, 74, 50, 14, kDefButton)})},
        {IDD_FIND,
         Dialog("Find...", 186, 95, kDialogStyle,
                {Item("STATIC", IDC_STATIC, "&Search subdirectory names for:", 7, 7, 98, 8, kLabel),
                 Item("EDIT", IDC_FIND_TEXT, "", 7, 20, 172, 14, kEdit),
                 Item("BUTTON", IDCANCEL, "Cancel", 75, 74, 50, 14, kButton),
                 Item("BUTTON", IDOK, "OK", 129, 74, 50, 14, kDefButton),
                 Item("BUTTON", IDC_MATCH_CASE, "Match &Case", 7, 42, 54, 10, kCheck)})},
    };
}

std::vector<MenuItemTemplate> MainMenu()
{
    const MenuItemTemplate separator{};
    return {
        {"&File",
         0,
         {{"Change &Drive\tCtrl+D", ID_CHANGE_DRIVE},
          separator,
          separator,
          {"&Print...\tCtrl+P", ID_FILE_PRINT},
          {"Print Pre&view", ID_FILE_PRINT_PREVIEW},
          {"P&rint Setup...", ID_FILE_PRINT_SETUP},
          separator,
          {"E&xit", ID_APP_EXIT}}},
        {"&View",
         0,
         {{"&Sort",
           0,
           {{"By S&ubdirectory", ID_SORT_BY_NAME},
            {"By Size, &Descending\tCtrl+Z", ID_SORT_BY_SIZE_DOWN},
            {"By Size, &Ascending", ID_SORT_BY_SIZE_UP}}},
          {"Filter &Options...", ID_FILTER_OPTIONS},
          separator,
          {"&Find...\tCtrl+F", ID_FIND},
          {"Find &Next\tF3", ID_FIND_NEXT},
          separator,
          {"&Revert\tCtrl+R", ID_REVERT}}},
        {"&Help",
         0,
         {{"&Help Topics", ID_HELP_FINDER}, separator, {"&About Kelvo...", ID_APP_ABOUT}}},
    };
}

// Exactly these seven: the Print item shows Ctrl+P, but no key runs it.
std::vector<AcceleratorTemplate> Accelerators()
{
    return {
        {"Ctrl+D", ID_CHANGE_DRIVE},      {"Ctrl+F", ID_FIND},  {"Ctrl+R", ID_REVERT},
        {"Ctrl+Z", ID_SORT_BY_SIZE_DOWN}, {"F3", ID_FIND_NEXT}, {"F1", ID_HELP},
        {"Shift+F1", ID_CONTEXT_HELP},
    };
}

std::map<UINT, std::string> Strings()
{
    return {
        {IDR_MAINFRAME, "Kelvo\n\nKelvo\n\n\nKelvo.Document\nKelvo Document"},
        {ID_CHANGE_DRIVE, "Select a new drive to scan"},
        {ID_FILTER_OPTIONS, "Filter options"},
        {ID_SORT_BY_NAME, "Sort alphabetically by subdirectory name"},
        {ID_VIEW_BY_SIZE, "View by size, largest to smallest"},
        {ID_SORT_BY_SIZE_UP, "View by size, smallest to largest"},
        {ID_FIND, "Search for a subdirectory name"},
        {ID_REVERT, "Revert view to original filter and sort options"},
        {ID_SORT_BY_SIZE_DOWN, "View by size, largest to smallest"},
        {ID_FIND_NEXT, "Find next occurrence"},
        {AFX_IDS_APP_TITLE, "Kelvo"},
        {AFX_IDS_IDLEMESSAGE, "For Help, press F1"},
        {AFX_IDS_HELPMODEMESSAGE, "Select an object on which to get Help"},
        {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
        {ID_APP_EXIT, "Quit Kelvo\nExit"},
        {ID_HELP_INDEX, "Opens Help\nHelp Topics"},
        {ID_HELP_FINDER, "List Help topics\nHelp Topics"},
        {ID_HELP_USING, "Display instructions about how to use help\nHelp"},
        {ID_CONTEXT_HELP, "Display help for clicked on buttons, menus and windows\nHelp"},
        {ID_HELP, "Display help for current task or command\nHelp"},
        {ID_INDICATOR_EXT, "EXT"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        {ID_INDICATOR_OVR, "OVR"},
        {ID_INDICATOR_REC, "REC"},
        {AFX_IDW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
        {61184, "Change the window size"},
        {61185, "Change the window position"},
        {61186, "Reduce the window to an icon"},
        {61187, "Enlarge the window to full size"},
        {61188, "Switch to the next document window"},
        {61189, "Switch to the previous document window"},
        {61190, "Close the active window and prompts to save the documents"},
        {61202, "Restore the window to normal size"},
        {61203, "Activate Task List"},
        {AFX_IDS_PREVIEW_CLOSE, "Close print preview mode\nCancel Preview"},
    };
}

} // namespace

const ResourceTable& KelvoResources()
{
    static const ResourceTable table{
        .dialogs = Dialogs(),
        .strings = Strings(),
        .bitmaps = {},
        .icons = {{IDR_MAINFRAME, ":/kelvo/kelvo_icon_128_32.png"}},
        .menus = {{IDR_MAINFRAME, MainMenu()}},
        .accelerators = {{IDR_MAINFRAME, Accelerators()}},
    };
    return table;
}
