// SPDX-License-Identifier: MIT
#include "vxext/gallery/GalleryResources.h"

#include "platform/gui/DialogScript.h"

#include <vector>

namespace {

// Check buttons: three columns of four.
const char* const kCheckCaptions[kCheckCount] = {
    "Box",   "Lamp box", "Lamps",        "Switch",       "Box",           "Lamp box",
    "Lamps", "Switch",   "Lamps across", "Lamps across", "Switch across", "Switch across",
};

// The order carries meaning: CGalleryDlg::OnInitDialog derives the direction from i < 3 and the
// frame from i % 3, so moving a caption makes it describe the wrong marquee.
const char* const kMarqueeTexts[kMarqueeCount] = {
    "Moving left, no frame +++ ",  "Moving left, box +++ ",  "Moving left, sunken +++ ",
    "Moving right, no frame +++ ", "Moving right, box +++ ", "Moving right, sunken +++ ",
};

// Indexed by the same number that OnInitDialog passes to each line as its style.
const char* const kLineNames[kLineCount] = {"Flat", "Raised", "Sunken"};

void AddChecks(std::vector<TDialogItemTemplate>& items)
{
    // Fills one column before starting the next: i = 5 gives column 1, row 1, at x = 115 and y =
    // 70.
    for (int i = 0; i < kCheckCount; ++i)
        items.push_back(PushButton(kCheckCaptions[i], IDC_CHECK_FIRST + i, 7 + (i / 4) * 108,
                                   54 + (i % 4) * 16, 100, 14, BS_OWNERDRAW));
}

void AddMarquees(std::vector<TDialogItemTemplate>& items)
{
    // Two columns of three, split by direction: i = 4 lands at x = 170 and y = 138.
    for (int i = 0; i < kMarqueeCount; ++i)
        items.push_back(LText(kMarqueeTexts[i], IDC_MARQUEE_FIRST + i, 7 + (i / 3) * 163,
                              124 + (i % 3) * 14, 155, 12));
}

void AddLines(std::vector<TDialogItemTemplate>& items)
{
    for (int i = 0; i < kLineCount; ++i) {
        // The captions can share IDC_STATIC because no code looks them up; the line beside each
        // needs its own ID for the data exchange.
        items.push_back(LText(kLineNames[i], IDC_STATIC, 7, 172 + i * 10, 40, 8));
        items.push_back(LText("", IDC_LINE_FIRST + i, 50, 173 + i * 10, 200, 6));
    }
}

TDialogTemplate GalleryTemplate()
{
    TDialogTemplate dlg =
        Dialog("VxExt Gallery", 0, 0, 330, 262, WS_VISIBLE,
               {LText("Colour label", IDC_LABEL, 7, 7, 120, 12),
                LText("Shadowed label", IDC_LABEL_SHADOW, 140, 7, 150, 14),
                PushButton("Colour button", IDC_COLORBTN, 7, 28, 75, 18, BS_OWNERDRAW),
                PushButton("Shadow button", IDC_COLORBTN_SHADOW, 90, 28, 80, 18, BS_OWNERDRAW)});
    AddChecks(dlg.items);
    AddMarquees(dlg.items);
    AddLines(dlg.items);
    // The columns are 79 units apart, leaving 4 between buttons 75 wide. Close uses IDCANCEL and
    // so reaches OnCancel; the result text starts empty until ShowResult fills it.
    dlg.items.insert(dlg.items.end(),
                     {PushButton("Picture", IDC_POPUP, 7, 206, 75, 14),
                      PushButton("Picture, close box", IDC_POPUP_CLOSE, 86, 206, 75, 14),
                      PushButton("Titled picture", IDC_POPUP_TITLED, 165, 206, 75, 14),
                      PushButton("Browse...", IDC_BROWSE, 244, 206, 75, 14),
                      PushButton("About...", IDC_ABOUT, 7, 224, 75, 14),
                      PushButton("Open file...", IDC_OPEN_FILE, 86, 224, 75, 14),
                      PushButton("Save file...", IDC_SAVE_FILE, 165, 224, 75, 14),
                      PushButton("Close", IDCANCEL, 244, 224, 75, 14),
                      LText("", IDC_RESULT, 7, 246, 316, 8)});
    return dlg;
}

TResourceTable BuildTable()
{
    TResourceTable table;
    // The key must be the ID that the application passes to Create.
    table.dialogs[IDD_GALLERY] = GalleryTemplate();
    return table;
}

} // namespace

const TResourceTable& GalleryResourceTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const TResourceTable table = BuildTable();
    return table;
}
