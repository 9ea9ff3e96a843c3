// SPDX-License-Identifier: MIT
#include "SetupBackground.h"

#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Paints the installer's background in two passes over one image. drawTexture() sets every pixel
// from three layers of value noise, then drawTitle() lays the shadow and the letters on top, so
// the passes cannot be swapped. Fixed seeds and one required font keep the result repeatable. If
// that font is absent, the process ends instead of returning an image.
constexpr int kWidth = 600;
constexpr int kHeight = 400;

// Smooth noise in [0, 1]: random values on a coarse grid, blended with a
// smoothstep. The generator's raw output is fixed by the standard, so the
// picture is the same on every machine.
class CValueNoise
{
public:
    CValueNoise(int cell, std::uint32_t seed) : m_cell(cell)
    {
        std::mt19937 random(seed);
        // at() also reads the grid point to the right and the one below, hence the extra two. For
        // a cell of 64, x = 599 falls in column 9 and reads column 10, the last of 600 / 64 + 2 =
        // 11.
        m_cols = kWidth / cell + 2;
        m_rows = kHeight / cell + 2;
        for (int i = 0; i < m_cols * m_rows; ++i)
            m_values.push_back(static_cast<double>(random()) / std::mt19937::max());
    }

    double at(int x, int y) const
    {
        const double fx = static_cast<double>(x) / m_cell, fy = static_cast<double>(y) / m_cell;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const double tx = smooth(fx - ix), ty = smooth(fy - iy);
        const double top = mix(value(ix, iy), value(ix + 1, iy), tx);
        const double bottom = mix(value(ix, iy + 1), value(ix + 1, iy + 1), tx);
        return mix(top, bottom, ty);
    }

private:
    // The slope is zero at 0 and 1, so neighbouring cells join without a visible crease. A quarter
    // of the way across gives about 0.16.
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    static double mix(double a, double b, double t) { return a + (b - a) * t; }
    double value(int x, int y) const
    {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(m_cols);
        return m_values[row + static_cast<std::size_t>(x)];
    }

    int m_cell;
    int m_cols = 0;
    int m_rows = 0;
    std::vector<double> m_values;
};

void drawTexture(QImage& image)
{
    const CValueNoise coarse(64, 7), middle(24, 11), fine(8, 13);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The weights add up to 1, so n stays in [0, 1] like the layers themselves.
            const double n = 0.5 * coarse.at(x, y) + 0.33 * middle.at(x, y) + 0.17 * fine.at(x, y);
            // Maps n from [0, 1] to about [0.1, 1], which keeps blue between roughly 50 and 140,
            // green at 26 or less and red at 8 or less.
            const double v = 0.55 + 0.9 * (n - 0.5); // keep the mottling gentle
            image.setPixel(x, y,
                           qRgb(static_cast<int>(8 * v), static_cast<int>(26 * v),
                                static_cast<int>(40 + 100 * v)));
        }
    }
}

QFont titleFont()
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(38);
    font.setBold(true);
    font.setItalic(true);
    // QFontInfo names the font really in use, while QFont still names the one asked for; a
    // difference reveals a substitute.
    if (QFontInfo(font).family() != font.family()) {
        // Another face would make another picture; better no picture.
        std::fprintf(stderr, "picturegen: the font \"Liberation Serif\" is not installed\n");
        std::exit(1);
    }
    return font;
}

void drawTitle(QImage& image)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath title;
    title.addText(22, 48, titleFont(), QStringLiteral("Quillan Setup Utility"));
    p.setPen(Qt::NoPen);
    // Paints the farthest and faintest copy first: offset 4 with alpha 90, then 3 with 130, then 2
    // with 170. Where the copies overlap, the shadow builds up darkest close to the letters.
    for (int i = 3; i >= 1; --i) { // a shadow that softens away from the letters
        p.setBrush(QColor(0, 0, 16, 90 + 40 * (3 - i)));
        p.drawPath(title.translated(i + 1, i + 1));
    }
    p.setBrush(Qt::white);
    p.drawPath(title);
}

} // namespace

QImage CSetupBackground::Draw()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    // Must cover the whole image, since its pixels are still undefined here.
    drawTexture(image);
    drawTitle(image);
    return image;
}
