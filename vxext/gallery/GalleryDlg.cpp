// SPDX-License-Identifier: MIT
#include "vxext/gallery/GalleryDlg.h"

#include "platform/gui/Ddx.h"
#include "vxext/DirBrowser.h"
#include "vxext/VxExt.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdlib>
#include <map>

namespace {

// Builds the window that shows each control of the library in its variants and opens the popups
// and dialogs on request. The variants live in constant tables whose row numbers match the control
// numbers, so the tables, the member arrays and the control IDs must keep one order. The
// constructor sets up the check buttons and routes commands; data exchange ties members to
// controls; initialisation then styles them. A click and a named request from Show take the same
// command route, and results of the file and directory dialogs end up in one text line.
struct TCheckVariant
{
    int type;
    int textOrient;
    int graphicOrient;
};
// The four types with the caption right and left, then the side-by-side
// lamps and switch with the caption right and left.
constexpr TCheckVariant kChecks[kCheckCount] = {
    {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {0, 0, 0}, {1, 0, 0},
    {2, 0, 0}, {3, 0, 0}, {2, 1, 1}, {2, 0, 1}, {3, 1, 1}, {3, 0, 1},
};

struct TPopupVariant
{
    int x;
    int closeButton;
    const char* title;
};
// The row number is the kind passed to OpenPopup. The x positions are 240 pixels apart, and only
// the last row has a title.
constexpr TPopupVariant kPopups[3] = {
    {40, 0, nullptr}, {280, 1, nullptr}, {520, 0, "A titled picture"}};

} // namespace

CGalleryDlg::CGalleryDlg() : CDialog(IDD_GALLERY)
{
    for (int i = 0; i < kCheckCount; ++i)
        m_checks[i].SetAttribs(kChecks[i].type, kChecks[i].textOrient, kChecks[i].graphicOrient);
    MapCommand(IDC_POPUP, [this] { OpenPopup(0); });
    MapCommand(IDC_POPUP_CLOSE, [this] { OpenPopup(1); });
    MapCommand(IDC_POPUP_TITLED, [this] { OpenPopup(2); });
    MapCommand(IDC_BROWSE, [this] { OnBrowse(); });
    MapCommand(IDC_ABOUT, [this] { OnAbout(); });
    MapCommand(IDC_OPEN_FILE, [this] { OnSelectFile(0); });
    MapCommand(IDC_SAVE_FILE, [this] { OnSelectFile(1); });
}

void CGalleryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LABEL, m_label);
    DDX_Control(pDX, IDC_LABEL_SHADOW, m_shadowLabel);
    DDX_Control(pDX, IDC_COLORBTN, m_button);
    DDX_Control(pDX, IDC_COLORBTN_SHADOW, m_shadowButton);
    // Relies on consecutive IDs: the last check button, at i = 11, is 120 + 11 = 131.
    for (int i = 0; i < kCheckCount; ++i)
        DDX_Control(pDX, IDC_CHECK_FIRST + i, m_checks[i]);
    for (int i = 0; i < kMarqueeCount; ++i)
        DDX_Control(pDX, IDC_MARQUEE_FIRST + i, m_marquees[i]);
    for (int i = 0; i < kLineCount; ++i)
        DDX_Control(pDX, IDC_LINE_FIRST + i, m_lines[i]);
}

BOOL CGalleryDlg::OnInitDialog()
{
    // Comes first because, in MFC's scheme, the base call runs the data exchange that ties the
    // members to their controls.
    CDialog::OnInitDialog();
    m_label.SetAttribs("Arial", 18, RGB(160, 0, 0), 0, 0, 0, 0);
    m_shadowLabel.SetAttribs("Arial", 20, RGB(64, 64, 255), 1, 0, 0, 2);
    m_button.SetAttribs("Arial", 15, RGB(0, 0, 128), 0, 0, 0, 0);
    m_shadowButton.SetAttribs("Arial", 15, RGB(255, 255, 255), 1, 0, 0, 1);
    for (int i = 0; i < kMarqueeCount; ++i) {
        // The remainder by 3 follows the captions: no frame, box, sunken. For i = 4 the ground is
        // grey, the remainder is 1 and the value after it is 2, for the second group of three.
        const COLORREF crBack = i % 3 == 0 ? RGB(255, 255, 224) : RGB(191, 191, 191);
        m_marquees[i].SetAttribs("Arial", 15, RGB(0, 0, 128), crBack, 0, 0, 0, i % 2, i % 3,
                                 i < 3 ? 1 : 2, 6);
    }
    // The values 0, 1 and 2 match the captions Flat, Raised and Sunken.
    for (int i = 0; i < kLineCount; ++i)
        m_lines[i].SetAttribs(CPoint(0, 1), CPoint(290, 1), i, i == 0 ? 2 : 3);
    // These five rows have types 0, 1, 2, 3 and 3 in kChecks, so each type is seen both selected
    // and unselected.
    m_checks[0].SetSelected(1);
    m_checks[5].SetSelected(1);
    m_checks[6].SetSelected(1);
    m_checks[7].SetSelected(1);
    m_checks[10].SetSelected(1);
    return TRUE;
}

void CGalleryDlg::OnCancel()
{
    // The dialog is opened with Create rather than DoModal, so closing destroys the window instead
    // of ending a modal loop.
    DestroyWindow();
}

BOOL CGalleryDlg::Show(const std::string& name)
{
    const std::map<std::string, int> buttons = {
        {"popup", IDC_POPUP},
        {"popup-close", IDC_POPUP_CLOSE},
        {"popup-titled", IDC_POPUP_TITLED},
        {"browse", IDC_BROWSE},
        {"about", IDC_ABOUT},
        {"open", IDC_OPEN_FILE},
        {"save", IDC_SAVE_FILE},
        {"close", IDCANCEL},
    };
    const auto it = buttons.find(name);
    // An unknown name stops at the first test, so no command is sent and the result is FALSE.
    return it != buttons.end() && OnCmdMsg(static_cast<UINT>(it->second), BN_CLICKED);
}

// A 200 x 100 picture made for the gallery, so it needs no file of its own.
const std::string& CGalleryDlg::SamplePicture()
{
    // The path is stored only after a successful save. If the directory or the save fails it stays
    // empty, and the next call tries again.
    if (m_strSample.empty() && m_tempDir.isValid()) {
        QImage image(200, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 200, 100);
        gradient.setColorAt(0, QColor(40, 90, 170));
        gradient.setColorAt(1, QColor(230, 180, 60));
        painter.fillRect(image.rect(), gradient);
        painter.setPen(Qt::white);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("200 x 100 picture"));
        painter.end();
        const QString path = m_tempDir.filePath(QStringLiteral("sample.bmp"));
        if (image.save(path, "BMP"))
            m_strSample = path.toStdString();
    }
    return m_strSample;
}

void CGalleryDlg::OpenPopup(int nKind)
{
    const TPopupVariant& v = kPopups[nKind];
    // The new popup is built before the assignment destroys an earlier one of the same kind; the
    // other kinds stay open.
    m_popups[nKind] = std::make_unique<CBitmapWindow>(SamplePicture().c_str(), v.x, 640, 300, 300,
                                                      1, v.closeButton, v.title);
}

void CGalleryDlg::OnBrowse()
{
    CDirBrowser browser;
    if (browser.DoModal() == IDOK)
        ShowResult("Chosen directory: " + browser.m_strPath);
}

void CGalleryDlg::OnAbout()
{
    m_about.SetAttribs("VxExt Gallery", "1.0", 1997, 1998);
    m_about.DoModal();
}

void CGalleryDlg::OnSelectFile(int bSave)
{
    char* pszPath = SelectFile(bSave ? "Save a text file" : nullptr, "Text Files", "txt", bSave);
    // The text is copied into the result before the path is freed; a null path means nothing was
    // chosen.
    ShowResult(pszPath ? CString("Chosen file: ") + pszPath : CString("No file chosen"));
    // The caller owns the returned buffer and releases it with free, not delete; free accepts
    // null.
    std::free(pszPath);
}

void CGalleryDlg::ShowResult(const CString& text)
{
    SetDlgItemText(IDC_RESULT, text);
}
