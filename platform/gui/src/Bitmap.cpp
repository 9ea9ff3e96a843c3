// SPDX-License-Identifier: MIT
#include "platform/gui/Bitmap.h"

#include "platform/gui/QtConvert.h"
#include "platform/gui/ResourceRegistry.h"

// Loading by id looks up a path and goes on to LoadFile; loading and blank creation both end in
// FromQImage, which stores the pixels in one of two 32-bit formats and sets the valid flag. A null
// image, as from an unreadable file, empties the bitmap instead.
BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    const std::string* pPath = CResourceRegistry::FindBitmap(nIDResource);
    return pPath ? LoadFile(pPath->c_str()) : FALSE;
}

BOOL CBitmap::LoadFile(LPCTSTR lpszPath)
{
    return FromQImage(QImage(ToQString(lpszPath)));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*pDC*/, int nWidth, int nHeight)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    return FromQImage(image);
}

BOOL CBitmap::FromQImage(const QImage& image)
{
    if (image.isNull()) {
        DeleteObject();
        return FALSE;
    }
    // Alpha is kept, premultiplied, only where the picture has it. Both formats take 32 bits a
    // pixel, the depth GetBitmap reports.
    m_image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    m_bValid = true;
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    if (!m_bValid)
        return 0;
    *pBitMap =
        BITMAP{0,  m_image.width(), m_image.height(), static_cast<LONG>(m_image.bytesPerLine()), 1,
               32, nullptr};
    return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetBitmapSize() const
{
    return m_bValid ? CSize(m_image.width(), m_image.height()) : CSize();
}

BOOL CBitmap::DeleteObject()
{
    m_image = QImage();
    return CGdiObject::DeleteObject();
}
