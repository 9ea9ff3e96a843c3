// SPDX-License-Identifier: MIT
#include "testsupport/gui/Pixels.h"

#include "platform/gui/QtConvert.h"

#include <QApplication>

// Turns widgets and colours into images of one format and compares images pixel by pixel. Pending
// events are handled before a widget is grabbed, so outstanding updates are in the picture.
QImage Render(QWidget* pWidget)
{
    QApplication::processEvents();
    return pWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

COLORREF ColorAt(const QImage& image, int x, int y)
{
    return FromQColor(QColor(image.pixel(x, y)));
}

QImage Filled(int nWidth, int nHeight, COLORREF crFill)
{
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    image.fill(ToQColor(crFill));
    return image;
}

std::string Differences(const QImage& a, const QImage& b, const QRect& rc)
{
    std::string text;
    int nCount = 0;
    // QRect's bottom and right are inclusive: a top of 0 and a height of 5 give a bottom of 4.
    for (int y = rc.top(); y <= rc.bottom(); ++y) {
        for (int x = rc.left(); x <= rc.right(); ++x) {
            // nCount rises only at a differing pixel, and the first ten add text, so an empty
            // result means no difference inside rc.
            if (a.pixel(x, y) != b.pixel(x, y) && nCount++ < 10)
                text += std::to_string(x) + "," + std::to_string(y) + " ";
        }
    }
    return text;
}
