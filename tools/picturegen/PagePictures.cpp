// SPDX-License-Identifier: MIT
#include "PagePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// Paints the 100 x 100 page pictures with QPainter. Each public method fills the ground, opens a
// painter on it, calls begin and then paints from back to front, a shape's shadow before the shape
// itself. The helpers share the painter's state: they expect no pen on entry, and those that set
// one for an outline or a line clear it before returning. The brush is left as last set, so a new
// colour has to be set before the shape that needs it.
QImage ground()
{
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(CPagePictures::Ground);
    return image;
}

void begin(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Without this Qt's default black pen would outline the filled shapes.
    p.setPen(Qt::NoPen);
}

// Soft shadow offset down and right, so the drawings stand off the ground.
void shadow(QPainter& p, const QPainterPath& shape)
{
    // Saving and restoring keeps the offset and the dark brush from reaching the shape drawn next.
    // The pen is not changed here, so callers set an outline pen only after this call.
    p.save();
    p.translate(3, 3);
    p.setBrush(QColor(8, 20, 60, 150));
    p.drawPath(shape);
    p.restore();
}

// Cuts each corner off r pixels along both of its edges and bridges the gap with a curve whose
// control point is the corner. In the sign of Welcome the base runs from (92,86) to (8,86), so
// with r = 8 the right corner's curve ends at (84,86). The points must differ, as the edge lengths
// are divisors, and r should stay below half the shortest edge or neighbouring cuts overlap.
QPainterPath roundedTriangle(QPointF a, QPointF b, QPointF c, qreal r)
{
    QPainterPath path;
    const QPointF pts[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        // Adding 2 instead of subtracting 1 keeps the index from going negative: corner 0 has
        // corner 2 before it.
        const QPointF prev = pts[(i + 2) % 3], cur = pts[i], next = pts[(i + 1) % 3];
        const QPointF toPrev = prev - cur, toNext = next - cur;
        const QPointF p1 = cur + toPrev * (r / std::hypot(toPrev.x(), toPrev.y()));
        const QPointF p2 = cur + toNext * (r / std::hypot(toNext.x(), toNext.y()));
        if (i == 0)
            path.moveTo(p1);
        else
            path.lineTo(p1);
        path.quadTo(cur, p2);
    }
    path.closeSubpath();
    return path;
}

// A 3.5-inch diskette: dark body with a clipped corner, metal shutter, label.
void drawFloppy(QPainter& p, const QRectF& r)
{
    // The details scale with the width alone, so r is expected to be square.
    const qreal s = r.width();
    QPainterPath body;
    body.moveTo(r.left(), r.top());
    body.lineTo(r.right() - s * 0.1, r.top());
    body.lineTo(r.right(), r.top() + s * 0.1);
    body.lineTo(r.right(), r.bottom());
    body.lineTo(r.left(), r.bottom());
    body.closeSubpath();
    shadow(p, body);
    p.setBrush(QColor(40, 40, 48));
    p.drawPath(body);
    p.setBrush(QColor(190, 196, 204)); // shutter
    p.drawRect(QRectF(r.left() + s * 0.25, r.top(), s * 0.45, s * 0.34));
    p.setBrush(QColor(40, 40, 48));
    // Painted in the body's colour, this looks like an opening through the shutter.
    p.drawRect(QRectF(r.left() + s * 0.52, r.top() + s * 0.05, s * 0.1, s * 0.22));
    p.setBrush(QColor(244, 244, 236)); // label
    p.drawRoundedRect(QRectF(r.left() + s * 0.14, r.top() + s * 0.48, s * 0.72, s * 0.48), 1.5,
                      1.5);
    p.setPen(QPen(QColor(120, 140, 200), 1));
    for (int i = 1; i <= 3; ++i) {
        // The lines fall at 0.60, 0.72 and 0.84 of the size, inside the label, which spans 0.48 to
        // 0.96.
        const qreal y = r.top() + s * (0.48 + 0.12 * i);
        p.drawLine(QPointF(r.left() + s * 0.2, y), QPointF(r.right() - s * 0.2, y));
    }
    p.setPen(Qt::NoPen);
}

// A thick curved arrow with a dark outline, from one point to another.
void drawArrow(QPainter& p, QPointF from, QPointF via, QPointF to)
{
    QPainterPath line(from);
    line.quadTo(via, to);
    const qreal angle = line.angleAtPercent(1.0);
    // Qt measures path angles counter-clockwise while y grows downwards, hence the negated sine.
    // dir is the unit vector in which the curve arrives, so the head turns with it.
    const QPointF dir(std::cos(qDegreesToRadians(angle)), -std::sin(qDegreesToRadians(angle)));
    const QPointF normal(-dir.y(), dir.x());
    QPainterPath head;
    head.moveTo(to + dir * 7);
    head.lineTo(to - dir * 5 + normal * 8);
    head.lineTo(to - dir * 5 - normal * 8);
    head.closeSubpath();

    QPainterPathStroker stroker;
    stroker.setWidth(6);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath shaft(from);
    // The shaft stops at 90 percent of the curve, so that its flat end is hidden in the head and
    // does not show beside the tip.
    shaft.quadTo(via, line.pointAtPercent(0.9));
    // Uniting the two makes one outline; drawn apart, the dark pen would leave a line across the
    // join.
    const QPainterPath arrow = stroker.createStroke(shaft).united(head);
    shadow(p, arrow);
    p.setPen(QPen(QColor(20, 60, 20), 1.5));
    p.setBrush(QColor(80, 220, 60));
    p.drawPath(arrow);
    p.setPen(Qt::NoPen);
}

// Sizes come from the width, and the height of r is ignored: the drawing is 0.92 of the width
// tall, about 44 pixels for a width of 48.
void drawComputer(QPainter& p, const QRectF& r)
{
    const qreal w = r.width();
    QPainterPath whole;
    const QRectF monitor(r.left() + w * 0.1, r.top(), w * 0.8, w * 0.62);
    const QRectF box(r.left(), r.top() + w * 0.68, w, w * 0.24);
    whole.addRoundedRect(monitor, 3, 3);
    whole.addRect(box);
    shadow(p, whole);
    p.setBrush(QColor(150, 150, 140));
    // The neck reaches slightly below the top of the base unit, which is painted later and covers
    // the overlap.
    p.drawRect(QRectF(r.left() + w * 0.38, monitor.bottom(), w * 0.24, w * 0.08)); // neck
    p.setBrush(QColor(222, 220, 204));
    p.drawRoundedRect(monitor, 3, 3);
    p.drawRect(box);
    QLinearGradient screen(monitor.topLeft(), monitor.bottomRight());
    screen.setColorAt(0, QColor(70, 170, 190));
    screen.setColorAt(1, QColor(10, 60, 100));
    p.setBrush(screen);
    p.drawRect(monitor.adjusted(w * 0.08, w * 0.08, -w * 0.08, -w * 0.1));
    p.setBrush(QColor(60, 60, 60)); // diskette slot and lamp of the base unit
    p.drawRect(QRectF(box.left() + w * 0.5, box.top() + w * 0.09, w * 0.38, w * 0.05));
    p.setBrush(QColor(40, 200, 40));
    p.drawRect(QRectF(box.left() + w * 0.1, box.top() + w * 0.09, w * 0.08, w * 0.05));
    p.setBrush(QColor(150, 150, 140));
    p.drawRect(QRectF(box.left(), box.bottom() - 1.5, w, 1.5));
}

void drawQuestionMark(QPainter& p, QPointF top, qreal h)
{
    QPainterPath hook;
    const qreal r = h * 0.27;
    const QPointF c(top.x(), top.y() + r);
    // Moves to the start of the arc first; otherwise arcTo would join it to the path's origin with
    // a straight line.
    hook.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 160);
    // From 160 degrees, at the left, the arc sweeps 230 degrees clockwise over the top to the
    // lower right, where the next curve leads it down into the stem.
    hook.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 160, -230);
    hook.quadTo(QPointF(c.x(), c.y() + r * 1.25), QPointF(c.x(), c.y() + r * 1.9));
    QPainterPathStroker stroker;
    stroker.setWidth(h * 0.14);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath mark = stroker.createStroke(hook);
    mark.addEllipse(QPointF(c.x(), top.y() + h * 0.9), h * 0.09, h * 0.09);
    // Removes the crossings inside the stroked outline, which the dark pen would otherwise trace.
    mark = mark.simplified();
    shadow(p, mark);
    p.setPen(QPen(QColor(90, 0, 0), 1.5));
    p.setBrush(QColor(230, 20, 20));
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
}

} // namespace

QImage CPagePictures::Welcome()
{
    QImage image = ground();
    QPainter p(&image);
    begin(p);
    const QPainterPath sign = roundedTriangle({50, 10}, {92, 86}, {8, 86}, 8);
    shadow(p, sign);
    p.setPen(QPen(QColor(235, 235, 235), 2.5)); // the sign's light rim
    p.setBrush(QColor(12, 12, 12));
    p.drawPath(sign);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 0));
    p.drawEllipse(QPointF(50, 40), 6, 6);
    // Stem, top left serif and foot are one polygon, filled with the yellow still set from the
    // dot.
    QPainterPath stem;
    stem.moveTo(41, 51);
    stem.lineTo(55, 51);
    stem.lineTo(55, 72);
    stem.lineTo(59, 72);
    stem.lineTo(59, 77);
    stem.lineTo(41, 77);
    stem.lineTo(41, 72);
    stem.lineTo(45, 72);
    stem.lineTo(45, 56);
    stem.lineTo(41, 56);
    stem.closeSubpath();
    p.drawPath(stem);
    return image;
}

QImage CPagePictures::Bookshelf()
{
    QImage image = ground();
    QPainter p(&image);
    begin(p);
    const QRectF outer(14, 8, 72, 86);
    QPainterPath frame;
    frame.addRect(outer);
    shadow(p, frame);
    p.setBrush(QColor(120, 70, 30));
    p.drawRect(outer);
    p.setBrush(QColor(70, 38, 14)); // the back panel, in shade
    p.drawRect(QRectF(19, 13, 62, 34));
    p.drawRect(QRectF(19, 53, 62, 36));
    p.setBrush(QColor(156, 96, 44)); // lit front edges of the shelves
    p.drawRect(QRectF(14, 47, 72, 2));
    p.drawRect(QRectF(14, 89, 72, 2));
    p.drawRect(QRectF(14, 8, 72, 2));

    struct TBook
    {
        qreal x, width, height;
        QColor colour;
    };
    // Each x is the one before plus that book's width (21 + 7 = 28), so the books stand touching,
    // up to x = 54.
    const TBook books[] = {{21, 7, 30, QColor(170, 30, 30)},
                           {28, 6, 27, QColor(30, 110, 50)},
                           {34, 8, 31, QColor(40, 60, 150)},
                           {42, 5, 25, QColor(200, 160, 40)},
                           {47, 7, 29, QColor(120, 40, 120)}};
    for (const TBook& b : books) {
        // Measured up from y = 47, the top of the shelf, so books of different heights share one
        // foot line.
        const QRectF spine(b.x, 47 - b.height, b.width, b.height);
        p.setBrush(b.colour);
        p.drawRect(spine);
        p.setBrush(b.colour.lighter(150)); // gilt bands
        p.drawRect(QRectF(b.x + 1, spine.top() + 4, b.width - 2, 1.5));
        p.drawRect(QRectF(b.x + 1, 47 - 6, b.width - 2, 1.5));
    }
    p.save(); // one book leaning on the last of the others, its foot on the shelf
    // Tilting drops the book's lower left corner to about y = 49; the clip keeps it off the
    // shelf's front edge.
    p.setClipRect(QRectF(19, 13, 62, 34));
    // The origin moves to the book's lower right corner, which makes that the pivot. The negative
    // angle leans the top left, to about x = 55, next to the last upright book.
    p.translate(70, 47);
    p.rotate(-20);
    p.setBrush(QColor(30, 120, 130));
    p.drawRect(QRectF(-6, -28, 6, 28));
    p.restore();

    // The cobweb in the empty lower compartment's top-left corner.
    p.setPen(QPen(QColor(225, 225, 230), 0.8));
    // With a brush set, the open rings would be filled as well as stroked.
    p.setBrush(Qt::NoBrush);
    const QPointF corner(19, 53);
    // With y growing downwards, 0 runs along the compartment's top and 90 down its left side.
    const qreal angles[] = {0, 18, 38, 58, 78, 90};
    for (qreal a : angles)
        p.drawLine(
            corner,
            corner + QPointF(std::cos(qDegreesToRadians(a)), std::sin(qDegreesToRadians(a))) * 40);
    for (qreal r = 8; r <= 36; r += 7) {
        QPainterPath ring;
        for (int i = 0; i < 6; ++i) {
            const qreal a = qDegreesToRadians(angles[i]);
            const QPointF pt = corner + QPointF(std::cos(a), std::sin(a)) * r;
            if (i == 0) {
                ring.moveTo(pt);
                continue;
            }
            const qreal mid = qDegreesToRadians((angles[i] + angles[i - 1]) / 2);
            // The control point lies at 0.86 of the radius, so each piece sags towards the corner
            // between two threads.
            ring.quadTo(corner + QPointF(std::cos(mid), std::sin(mid)) * (r * 0.86), pt);
        }
        p.drawPath(ring);
    }
    return image;
}

QImage CPagePictures::Licence()
{
    QImage image = ground();
    QPainter p(&image);
    begin(p);
    const QRectF sheet(20, 14, 60, 72);
    QPainterPath whole;
    whole.addRect(sheet);
    whole.addRoundedRect(QRectF(14, 6, 72, 12), 6, 6);
    whole.addRoundedRect(QRectF(14, 82, 72, 12), 6, 6);
    shadow(p, whole);
    p.setBrush(QColor(250, 240, 180));
    p.drawRect(sheet);
    for (qreal y : {6.0, 82.0}) { // the two rolls, shaded as cylinders
        // The gradient runs from the top of the roll to its bottom, so both rolls are lit from
        // above.
        QLinearGradient roll(0, y, 0, y + 12);
        roll.setColorAt(0, QColor(255, 250, 215));
        roll.setColorAt(0.5, QColor(236, 220, 150));
        roll.setColorAt(1, QColor(190, 165, 90));
        p.setBrush(roll);
        p.drawRoundedRect(QRectF(14, y, 72, 12), 6, 6);
        p.setBrush(QColor(170, 145, 80));
        p.drawEllipse(QRectF(14, y + 1, 6, 10));
        p.drawEllipse(QRectF(80, y + 1, 6, 10));
    }
    // Lines of dummy text: a heading, then ragged lines of words.
    p.setBrush(QColor(90, 80, 60));
    p.drawRect(QRectF(34, 23, 32, 3));
    // Line lengths in pixels from x = 26; the longest ends at 75, inside the sheet's edge at 80.
    const int lengths[] = {48, 44, 47, 30, 46, 49, 41, 26, 45};
    for (int i = 0; i < 9; ++i) {
        qreal x = 26;
        const qreal y = 31 + i * 5.6;
        int word = 0;
        while (x < 26 + lengths[i] - 3) {
            // Word widths of 3 to 11 pixels come from a fixed formula, so the picture is the same
            // on each run. The last word is cut at the line's end: in the first line the sixth
            // would be 10 wide, but only 9 pixels remain before x = 74.
            const qreal w = qMin<qreal>(3 + (i * 7 + word * 5) % 9, 26 + lengths[i] - x);
            p.setBrush(QColor(120, 110, 90));
            p.drawRect(QRectF(x, y, w, 1.8));
            x += w + 2;
            ++word;
        }
    }
    return image;
}

QImage CPagePictures::CopyToComputer()
{
    QImage image = ground();
    QPainter p(&image);
    begin(p);
    drawFloppy(p, QRectF(6, 8, 34, 34));
    drawComputer(p, QRectF(46, 44, 48, 48));
    // Starts just right of the diskette, whose edge is at x = 40, and the tip ends at about y =
    // 43, right above the monitor's top at 44.
    drawArrow(p, {42, 26}, {68, 16}, {70, 36});
    return image;
}

QImage CPagePictures::CopyToQuestion()
{
    QImage image = ground();
    QPainter p(&image);
    begin(p);
    drawFloppy(p, QRectF(6, 8, 34, 34));
    drawQuestionMark(p, {72, 42}, 50);
    // The control point is straight above the end, so the arrow arrives pointing down, its tip at
    // y = 41 just over the question mark.
    drawArrow(p, {42, 26}, {66, 14}, {66, 34});
    return image;
}
