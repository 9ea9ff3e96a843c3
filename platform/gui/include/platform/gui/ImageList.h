// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Bitmap.h"
#include "platform/gui/Point.h"

#include <QPixmap>
#include <vector>

class CDC;

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;

// Pictures of one size, each drawn through its mask when the list has one:
// the mask is black where the picture is opaque and white where it is
// transparent.
class CImageList
{
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // nFlags: ILC_MASK and a colour depth (the depth is not used: pictures
    // keep their own). nInitial and nGrow are accepted for the interface.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL DeleteImageList();

    // The picture's top-left cx x cy pixels; with ILC_MASK and pMask, the
    // pixels white in the mask become transparent. Returns the new index, or
    // -1 when the list is not created or the picture is empty.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    CSize GetImageSize() const { return {m_cx, m_cy}; }

    // The picture nImage with transparency; a null pixmap for a bad index.
    QPixmap GetPixmap(int nImage) const;
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const;

private:
    std::vector<QPixmap> m_images;
    int m_cx = 0;
    int m_cy = 0;
    UINT m_nFlags = 0;
    bool m_bCreated = false;
};
