// SPDX-License-Identifier: MIT
#include "setup/res/SetupResources.h"

#include "platform/gui/DialogScript.h"
#include "platform/gui/ProgressCtrl.h"
#include "setup/res/SetupTexts.h"
#include "setup/res/resource.h"

namespace {

// A wizard page: a disabled child with a caption for the sheet to show.
constexpr TStyleBits kPage = Not(WS_POPUP | WS_SYSMENU | DS_MODALFRAME) | WS_CHILD | WS_DISABLED;
// Long texts scroll vertically and can be selected but not edited. The license page and the notes
// dialog share this style, and the license page also takes away the tab stop.
constexpr TStyleBits kTextBox = WS_VSCROLL | ES_MULTILINE | ES_READONLY;

// Gives the wizard pages one size, 235 by 156 at the origin, and one style, so a page lists just
// its caption and controls. Controls must fit inside that area: a box at x 7 with width 221 ends
// at 228 and leaves the same margin of 7 on the right.
TDialogTemplate Page(const char* caption, std::vector<TDialogItemTemplate> items)
{
    return Dialog(caption, 0, 0, 235, 156, kPage, std::move(items));
}

// The fixed texts share IDC_STATIC, while the product line has a number of its own so that code
// can find it and set its text. Until then it shows "Static".
TDialogTemplate Welcome()
{
    return Page("Setup",
                {Picture(IDB_WELCOME, IDC_STATIC, 7, 7, 67, 62),
                 LText("Welcome to Quillan's", IDC_STATIC, 85, 7, 96, 8),
                 LText("Static", IDC_PRODUCT, 85, 23, 133, 8),
                 LText("The next view pages will guide you through the setup process.  When "
                       "ready, click Next.",
                       IDC_STATIC, 85, 41, 143, 18)});
}

// Carries the same "Step 1" caption as ChooseDirectory and the same kind of path box, but with its
// own control number. The sentence in IDC_FOUND has the form of SetupTexts::kFoundBefore, a
// version and kFoundAfter, so a change of wording belongs in both places.
TDialogTemplate Previous()
{
    return Page(
        "Setup: Step 1",
        {Picture(IDB_PREVIOUS, IDC_STATIC, 7, 7, 18, 20),
         LText("Setup has found a previous installation of this software on your computer.\n\nIf "
               "you would like to overwrite the old installation with the new one, simply click "
               "on Next.",
               IDC_STATIC, 84, 7, 143, 57),
         LText("If you would like to install to a different drive and/or directory, enter the "
               "correct drive and path in the box below.  When ready, click on Next.  Your old "
               "version will be left as is.",
               IDC_STATIC, 7, 76, 221, 26),
         LText("Version 4.00 was found in this directory:", IDC_FOUND, 7, 112, 221, 8),
         EditText(IDC_PREV_DIR, 7, 124, 221, 14, ES_AUTOHSCROLL)});
}

// Not(WS_TABSTOP) takes the license box out of the tab order, so the keyboard focus does not land
// in a text that cannot be edited.
TDialogTemplate License()
{
    return Page("Setup: Step 3",
                {EditText(IDC_LICENSE, 7, 73, 221, 76, kTextBox | Not(WS_TABSTOP)),
                 Picture(IDB_LICENSE, IDC_STATIC, 7, 7, 18, 20),
                 LText("Please review the license agreement below.  Clicking Next to continue "
                       "with the install indicates that you agree with the license.\n\nWhen "
                       "you're ready to go on to the file copy, click on Next.",
                       IDC_STATIC, 76, 7, 152, 61)});
}

// The status text, the current file and the bar have their own numbers because they change during
// a copy. The bar is created through its window class name, so that class must be known before
// this page is built.
TDialogTemplate Copy()
{
    return Page("Setup: Step 4",
                {Picture(IDB_COPY, IDC_STATIC, 7, 7, 18, 20),
                 LText("Please wait while Setup copies the files to your computer...", IDC_STATUS,
                       81, 7, 147, 24),
                 Control(CProgressCtrl::kClassName, "", IDC_PROGRESS, 7, 135, 221, 14, WS_BORDER),
                 LText("Static", IDC_CURRENT_FILE, 7, 120, 221, 8)});
}

// The path box uses ES_AUTOHSCROLL, which lets a path longer than the visible 221 units be typed.
TDialogTemplate ChooseDirectory()
{
    return Page("Setup: Step 1",
                {Picture(IDB_CHOOSE_DIR, IDC_STATIC, 7, 7, 18, 20),
                 LText("If you would like to install this product somewhere other than in the "
                       "directory recommended, you may specify a drive and directory below.\n\n"
                       "When ready, click on Next.",
                       IDC_STATIC, 84, 7, 143, 57),
                 EditText(IDC_INSTALL_DIR, 7, 124, 221, 14, ES_AUTOHSCROLL),
                 LText("The product will be installed in:", IDC_STATIC, 7, 111, 98, 8)});
}

// Built with Dialog rather than Page, so it is a window of its own and not a wizard child.
// WS_VISIBLE shows it on creation, and it holds no button for the user to press.
TDialogTemplate Reading()
{
    return Dialog("Reading...", 0, 0, 221, 49, WS_VISIBLE,
                  {CText("Setup is reading information about this product.\nPlease wait...",
                         IDC_READING_TEXT, 7, 11, 207, 20)});
}

// Close is the default button and carries IDOK, so by the usual dialog rules Enter presses it too.
TDialogTemplate Notes()
{
    return Dialog("Installation Notes", 0, 0, 316, 186,
                  {DefPushButton("Close", IDOK, 259, 165, 50, 14),
                   EditText(IDC_NOTES, 7, 7, 302, 150, kTextBox)});
}

} // namespace

// The table is built on the first call and kept until the program ends, so callers may hold on to
// the reference. Later calls return the same object.
const TResourceTable& SetupResourceTable()
{
    // Dialogs and pictures are separate lists, so a number may occur in both: 140 is the license
    // dialog and also the license picture. Designated initializers must follow the order in which
    // TResourceTable declares its fields.
    static const TResourceTable table{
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
