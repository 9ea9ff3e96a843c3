// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Bitmap.h"
#include "platform/gui/Size.h"
#include "platform/gui/Wnd.h"
#include "vxext/VxExt.h"

#include <memory>

class CCloseBtn;

// A top-level popup that shows a picture file (BMP or any other format Qt
// reads) stretched to its display size. Without a title it is a bare
// bordered window, exactly display size + 2 pixels, optionally with a small
// close button at its top-right; with a title it has a caption bar and the
// display size + 2 is its client size. Constructing the object shows the
// window; closing the window leaves the object to its owner.
class VXEXT_API CBitmapWindow : public CWnd
{
public:
    CBitmapWindow(const char* pszFile = nullptr, int x = 0, int y = 0, int nWidth = 300,
                  int nHeight = 300, int bUseImageSize = 1, int bCloseBtn = 0,
                  const char* pszTitle = nullptr);
    ~CBitmapWindow() override;

    // Loads another picture and, when the window exists, moves it to (x, y)
    // and makes it exactly the display size. Returns 1 whether or not the
    // picture loaded.
    int SetAttribs(const char* pszFile, int x, int y, int nWidth, int nHeight, int bUseImageSize);

protected:
    void OnPaint() override;
    void OnCloseBtn();

private:
    int m_bUseImageSize;
    CString m_strFile;
    std::unique_ptr<CBitmap> m_hImage; // null when no picture loaded
    CSize m_sizeShow;
    CSize m_sizeImage;
    std::unique_ptr<CCloseBtn> m_pCloseBtn;
    int m_bCloseBtn;
    int m_bTitled = 0;
    CString m_strTitle;
};
