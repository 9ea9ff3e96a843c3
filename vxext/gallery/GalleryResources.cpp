#include "vxext/gallery/GalleryResources.h"

#include <string>

namespace {

DialogItemTemplate Static(int nID, const char* pszText, int x, int y, int cx, int cy)
{
    return {.className = "STATIC",
            .id = nID,
            .text = pszText,
            .x = x,
            .y = y,
            .cx = cx,
            .cy = cy,
            .style = WS_VISIBLE | SS_LEFT};
}

DialogItemTemplate Button(int nID, const char* pszText, int x, int y, int cx, int cy,
                          DWORD dwKind = BS_PUSHBUTTON)
{
    return {.className = "BUTTON",
            .id = nID,
            .text = pszText,
            .x = x,
            .y = y,
            .cx = cx,
            .cy = cy,
            .style = WS_VISIBLE | WS_TABSTOP | dwKind};
}

// Check buttons: three columns of four.
const char* const kCheckCaptions[kCheckCount] = {
    "Box",   "Lamp box", "Lamps",        "Switch",       "Box",           "Lamp box",
    "Lamps", "Switch",   "Lamps across", "Lamps across", "Switch across", "Switch across",
};

const char* const kMarqueeTexts[kMarqueeCount] = {
    "Moving left, no frame +++ ",  "Moving left, box +++ ",  "Moving left, sunken +++ ",
    "Moving right, no frame +++ ", "Moving right, box +++ ", "Moving right, sunken +++ ",
};

const char* const kLineNames[kLineCount] = {"Flat", "Raised", "Sunken"};

DialogTemplate GalleryTemplate()
{
    DialogTemplate dlg;
    dlg.caption = "VxExt Gallery";
    dlg.cx = 330;
    dlg.cy = 262;
    dlg.style |= WS_VISIBLE;
    dlg.items.push_back(Static(IDC_LABEL, "Colour label", 7, 7, 120, 12));
    dlg.items.push_back(Static(IDC_LABEL_SHADOW, "Shadowed label", 140, 7, 150, 14));
    dlg.items.push_back(Button(IDC_COLORBTN, "Colour button", 7, 28, 75, 18, BS_OWNERDRAW));
    dlg.items.push_back(Button(IDC_COLORBTN_SHADOW, "Shadow button", 90, 28, 80, 18, BS_OWNERDRAW));
    for (int i = 0; i < kCheckCount; ++i)
        dlg.items.push_back(Button(IDC_CHECK_FIRST + i, kCheckCaptions[i], 7 + (i / 4) * 108,
                                   54 + (i % 4) * 16, 100, 14, BS_OWNERDRAW));
    for (int i = 0; i < kMarqueeCount; ++i)
        dlg.items.push_back(Static(IDC_MARQUEE_FIRST + i, kMarqueeTexts[i], 7 + (i / 3) * 163,
                                   124 + (i % 3) * 14, 155, 12));
    for (int i = 0; i < kLineCount; ++i) {
        dlg.items.push_back(Static(IDC_STATIC, kLineNames[i], 7, 172 + i * 10, 40, 8));
        dlg.items.push_back(Static(IDC_LINE_FIRST + i, "", 50, 173 + i * 10, 200, 6));
    }
    dlg.items.push_back(Button(IDC_POPUP, "Picture", 7, 206, 75, 14));
    dlg.items.push_back(Button(IDC_POPUP_CLOSE, "Picture, close box", 86, 206, 75, 14));
    dlg.items.push_back(Button(IDC_POPUP_TITLED, "Titled picture", 165, 206, 75, 14));
    dlg.items.push_back(Button(IDC_BROWSE, "Browse...", 244, 206, 75, 14));
    dlg.items.push_back(Button(IDC_ABOUT, "About...", 7, 224, 75, 14));
    dlg.items.push_back(Button(IDC_OPEN_FILE, "Open file...", 86, 224, 75, 14));
    dlg.items.push_back(Button(IDC_SAVE_FILE, "Save file...", 165, 224, 75, 14));
    dlg.items.push_back(Button(IDCANCEL, "Close", 244, 224, 75, 14));
    dlg.items.push_back(Static(IDC_RESULT, "", 7, 246, 316, 8));
    return dlg;
}

ResourceTable BuildTable()
{
    ResourceTable table;
    table.dialogs[IDD_GALLERY] = GalleryTemplate();
    return table;
}

} // namespace

const ResourceTable& GalleryResourceTable()
{
    static const ResourceTable table = BuildTable();
    return table;
}
