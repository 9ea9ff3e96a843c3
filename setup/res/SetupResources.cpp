#include "setup/res/SetupResources.h"

#include "platform/gui/ProgressCtrl.h"
#include "setup/res/SetupTexts.h"
#include "setup/res/resource.h"

namespace {

constexpr DWORD kPageStyle = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_SETFONT;
constexpr DWORD kPopupStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kDirBox = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kTextBox = WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY;

DialogItemTemplate Item(const char* className, int id, std::string text, int x, int y, int cx,
                        int cy, DWORD style)
{
    return {.className = className,
            .id = id,
            .text = std::move(text),
            .x = x,
            .y = y,
            .cx = cx,
            .cy = cy,
            .style = style};
}

DialogItemTemplate Picture(unsigned nBitmap, int cx, int cy)
{
    return Item("STATIC", IDC_STATIC, std::to_string(nBitmap), 7, 7, cx, cy,
                WS_VISIBLE | SS_BITMAP);
}

DialogItemTemplate Label(int id, const char* text, int x, int y, int cx, int cy)
{
    return Item("STATIC", id, text, x, y, cx, cy, kLabel);
}

DialogItemTemplate Edit(int id, DWORD style, int x, int y, int cx, int cy)
{
    return Item("EDIT", id, "", x, y, cx, cy, style);
}

DialogTemplate Page(const char* caption, std::vector<DialogItemTemplate> items)
{
    return {
        .caption = caption, .cx = 235, .cy = 156, .style = kPageStyle, .items = std::move(items)};
}

DialogTemplate Welcome()
{
    return Page("Setup",
                {Picture(IDB_WELCOME, 67, 62),
                 Label(IDC_STATIC, "Welcome to Quillan's", 85, 7, 96, 8),
                 Label(IDC_PRODUCT, "Static", 85, 23, 133, 8),
                 Label(IDC_STATIC,
                       "The next view pages will guide you through the setup process.  When "
                       "ready, click Next.",
                       85, 41, 143, 18)});
}

DialogTemplate Previous()
{
    return Page(
        "Setup: Step 1",
        {Picture(IDB_PREVIOUS, 18, 20),
         Label(IDC_STATIC,
               "Setup has found a previous installation of this software on your computer.\n\nIf "
               "you would like to overwrite the old installation with the new one, simply click "
               "on Next.",
               84, 7, 143, 57),
         Label(IDC_STATIC,
               "If you would like to install to a different drive and/or directory, enter the "
               "correct drive and path in the box below.  When ready, click on Next.  Your old "
               "version will be left as is.",
               7, 76, 221, 26),
         Label(IDC_FOUND, "Version 4.00 was found in this directory:", 7, 112, 221, 8),
         Edit(IDC_PREV_DIR, kDirBox, 7, 124, 221, 14)});
}

DialogTemplate License()
{
    return Page("Setup: Step 3",
                {Edit(IDC_LICENSE, kTextBox, 7, 73, 221, 76), Picture(IDB_LICENSE, 18, 20),
                 Label(IDC_STATIC,
                       "Please review the license agreement below.  Clicking Next to continue "
                       "with the install indicates that you agree with the license.\n\nWhen "
                       "you're ready to go on to the file copy, click on Next.",
                       76, 7, 152, 61)});
}

DialogTemplate Copy()
{
    return Page(
        "Setup: Step 4",
        {Picture(IDB_COPY, 18, 20),
         Label(IDC_STATUS, "Please wait while Setup copies the files to your computer...", 81, 7,
               147, 24),
         Item(CProgressCtrl::kClassName, IDC_PROGRESS, "", 7, 135, 221, 14, WS_VISIBLE | WS_BORDER),
         Label(IDC_CURRENT_FILE, "Static", 7, 120, 221, 8)});
}

DialogTemplate ChooseDirectory()
{
    return Page("Setup: Step 1",
                {Picture(IDB_CHOOSE_DIR, 18, 20),
                 Label(IDC_STATIC,
                       "If you would like to install this product somewhere other than in the "
                       "directory recommended, you may specify a drive and directory below.\n\n"
                       "When ready, click on Next.",
                       84, 7, 143, 57),
                 Edit(IDC_INSTALL_DIR, kDirBox, 7, 124, 221, 14),
                 Label(IDC_STATIC, "The product will be installed in:", 7, 111, 98, 8)});
}

DialogTemplate Reading()
{
    return {.caption = "Reading...",
            .cx = 221,
            .cy = 49,
            .style = kPopupStyle | WS_VISIBLE,
            .items = {Item("STATIC", IDC_READING_TEXT,
                           "Setup is reading information about this product.\nPlease wait...", 7,
                           11, 207, 20, WS_VISIBLE | SS_CENTER)}};
}

DialogTemplate Notes()
{
    return {.caption = "Installation Notes",
            .cx = 316,
            .cy = 186,
            .style = kPopupStyle,
            .items = {Item("BUTTON", IDOK, "Close", 259, 165, 50, 14,
                           WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON),
                      Edit(IDC_NOTES, kTextBox | WS_TABSTOP, 7, 7, 302, 150)}};
}

} // namespace

const ResourceTable& SetupResourceTable()
{
    static const ResourceTable table{
        .dialogs = {{IDD_WELCOME, Welcome()},
                    {IDD_READING, Reading()},
                    {IDD_PREVIOUS, Previous()},
                    {IDD_NOTES, Notes()},
                    {IDD_LICENSE, License()},
                    {IDD_COPY, Copy()},
                    {IDD_CHOOSE_DIR, ChooseDirectory()}},
        .strings = {{AFX_IDS_APP_TITLE, SetupTexts::kAppTitle}},
        .bitmaps = {{IDB_WELCOME, ":/setup/welcome_sign_136.bmp"},
                    {IDB_PREVIOUS, ":/setup/bookshelf_cobweb_137.bmp"},
                    {IDB_LICENSE, ":/setup/licence_scroll_140.bmp"},
                    {IDB_COPY, ":/setup/floppy_to_computer_141.bmp"},
                    {IDB_BACKGROUND, ":/setup/start_background_143.bmp"},
                    {IDB_CHOOSE_DIR, ":/setup/floppy_to_question_144.bmp"}},
        .icons = {{IDR_MAINFRAME, ":/setup/setup_icon_128_32.png"}},
        .menus = {},
        .accelerators = {},
    };
    return table;
}
