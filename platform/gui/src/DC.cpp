// SPDX-License-Identifier: MIT
#include "platform/gui/DC.h"

#include "platform/gui/QtConvert.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>
#include <vector>

// Draws lines, rectangles, text and pictures with a QPainter that lives from BeginPainting to
// EndPainting. Its device is one given to AttachDevice or, after CreateCompatibleDC, the image of
// the selected bitmap. Selected pens, brushes, fonts and bitmaps are held by pointer and not
// owned, so they must outlive their use here. Pen, brush, font, colours and viewport origin
// survive a change of device, since only the painter is rebuilt. Without a painter the drawing
// calls paint nothing.
CDC::CDC()
    : m_pPen(&m_defaultPen), m_pBrush(&m_defaultBrush), m_pFont(&m_defaultFont), m_pBitmap(nullptr)
{
    m_defaultPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_defaultBrush.CreateSolidBrush(RGB(255, 255, 255));
    m_defaultFont.FromQFont(QApplication::font());
}

CDC::~CDC()
{
    EndPainting();
}

void CDC::BeginPainting(QPaintDevice* pDevice)
{
    // Qt allows one active painter on a device, so the old one ends first, even when the same
    // device is given again.
    EndPainting();
    m_pDevice = pDevice;
    if (!pDevice)
        return;
    m_painter = std::make_unique<QPainter>(pDevice);
    m_painter->translate(m_ptViewportOrg.x, m_ptViewportOrg.y);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void CDC::EndPainting()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_pDevice = nullptr;
}

BOOL CDC::AttachDevice(QPaintDevice* pDevice)
{
    m_bMemory = false;
    m_pBitmap = nullptr;
    BeginPainting(pDevice);
    return m_painter && m_painter->isActive();
}

void CDC::ReleaseDevice()
{
    EndPainting();
}

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/)
{
    // The 1 x 1 bitmap gives the painter a target until a real one is selected, and gives that
    // first SelectObject something to return.
    m_defaultBitmap.CreateCompatibleBitmap(nullptr, 1, 1);
    m_bMemory = true;
    m_pBitmap = &m_defaultBitmap;
    BeginPainting(&m_defaultBitmap.GetImage());
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    EndPainting();
    m_bMemory = false;
    m_pBitmap = nullptr;
    return TRUE;
}

namespace {

// Puts pNew in the slot unless it is empty; returns what the slot held.
template <typename T> T* Replace(T*& pSlot, T* pNew)
{
    T* pOld = pSlot;
    if (pNew && pNew->GetSafeHandle())
        pSlot = pNew;
    return pOld;
}

} // namespace

CPen* CDC::SelectObject(CPen* pPen)
{
    return Replace(m_pPen, pPen);
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return Replace(m_pBrush, pBrush);
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return Replace(m_pFont, pFont);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    // Only a memory DC takes bitmaps; on null the earlier selection stays.
    if (!m_bMemory || !pBitmap || !pBitmap->GetSafeHandle())
        return nullptr;
    CBitmap* pOld = m_pBitmap;
    m_pBitmap = pBitmap;
    // The painter on the old bitmap ends here, and any clip set on it is lost.
    BeginPainting(&pBitmap->GetImage());
    return pOld;
}

const QImage* CDC::GetImage() const
{
    if (m_bMemory && m_pBitmap)
        return &m_pBitmap->GetImage();
    // Null for a device that is no QImage, a widget for example: GetPixel and StretchBlt cannot
    // read from it.
    return dynamic_cast<const QImage*>(m_pDevice);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint old = m_ptViewportOrg;
    m_ptViewportOrg = CPoint(x, y);
    // translate adds to the present transform, so only the difference goes in: from (10, 0) to
    // (15, 0) it is 5.
    if (m_painter)
        m_painter->translate(x - old.x, y - old.y);
    return old;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    return SetViewportOrg(m_ptViewportOrg.x + dx, m_ptViewportOrg.y + dy);
}

void CDC::IntersectClipRect(LPCRECT lpRect)
{
    // The first rectangle sets the clip; later ones can only narrow it.
    if (m_painter)
        m_painter->setClipRect(ToQRect(*lpRect),
                               m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint old = m_ptCurrent;
    m_ptCurrent = CPoint(x, y);
    // A new figure starts its dots afresh. LineTo leaves the phase alone, so the dots run on
    // through the corners of a polyline.
    m_nDotPhase = 0;
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    // A PS_NULL pen paints nothing, but the current point still moves.
    if (m_painter && m_pPen->GetStyle() != PS_NULL)
        PlotLine(m_ptCurrent.x, m_ptCurrent.y, x, y);
    m_ptCurrent = CPoint(x, y);
    return TRUE;
}

// Bresenham from (x0, y0) towards (x1, y1), the end pixel left out.
void CDC::PlotLine(int x0, int y0, int x1, int y1)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    const bool bMajorX = dx >= -dy;
    // A straight, solid, 1-pixel line needs just one fill. The end pixel is dropped on the axis
    // that moves: (0, 0) to (5, 0) fills x 0 to 4.
    if (m_pPen->GetStyle() == PS_SOLID && m_pPen->GetWidth() == 1 && (dx == 0 || dy == 0)) {
        const int xLast = x1 - sx * (dx != 0);
        const int yLast = y1 - sy * (dy != 0);
        const QRect span(QPoint(std::min(x0, xLast), std::min(y0, yLast)),
                         QPoint(std::max(x0, xLast), std::max(y0, yLast)));
        // With start and end the same, the span would still cover one pixel, though such a line
        // has none.
        if (dx != 0 || dy != 0)
            m_painter->fillRect(span, ToQColor(m_pPen->GetColor()));
        return;
    }
    std::vector<QPoint> pixels;
    pixels.reserve(static_cast<std::size_t>(std::max(dx, -dy)));
    // From (0, 0) to (3, 1), dx is 3, dy -1 and err starts at 2. The loop collects (0, 0), (1, 0)
    // and (2, 1), then stops on reaching the end.
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        if (m_pPen->GetStyle() != PS_DOT || m_nDotPhase % 2 == 0)
            pixels.emplace_back(x0, y0);
        ++m_nDotPhase;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    PaintPixels(pixels, bMajorX);
}

// A pen n pixels wide repeats the line's pixels across it. One call for the
// whole line: a fill per pixel costs twenty times more. Each pixel is filled
// as a logical square, which covers every device pixel of it at any scale (a
// cosmetic pen's points would plot one device pixel and leave gaps).
void CDC::PaintPixels(const std::vector<QPoint>& pixels, bool bMajorX)
{
    const int w = m_pPen->GetWidth();
    // An even width has its extra pixel after the line: width 4 gives lead 1 and shifts from -1 to
    // 2.
    const int lead = (w - 1) / 2;
    std::vector<QRect> squares;
    squares.reserve(pixels.size());
    for (const QPoint& pixel : pixels)
        squares.emplace_back(pixel, QSize(1, 1));
    m_painter->save();
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(ToQColor(m_pPen->GetColor()));
    for (int i = 0; i < w; ++i) {
        // A mostly horizontal line is thickened vertically, a mostly vertical one horizontally.
        const QPoint shift = bMajorX ? QPoint(0, i - lead) : QPoint(i - lead, 0);
        m_painter->translate(shift);
        m_painter->drawRects(squares.data(), static_cast<int>(squares.size()));
        m_painter->translate(-shift);
    }
    m_painter->restore();
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    if (!m_painter)
        return FALSE;
    // Right and bottom are exclusive and the outline lies inside them: for (0, 0, 10, 10) the fill
    // covers 1 to 8 and the outline runs along 0 and 9.
    const CRect inner(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    if (!inner.IsRectEmpty())
        m_painter->fillRect(ToQRect(inner), ToQColor(m_pBrush->GetColor()));
    // The outline is drawn with MoveTo and LineTo, which move the current point; it is put back
    // afterwards.
    const CPoint old = m_ptCurrent;
    MoveTo(x1, y1);
    // Each side leaves out its last pixel, which the next side starts with, so no corner is
    // painted twice.
    LineTo(x2 - 1, y1);
    LineTo(x2 - 1, y2 - 1);
    LineTo(x1, y2 - 1);
    LineTo(x1, y1);
    m_ptCurrent = old;
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// An inverted or empty rectangle fills nothing, as on the original platform.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // The colour stays as the background colour, even when nothing is filled, and later OPAQUE
    // text uses it.
    m_crBk = clr;
    if (m_painter && !CRect(*lpRect).IsRectEmpty())
        m_painter->fillRect(ToQRect(*lpRect), ToQColor(clr));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    const CRect rc(x, y, x + cx, y + cy);
    FillSolidRect(&rc, clr);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    const QImage* pImage = GetImage();
    // White is 0x00FFFFFF, so this value cannot be mistaken for a colour that was read.
    if (!pImage || !pImage->rect().contains(x, y))
        return 0xFFFFFFFF;
    return FromQColor(pImage->pixelColor(x, y));
}

COLORREF CDC::SetTextColor(COLORREF clr)
{
    const COLORREF old = m_crText;
    m_crText = clr;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF clr)
{
    const COLORREF old = m_crBk;
    m_crBk = clr;
    return old;
}

int CDC::SetBkMode(int nBkMode)
{
    const int old = m_nBkMode;
    m_nBkMode = nBkMode;
    return old;
}

// On paper the letters stay letters: any letter spacing at all makes Qt
// shape without ligatures, so the text layer of a PDF holds "ff" and "fi" as
// two characters and a path found there matches the path on disk. A 64th of
// a pixel is the smallest step the spacing has.
QFont CDC::DrawingFont() const
{
    QFont font = m_pFont->GetQFont();
    if (m_bPrinting)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return font;
}

void CDC::ApplyFont() const
{
    if (m_painter)
        m_painter->setFont(DrawingFont());
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    if (!m_painter)
        return FALSE;
    const QString text = QString::fromUtf8(lpszString, nCount);
    // The font must be set before the metrics are taken, as they describe the painter's current
    // font.
    ApplyFont();
    const QFontMetrics fm = m_painter->fontMetrics();
    if (m_nBkMode == OPAQUE)
        m_painter->fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.ascent() + fm.descent()),
                            ToQColor(m_crBk));
    m_painter->setPen(ToQColor(m_crText));
    // drawText wants the baseline, while y is the top of the text, hence the ascent.
    m_painter->drawText(QPoint(x, y + fm.ascent()), text);
    return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    const QString text = QString::fromUtf8(lpszString, nCount);
    // Metrics for the device match the resolution TextOut draws at; without a device Qt's default
    // metrics serve.
    const QFontMetrics fm =
        m_pDevice ? QFontMetrics(DrawingFont(), m_pDevice) : QFontMetrics(DrawingFont());
    return {fm.horizontalAdvance(text), fm.ascent() + fm.descent()};
}

BOOL CDC::DrawPixels(int x, int y, int nDestWidth, int nDestHeight, const std::uint32_t* pPixels,
                     int nWidth, int nHeight)
{
    // pPixels must hold nWidth * nHeight values, row after row without gaps, with blue in the
    // lowest byte, unlike a COLORREF. A destination of another size scales the picture.
    if (!m_painter || !pPixels || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    // Wraps the caller's buffer, so no copy is made for a screen-sized picture.
    const QImage image(reinterpret_cast<const uchar*>(pPixels), nWidth, nHeight,
                       static_cast<qsizetype>(nWidth) * 4, QImage::Format_RGB32);
    m_painter->drawImage(QRect(x, y, nDestWidth, nDestHeight), image);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop)
{
    return StretchBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD /*dwRop*/)
{
    const QImage* pSource = pSrcDC ? pSrcDC->GetImage() : nullptr;
    if (!m_painter || !pSource)
        return FALSE;
    m_painter->save();
    // Whatever dwRop says, source pixels replace the destination, alpha included, instead of
    // blending with it. The save and restore keep this mode away from later drawing.
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->drawImage(QRect(x, y, nWidth, nHeight), *pSource,
                         QRect(xSrc, ySrc, nSrcWidth, nSrcHeight));
    m_painter->restore();
    return TRUE;
}
