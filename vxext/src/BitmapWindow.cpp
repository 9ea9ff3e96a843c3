// SPDX-License-Identifier: MIT
#include "vxext/BitmapWindow.h"

#include "platform/gui/PaintDC.h"
#include "vxext/res/VxResourceIds.h"
#include "vxext/src/CloseBtn.h"

namespace {

constexpr DWORD kUntitledStyle = WS_POPUP | WS_VISIBLE | WS_BORDER | WS_SYSMENU;

} // namespace

CBitmapWindow::CBitmapWindow(const char* pszFile, int x, int y, int nWidth, int nHeight,
                             int bUseImageSize, int bCloseBtn, const char* pszTitle)
    : m_bUseImageSize(bUseImageSize), m_sizeShow(nWidth, nHeight), m_bCloseBtn(bCloseBtn)
{
    MapCommand(ID_BITMAPWND_CLOSE, [this] { OnCloseBtn(); });
    if (pszTitle) {
        m_bTitled = 1;
        m_strTitle = pszTitle;
        m_bCloseBtn = 0; // the caption bar has its own close box
    }
    // Must come before the window is created: with no window yet it only loads the picture and
    // settles m_sizeShow, from which the window size is taken.
    if (pszFile)
        SetAttribs(pszFile, x, y, nWidth, nHeight, bUseImageSize);
    const DWORD dwStyle = kUntitledStyle | (m_bTitled ? WS_CAPTION : 0);
    // The 2 extra pixels hold the one-pixel border on both sides, so an untitled window for a 200
    // x 100 picture is 202 x 102. If creation fails, no button is made.
    if (!CreateEx(0, "CBitmapWindow", m_strTitle, dwStyle, x, y, m_sizeShow.cx + 2,
                  m_sizeShow.cy + 2, nullptr, 0))
        return;
    if (m_bCloseBtn) {
        CRect client;
        GetClientRect(&client);
        m_pCloseBtn = std::make_unique<CCloseBtn>();
        // In a client area 200 pixels wide the button starts at x = 182. SetAttribs repeats the 18
        // and the 2 when it moves the button, so change them together.
        const CRect rc(client.Width() - 18, 2, client.Width() - 18 + CCloseBtn::kSize,
                       2 + CCloseBtn::kSize);
        m_pCloseBtn->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, ID_BITMAPWND_CLOSE);
    }
}

// The button goes before the window it lives in.
CBitmapWindow::~CBitmapWindow()
{
    m_pCloseBtn.reset();
    DestroyWindow();
}

int CBitmapWindow::SetAttribs(const char* pszFile, int x, int y, int nWidth, int nHeight,
                              int bUseImageSize)
{
    m_strFile = pszFile;
    m_sizeShow = CSize(nWidth, nHeight);
    m_bUseImageSize = bUseImageSize;
    auto image = std::make_unique<CBitmap>();
    // The previous picture is dropped whether or not the new one loads.
    if (image->LoadFile(m_strFile)) {
        m_sizeImage = image->GetBitmapSize();
        m_hImage = std::move(image);
    } else {
        m_sizeImage = CSize();
        m_hImage.reset();
    }
    // Without a picture the requested size stands, even when the image size was asked for.
    if (m_bUseImageSize && m_hImage)
        m_sizeShow = m_sizeImage;
    if (m_hWnd) {
        SetWindowPos(nullptr, x, y, m_sizeShow.cx, m_sizeShow.cy, SWP_NOZORDER);
        if (m_bCloseBtn && m_pCloseBtn)
            m_pCloseBtn->SetWindowPos(nullptr, m_sizeShow.cx - 18, 2, 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER);
        Invalidate(TRUE);
    }
    return 1;
}

void CBitmapWindow::OnPaint()
{
    // Constructed before the test for a picture, since it is what validates the update region;
    // returning without it would bring paint requests again and again.
    CPaintDC dc(this);
    if (!m_hImage)
        return;
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap* pOld = memDC.SelectObject(m_hImage.get());
    dc.StretchBlt(0, 0, m_sizeShow.cx, m_sizeShow.cy, &memDC, 0, 0, m_sizeImage.cx, m_sizeImage.cy,
                  SRCCOPY);
    // The picture outlives memDC, so it must be deselected before that context goes.
    memDC.SelectObject(pOld);
}

void CBitmapWindow::OnCloseBtn()
{
    // Frees neither picture nor button object itself; their members still own them.
    DestroyWindow();
}
