// SPDX-License-Identifier: MIT
// Cost of the drawing context's operations next to the plain QPainter calls
// that do the same on the same image, as a report view draws them: bars,
// one line of text per row, rules. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/gui/bench-drawing
#include "platform/gui/DC.h"
#include "platform/gui/QtConvert.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Times drawing through CDC and through a bare QPainter in matching pairs: filled bars, a text
// line and a straight line. Each benchmark draws on its own white 800 x 600 image, set up outside
// the timed loop, so the two halves of a pair share coordinates but no state. The main function
// must create the QApplication before running them, as fonts depend on it.
const char kPath[] = "/home/user/projects/kelvo/build/platform/src/gui";

struct TSurface
{
    TSurface() : image(800, 600, QImage::Format_RGB32) { image.fill(Qt::white); }
    QImage image;
};

void CdcFillSolidRect(benchmark::State& state)
{
    // Declared before the context that draws on it, so the image is destroyed last.
    TSurface s;
    CDC dc;
    dc.AttachDevice(&s.image);
    int y = 0;
    for (auto _ : state) {
        dc.FillSolidRect(10, y, 200, 12, RGB(0, 0, 255));
        // After 572 comes 585 % 580 = 5; y stays below 580, so a bar ends by row 591 of 600.
        y = (y + 13) % 580;
    }
}

void QtFillRect(benchmark::State& state)
{
    TSurface s;
    QPainter painter(&s.image);
    int y = 0;
    for (auto _ : state) {
        painter.fillRect(QRect(10, y, 200, 12), QColor(0, 0, 255));
        y = (y + 13) % 580;
    }
}

void CdcTextOut(benchmark::State& state)
{
    TSurface s;
    CDC dc;
    dc.AttachDevice(&s.image);
    dc.SetBkMode(TRANSPARENT);
    int y = 0;
    for (auto _ : state) {
        dc.TextOut(10, y, kPath, static_cast<int>(sizeof kPath - 1));
        y = (y + 13) % 580;
    }
}

void QtDrawText(benchmark::State& state)
{
    TSurface s;
    QPainter painter(&s.image);
    const QString text = QString::fromUtf8(kPath);
    int y = 0;
    for (auto _ : state) {
        // Font and pen are set in the loop and so are timed; the UTF-8 conversion above is not.
        painter.setFont(QApplication::font());
        painter.setPen(Qt::black);
        // drawText takes the baseline, so the ascent puts the text's top at y.
        painter.drawText(QPoint(10, y + painter.fontMetrics().ascent()), text);
        y = (y + 13) % 580;
    }
}

// state.range(0): 0 horizontal, 1 diagonal.
void CdcLineTo(benchmark::State& state)
{
    TSurface s;
    CDC dc;
    dc.AttachDevice(&s.image);
    const int dy = state.range(0) ? 200 : 0;
    for (auto _ : state) {
        dc.MoveTo(10, 10);
        dc.LineTo(210, 10 + dy);
    }
}

void QtDrawLine(benchmark::State& state)
{
    TSurface s;
    QPainter painter(&s.image);
    // Width 0 is a cosmetic pen: one pixel wide under any transform.
    painter.setPen(QPen(Qt::black, 0));
    const int dy = state.range(0) ? 200 : 0;
    for (auto _ : state)
        painter.drawLine(10, 10, 210, 10 + dy);
}

BENCHMARK(CdcFillSolidRect);
BENCHMARK(QtFillRect);
BENCHMARK(CdcTextOut);
BENCHMARK(QtDrawText);
BENCHMARK(CdcLineTo)->Arg(0)->Arg(1);
BENCHMARK(QtDrawLine)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
