// SPDX-License-Identifier: MIT
#include "kelvo/res/KelvoResources.h"

#include "kelvo/res/resource.h"
#include "platform/gui/DialogScript.h"

namespace {

// Builds the program's user interface resources in code: the dialogs, the menu bar, the keyboard
// shortcuts and the prompt texts. Four builders fill one container each, and KelvoResources
// gathers them into a single table on its first call. Menu, shortcuts and prompts are tied
// together by command ids alone, and nothing here checks that they agree. A new command therefore
// needs an entry in each list that should know it.
std::map<UINT, TDialogTemplate> Dialogs()
{
    // Positions and sizes are x, y, width and height in dialog units. The layouts keep a right
    // margin of 7: in the Files dialog the list ends at 7 + 406 = 413 and the Close button at 358
    // + 55 = 413, in a width of 420, so widening a dialog means moving its right-hand buttons too.
    // Labels that share IDC_STATIC cannot be told apart by id; a text that code has to reach needs
    // its own, as IDC_SCAN_COUNTS has. Stop and Close carry IDCANCEL, which is also what Escape
    // sends. In the delete question, IDOK means delete.
    return {
        // The counts line is wide enough for a tree of millions of files and
        // hundreds of gigabytes.
        {IDD_SCANNING, Dialog("Scanning...", 0, 0, 266, 76, WS_VISIBLE | DS_CENTER,
                              {CText("Kelvo is scanning the selected path.\nPlease wait",
                                     IDC_STATIC, 15, 8, 236, 16),
                               CText("", IDC_SCAN_COUNTS, 7, 30, 252, 8),
                               CText("", IDC_SCAN_DIR, 7, 40, 252, 8, SS_PATHELLIPSIS),
                               DefPushButton("Stop", IDCANCEL, 108, 56, 50, 14)})},
        {IDD_FILTER, Dialog("Filters", 0, 0, 263, 95,
                            {AutoCheckBox("Only include directories that contain at least",
                                          IDC_ONLY_LARGE, 7, 9, 153, 10),
                             EditText(IDC_MIN_K, 166, 7, 40, 14, ES_AUTOHSCROLL),
                             LText("K bytes", IDC_STATIC, 210, 9, 24, 8),
                             DefPushButton("OK", IDOK, 206, 74, 50, 14),
                             PushButton("Cancel", IDCANCEL, 149, 74, 50, 14)})},
        {IDD_PATH, Dialog("Select Drive", 0, 0, 186, 95,
                          {LText("&Enter a drive and path to scan:", IDC_STATIC, 7, 7, 98, 8),
                           EditText(IDC_PATH, 7, 20, 172, 14, ES_AUTOHSCROLL),
                           PushButton("&Browse", IDC_BROWSE, 64, 42, 50, 14),
                           PushButton("Cancel", IDCANCEL, 75, 74, 50, 14),
                           DefPushButton("OK", IDOK, 129, 74, 50, 14)})},
        {IDD_FIND, Dialog("Find...", 0, 0, 186, 95,
                          {LText("&Search subdirectory names for:", IDC_STATIC, 7, 7, 98, 8),
                           EditText(IDC_FIND_TEXT, 7, 20, 172, 14, ES_AUTOHSCROLL),
                           AutoCheckBox("Match &Case", IDC_MATCH_CASE, 7, 42, 54, 10),
                           DefPushButton("OK", IDOK, 129, 74, 50, 14),
                           PushButton("Cancel", IDCANCEL, 75, 74, 50, 14)})},
        {IDD_UNREAD, Dialog("Unread Directories", 0, 0, 373, 185, DS_CENTER,
                            {Control("SysListView32", "", IDC_UNREAD_LIST, 7, 7, 359, 150,
                                     WS_BORDER | WS_TABSTOP),
                             PushButton("Close", IDCANCEL, 316, 164, 50, 14)})},
        {IDD_COMPARE, Dialog("Compare With", 0, 0, 263, 185, DS_CENTER,
                             {Control("SysListView32", "", IDC_COMPARE_LIST, 7, 7, 249, 150,
                                      WS_BORDER | WS_TABSTOP),
                              DefPushButton("OK", IDOK, 149, 164, 50, 14),
                              PushButton("Cancel", IDCANCEL, 206, 164, 50, 14)})},
        {IDD_FILES, Dialog("Files", 0, 0, 420, 262, DS_CENTER,
                           {Control("VirtualListView", "Files", IDC_FILES_LIST, 7, 7, 406, 218,
                                    WS_BORDER | WS_TABSTOP),
                            LText("", IDC_FILES_STATUS, 7, 230, 406, 8),
                            PushButton("Move to &Trash", IDC_FILES_TRASH, 222, 241, 70, 14),
                            PushButton("&Delete...", IDC_FILES_DELETE, 298, 241, 54, 14),
                            PushButton("Close", IDCANCEL, 358, 241, 55, 14)})},
        // Enter takes the default, Cancel, which also comes first: deleting asks
        // for a deliberate choice.
        {IDD_CONFIRM_DELETE, Dialog("Delete", 0, 0, 266, 106, DS_CENTER,
                                    {LText("", IDC_CONFIRM_TEXT, 7, 7, 252, 72),
                                     DefPushButton("Cancel", IDCANCEL, 209, 85, 50, 14),
                                     PushButton("&Delete", IDOK, 155, 85, 50, 14)})},
        {IDD_STAYED, Dialog("Not Removed", 0, 0, 373, 185, DS_CENTER,
                            {Control("SysListView32", "", IDC_STAYED_LIST, 7, 7, 359, 150,
                                     WS_BORDER | WS_TABSTOP),
                             PushButton("Close", IDCANCEL, 316, 164, 50, 14)})},
    };
}

// An item is a caption, a command id and, for a popup, the list of its children; popups have id 0
// because opening one sends no command. An ampersand marks the letter that picks the item from the
// keyboard. The text after a tab is only a label: the key itself is bound in Accelerators, or
// outside that table as Space is, so a new shortcut has to be changed in both places.
std::vector<TMenuItemTemplate> MainMenu()
{
    // One value-initialised item serves for all separators. The lists below hold copies of it, so
    // it may go out of scope on return.
    const TMenuItemTemplate separator{};
    return {
        {"&File",
         0,
         {{"Change &Drive\tCtrl+D", ID_CHANGE_DRIVE},
          separator,
          separator,
          {"&Open Scan...\tCtrl+O", ID_OPEN_SCAN},
          separator,
          {"&Print...\tCtrl+P", ID_FILE_PRINT},
          {"Print Pre&view", ID_FILE_PRINT_PREVIEW},
          {"P&rint Setup...", ID_FILE_PRINT_SETUP},
          separator,
          {"C&lear History...", ID_CLEAR_HISTORY},
          separator,
          {"E&xit\tCtrl+Q", ID_APP_EXIT}}},
        {"&View",
         0,
         {{"&Sort",
           0,
           {{"By S&ubdirectory", ID_SORT_BY_NAME},
            {"By Size, &Descending\tCtrl+Z", ID_SORT_BY_SIZE_DOWN},
            {"By Size, &Ascending", ID_SORT_BY_SIZE_UP}}},
          {"Filter &Options...", ID_FILTER_OPTIONS},
          {"&Include Subdirectories", ID_TOTALS},
          {"&Human-Readable Sizes", ID_HUMAN_SIZES},
          {"&Treemap", ID_TREEMAP},
          separator,
          {"&Find...\tCtrl+F", ID_FIND},
          {"Find &Next\tF3", ID_FIND_NEXT},
          separator,
          {"&Revert\tCtrl+R", ID_REVERT},
          separator,
          {"Unread &Directories...", ID_UNREAD},
          {"F&iles...\tSpace", ID_SHOW_FILES},
          separator,
          {"&Keep Scan History", ID_KEEP_HISTORY},
          {"Show &Changes", ID_SHOW_CHANGES},
          {"Sort by &Growth", ID_SORT_BY_GROWTH},
          {"Compare &With...", ID_COMPARE_WITH}}},
        {"&Help",
         0,
         {{"&Help Topics\tF1", ID_HELP_FINDER}, separator, {"&About Kelvo...", ID_APP_ABOUT}}},
    };
}

// Enter and the row keys are the report's own (CKelvoView).
std::vector<TAcceleratorTemplate> Accelerators()
{
    // F5, Ctrl+F5, Ctrl+C and Shift+F1 are bound here without a caption in MainMenu to show them.
    // F1 sends ID_HELP, while the Help menu shows F1 beside ID_HELP_FINDER, so key and menu item
    // arrive as different commands. Keep each key to one entry, since a second would leave open
    // which command it means.
    return {
        {"Ctrl+D", ID_CHANGE_DRIVE},   {"Ctrl+F", ID_FIND},
        {"Ctrl+R", ID_REVERT},         {"Ctrl+Z", ID_SORT_BY_SIZE_DOWN},
        {"F3", ID_FIND_NEXT},          {"F1", ID_HELP},
        {"Shift+F1", ID_CONTEXT_HELP}, {"Ctrl+P", ID_FILE_PRINT},
        {"Ctrl+Q", ID_APP_EXIT},       {"F5", ID_RESCAN},
        {"Ctrl+C", ID_COPY_PATH},      {"Ctrl+O", ID_OPEN_SCAN},
        {"Ctrl+F5", ID_RESCAN_DIR},
    };
}

// The texts by id, with command prompts in MFC's form: the part before the newline is for the
// status bar, the part after it for the tooltip. ID_APP_EXIT, for example, has the prompt "Quit
// Kelvo" and the tooltip "Exit".
std::map<UINT, std::string> Strings()
{
    // The IDR_MAINFRAME text is the MFC document string, seven fields parted by newlines and found
    // by position, so a blank field still needs its newline: "Kelvo.Document" is the sixth and
    // "Kelvo Document" the seventh. The map holds one text per id; if an id were listed twice, one
    // of the texts would be dropped without an error. ID_VIEW_BY_SIZE and ID_SORT_BY_SIZE_DOWN
    // share their wording and should change together.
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
        {ID_TOTALS, "Show each directory's bytes with those of its subdirectories"},
        {ID_HUMAN_SIZES, "Show sizes in KB, MB and GB instead of every byte"},
        {ID_TREEMAP, "Show or hide the treemap of the scanned tree beside the report"},
        {ID_TREEMAP_UP, "Show the treemap of the directory around the one shown"},
        {ID_UNREAD, "List the directories the scan could not read"},
        {ID_OPEN_FOLDER, "Open the selected directory in the file manager"},
        {ID_COPY_PATH, "Copy the path of the selected directory"},
        {ID_RESCAN, "Scan the current path again"},
        {ID_SCAN_THIS, "Scan the selected directory"},
        {ID_OPEN_SCAN, "Open a scan exported by ncdu or gdu, made here or elsewhere"},
        {ID_KEEP_HISTORY, "Save every completed scan in the scan history"},
        {ID_SHOW_CHANGES, "Show each directory's change since the scan it is compared with"},
        {ID_SORT_BY_GROWTH,
         "View by the change since the scan compared with, largest growth first"},
        {ID_COMPARE_WITH, "Choose the saved scan of this directory to compare with"},
        {ID_CLEAR_HISTORY, "Remove every saved scan from the scan history"},
        {ID_SHOW_FILES, "List the files directly in the selected directory"},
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
        {ID_MOVE_TO_TRASH, "Move the selected directory to the trash"},
        {ID_DELETE_ROW, "Delete the selected directory permanently"},
        {ID_RESCAN_DIR, "Scan the selected directory again and update the report"},
    };
}

} // namespace

// Hands out the same table on every call. The reference stays valid until static objects are
// destroyed at program exit, so callers may keep it.
const TResourceTable& KelvoResources()
{
    // Built on the first call; a second thread that arrives meanwhile waits until it is complete.
    // IDR_MAINFRAME is the key of the icon, the menu and the accelerators here and of the document
    // string in Strings, so changing it in one place alone would split the set. The designated
    // initializers must follow the order of the members in TResourceTable, or this does not
    // compile.
    static const TResourceTable table{
        .dialogs = Dialogs(),
        .strings = Strings(),
        .bitmaps = {},
        .icons = {{IDR_MAINFRAME, ":/kelvo/kelvo_icon_128_32.png"}},
        .menus = {{IDR_MAINFRAME, MainMenu()}},
        .accelerators = {{IDR_MAINFRAME, Accelerators()}},
    };
    return table;
}
