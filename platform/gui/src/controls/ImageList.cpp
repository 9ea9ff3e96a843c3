// SPDX-License-Identifier: MIT
#include "platform/gui/ImageList.h"

#include "platform/gui/DC.h"

#include <QPainter>

// Keeps pictures of one common size as pixmaps, for painting or for use as icons. Create must
// succeed before Add, which fits each bitmap to that size, applies the mask and returns the new
// index; GetPixmap and Draw find the picture by that index.
BOOL CImageList::Create(int cx, int cy, UINT nFlags, int /*nInitial*/, int /*nGrow*/)
{
    if (cx <= 0 || cy <= 0)
        return FALSE;
    m_images.clear();
    m_cx = cx;
    m_cy = cy;
    m_nFlags = nFlags;
    m_bCreated = true;
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    const BOOL bWasCreated = m_bCreated;
    m_images.clear();
    m_bCreated = false;
    return bWasCreated;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (!m_bCreated || !pbmImage || !pbmImage->GetSafeHandle())
        return -1;
    // The copy has the list's size whatever the bitmap's, so the loop below stays inside it.
    // ARGB32 provides the alpha channel that masking needs.
    QImage picture =
        pbmImage->GetImage().copy(0, 0, m_cx, m_cy).convertToFormat(QImage::Format_ARGB32);
    const bool bMasked = (m_nFlags & ILC_MASK) && pbmMask && pbmMask->GetSafeHandle();
    if (bMasked) {
        const QImage& mask = pbmMask->GetImage();
        for (int y = 0; y < m_cy; ++y) {
            for (int x = 0; x < m_cx; ++x) {
                const bool bOutside = x >= mask.width() || y >= mask.height();
                // Light mask pixels and those beyond the mask turn transparent: gray 200 clears
                // the pixel, gray 0 keeps it.
                if (bOutside || qGray(mask.pixel(x, y)) >= 128)
                    picture.setPixel(x, y, qRgba(0, 0, 0, 0));
            }
        }
    }
    m_images.push_back(QPixmap::fromImage(picture));
    return GetImageCount() - 1;
}

QPixmap CImageList::GetPixmap(int nImage) const
{
    if (nImage < 0 || nImage >= GetImageCount())
        return {};
    return m_images[static_cast<std::size_t>(nImage)];
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT /*nStyle*/) const
{
    const QPixmap pixmap = GetPixmap(nImage);
    QPainter* pPainter = pDC ? pDC->GetPainter() : nullptr;
    if (pixmap.isNull() || !pPainter)
        return FALSE;
    pPainter->drawPixmap(pt.x, pt.y, pixmap);
    return TRUE;
}
