// SPDX-License-Identifier: MIT
#pragma once

#include "platform/base/String.h"
#include "platform/gui/Bitmap.h"
#include "platform/gui/Brush.h"
#include "platform/gui/Font.h"
#include "platform/gui/Pen.h"
#include "platform/gui/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

class QFont;
class QPaintDevice;
class QPainter;
class QPoint;

// A drawing context over QPainter with the original pixel rules:
// - MoveTo/LineTo include the start pixel, exclude the end pixel and are
//   never antialiased; the end becomes the current position. Dotted pens
//   draw one pixel on, one off, counted from the last MoveTo. A pen n pixels
//   wide covers n pixels across the line, centred, with flat ends.
// - FillSolidRect and Rectangle exclude the right and bottom edge.
// - TextOut(x, y) puts the top-left corner of the text cell at (x, y);
//   GetTextExtent is the advance width by the cell height (ascent + descent).
// - Without a selected font, the font is QApplication::font().
// - SelectObject returns the object it replaced (the context's own default
//   object the first time).
//
// A context draws on a device it is attached to (a widget during its paint
// event, a QImage, a printer) or, as a memory context, on the bitmap selected
// into it.
class CDC
{
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    static CDC* FromHandle(HDC hDC) { return hDC; }

    // Draws on pDevice from now on (not owned); the previous device is let go.
    BOOL AttachDevice(QPaintDevice* pDevice);
    void ReleaseDevice();
    // A memory context: draws on the bitmap selected into it, at first a 1x1
    // bitmap of its own. pDC may be null (the screen).
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    // Memory contexts only; null elsewhere.
    CBitmap* SelectObject(CBitmap* pBitmap);
    CFont* GetCurrentFont() const { return m_pFont; }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }
    CPoint GetCurrentPosition() const { return m_ptCurrent; }
    // Outline in the pen, inside in the brush, right and bottom excluded.
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);

    // Also makes clr the background colour, as the original did.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // The colour at (x, y) of an image or memory context; 0xFFFFFFFF elsewhere.
    COLORREF GetPixel(int x, int y) const;

    COLORREF SetTextColor(COLORREF clr);
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF SetBkColor(COLORREF clr);
    COLORREF GetBkColor() const { return m_crBk; }
    // TRANSPARENT or OPAQUE; returns the previous mode.
    int SetBkMode(int nBkMode);

    BOOL TextOut(int x, int y, const CString& str)
    {
        return TextOut(x, y, str.c_str(), str.GetLength());
    }
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    CSize GetTextExtent(const CString& str) const
    {
        return GetTextExtent(str.c_str(), str.GetLength());
    }
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;

    // Plain source copies (dwRop is SRCCOPY); the source must have pixels
    // (an image or memory context). StretchBlt scales without smoothing.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);

    // Draws nWidth x nHeight 0xFFRRGGBB values, row after row, scaled without
    // smoothing into the nDestWidth x nDestHeight rectangle at (x, y).
    BOOL DrawPixels(int x, int y, int nDestWidth, int nDestHeight, const std::uint32_t* pPixels,
                    int nWidth, int nHeight);

    // Logical (0, 0) lands on device point (x, y); returns the previous origin.
    CPoint SetViewportOrg(int x, int y);
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const { return m_ptViewportOrg; }
    // Limits drawing to the part of the current clip inside lpRect (logical
    // coordinates).
    void IntersectClipRect(LPCRECT lpRect);

    // TRUE while the context draws a printed or previewed page; set by the
    // printing code that attaches the context.
    BOOL m_bPrinting = FALSE;
    BOOL IsPrinting() const { return m_bPrinting; }

    // For the layer's own classes (image lists, printing): null when nothing
    // is attached.
    QPainter* GetPainter() const { return m_painter.get(); }
    // The pixels being drawn on, for a QImage device or a memory context.
    const QImage* GetImage() const;

private:
    void BeginPainting(QPaintDevice* pDevice);
    void EndPainting();
    QFont DrawingFont() const;
    void ApplyFont() const;
    void PlotLine(int x0, int y0, int x1, int y1);
    void PaintPixels(const std::vector<QPoint>& pixels, bool bMajorX);

    std::unique_ptr<QPainter> m_painter;
    QPaintDevice* m_pDevice = nullptr; // not owned
    bool m_bMemory = false;

    CPen m_defaultPen;
    CBrush m_defaultBrush;
    CFont m_defaultFont;
    CBitmap m_defaultBitmap;
    CPen* m_pPen;       // not owned; m_defaultPen when none was selected
    CBrush* m_pBrush;   // not owned
    CFont* m_pFont;     // not owned
    CBitmap* m_pBitmap; // not owned; memory contexts only

    CPoint m_ptCurrent;
    CPoint m_ptViewportOrg;
    int m_nDotPhase = 0; // position in the dot pattern since the last MoveTo
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBk = RGB(255, 255, 255);
    int m_nBkMode = OPAQUE;
};
