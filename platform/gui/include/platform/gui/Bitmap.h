// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/GdiObject.h"
#include "platform/gui/GuiTypes.h"
#include "platform/gui/Size.h"

#include <QImage>

class CDC;

struct BITMAP
{
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

// A picture held as a 32-bit QImage (opaque pictures as RGB32, pictures with
// an alpha channel premultiplied), so it can be drawn into once it is
// selected into a memory context.
class CBitmap : public CGdiObject
{
public:
    CBitmap() = default;

    // From the resource tables by number (program first, then the extension
    // libraries); FALSE when no module has it or it does not load.
    BOOL LoadBitmap(UINT nIDResource);
    // From a picture file (BMP and every other format Qt reads).
    BOOL LoadFile(LPCTSTR lpszPath);
    // A black picture of the given size; the context only names the kind of
    // surface, which is always the same here, and may be null.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL FromQImage(const QImage& image);

    // Fills the record's size fields; returns its size, 0 for an empty bitmap.
    int GetBitmap(BITMAP* pBitMap) const;
    CSize GetBitmapSize() const;

    QImage& GetImage() { return m_image; }
    const QImage& GetImage() const { return m_image; }
    BOOL DeleteObject() override;

private:
    QImage m_image;
};
