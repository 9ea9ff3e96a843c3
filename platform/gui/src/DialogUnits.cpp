// SPDX-License-Identifier: MIT
#include "platform/gui/DialogUnits.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kRoom = 10000; // more than a line of text needs

// nNumber x nNumerator / nDenominator rounded half away from zero.
int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    const long long product = static_cast<long long>(nNumber) * nNumerator;
    const long long half = nDenominator / 2;
    const long long rounded =
        product >= 0 ? (product + half) / nDenominator : -((-product + half) / nDenominator);
    return static_cast<int>(rounded);
}

} // namespace

CDialogUnits::CDialogUnits(const QFont& font)
{
    const QFontMetrics fm(font);
    const int letters = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_nBaseX = (letters / 26 + 1) / 2;
    // The height a line of text takes when laid out: at a size of a
    // fraction of a pixel it is a pixel more than the rounded cell height,
    // and a one-line label would cut the bottom of its text.
    m_nBaseY =
        std::max(fm.ascent() + fm.descent(),
                 fm.boundingRect(QRect(0, 0, kRoom, kRoom), 0, QStringLiteral("Ag")).height());
}

int CDialogUnits::ToPixelsX(int nUnits) const
{
    return MulDiv(nUnits, m_nBaseX, 4);
}

int CDialogUnits::ToPixelsY(int nUnits) const
{
    return MulDiv(nUnits, m_nBaseY, 8);
}

CRect CDialogUnits::ToPixels(const RECT& rcUnits) const
{
    return {ToPixelsX(rcUnits.left), ToPixelsY(rcUnits.top), ToPixelsX(rcUnits.right),
            ToPixelsY(rcUnits.bottom)};
}

QFont CDialogUnits::TemplateFont(const std::string& face, int nPointSize)
{
    QFont font;
    if (face.empty() || face == "MS Sans Serif" || face == "MS Shell Dlg") {
        font.setFamily(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
    } else {
        font.setFamily(QString::fromStdString(face));
    }
    font.setPointSize(nPointSize > 0 ? nPointSize : 8);
    return font;
}
