/*
 * Paints the ten pictures of the navigation buttons in code. navigationGlyph() prepares a shaded
 * rounded tile on the bar's colour, lets one of the draw functions paint a white pictogram on a
 * separate transparent layer, and lays that layer over the tile. The draw functions share the
 * painter's state from step to step, so pen, brush and composition mode carry over until they are
 * set again. navigationIcons() pairs each result with its picture name.
 */
#include "NavIcons.h"

#include "FrameSkin.h"

#include <QPainterPath>
#include <QPolygonF>

namespace skin {
namespace {

// 48 pixels of picture plus a 13-pixel caption line fit the 73-pixel button with room to
// spare; in the 81-pixel bar the picture starts about 6 pixels down.
constexpr int kGlyphSize = 48;
// Used only to choose which row of the bar supplies the background colour; it does not move the
// glyph.
constexpr qreal kGlyphTopInBar = 6;
constexpr qreal kStroke = 2.3;

// Each pictogram draws white on a transparent layer whose origin is the tile centre, in a
// box of about 24 x 24 pixels. Gaps are cut with DestinationOut so that the tile's own
// gradient shows through them.
using Pictogram = void (*)(QPainter&);

// From here until paint() each drawing call erases according to its alpha, and its colour does not
// matter. White pens and brushes therefore cut fully. A missing paint() would make the following
// shapes erase as well.
void cut(QPainter& p) {
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
}
void paint(QPainter& p) {
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QPen whitePen(qreal width = kStroke) {
    return roundPen(tone::white, width);
}

void drawLock(QPainter& p) {
    QPainterPath shackle;
    shackle.moveTo(-5, -1);
    shackle.lineTo(-5, -5);
    // Starts at the left end, 180 degrees, and sweeps clockwise over the top to the right end. A
    // positive sweep would bulge downwards instead.
    shackle.arcTo(QRectF(-5, -10, 10, 10), 180, -180);
    shackle.lineTo(5, -1);
    p.setPen(whitePen(2.6));
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(tone::white);
    // The body starts at y = -2 and covers the shackle's ends at y = -1, so the two join without a
    // gap.
    p.drawRoundedRect(QRectF(-8.5, -2, 17, 13), 2.5, 2.5);
    cut(p);
    p.drawEllipse(QPointF(0, 3.2), 2.1, 2.1);
    // The slot starts at 3.5, inside the circle that reaches down to 5.3, so both cuts merge into
    // one keyhole.
    p.drawRoundedRect(QRectF(-0.9, 3.5, 1.8, 4.2), 0.8, 0.8);
    paint(p);
}

void drawMonitor(QPainter& p) {
    p.setPen(whitePen());
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-10.5, -9, 21, 14.5), 2, 2);
    p.drawLine(QPointF(0, 6), QPointF(0, 9.5));
    p.drawLine(QPointF(-5, 10), QPointF(5, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(tone::white);
    p.drawPolygon(QPolygonF({QPointF(-2.5, -5.3), QPointF(4.3, -1.8), QPointF(-2.5, 1.7)}));
}

void drawMortarboard(QPainter& p) {
    const QPolygonF top({QPointF(0, -9), QPointF(12, -3.5), QPointF(0, 2), QPointF(-12, -3.5)});
    QPainterPath under;
    under.moveTo(-6.5, -1);
    under.lineTo(-6.5, 4.5);
    under.cubicTo(-3, 7.8, 3, 7.8, 6.5, 4.5);
    under.lineTo(6.5, -1);
    under.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(tone::white);
    p.drawPath(under);
    cut(p);
    // Cuts the board's shape with a 3.4-pixel outline before painting the board itself. Half of
    // the stroke lies outside the shape, which leaves a gap of 1.7 pixels between board and cap.
    p.setPen(roundPen(tone::white, 3.4));
    p.drawPolygon(top);
    paint(p);
    p.setPen(Qt::NoPen);
    p.drawPolygon(top);
    p.setPen(whitePen(1.7));
    p.drawLine(QPointF(9.5, -2.4), QPointF(9.5, 5));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(9.5, 6.2), 1.7, 1.7);
}

void drawNotepad(QPainter& p) {
    p.setPen(whitePen());
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-10.5, -10.5, 15, 21), 2, 2);
    p.setPen(whitePen(2));
    p.drawLine(QPointF(-6.5, -5.5), QPointF(0.5, -5.5));
    p.drawLine(QPointF(-6.5, -1), QPointF(0.5, -1));
    p.drawLine(QPointF(-6.5, 3.5), QPointF(-2.5, 3.5));

    // The pencil is built upright around its own origin, then turned 38 degrees clockwise, which
    // points its tip to the lower left. save() and restore() confine that transform to the pencil.
    p.save();
    p.translate(6.5, 0.5);
    p.rotate(38);
    QPainterPath pencil;
    pencil.addRect(QRectF(-2.7, -9, 5.4, 12.5));
    // The tip starts at y = 4.5 while the shaft ends at 3.5, and that one-pixel gap separates the
    // two parts.
    pencil.moveTo(-2.7, 4.5);
    pencil.lineTo(2.7, 4.5);
    pencil.lineTo(0, 9);
    pencil.closeSubpath();
    // Clears the notepad's lines under the pencil and 1.6 pixels around it, so the pencil does not
    // merge with the page.
    cut(p);
    p.setPen(roundPen(tone::white, 3.2));
    p.setBrush(tone::white);
    p.drawPath(pencil);
    paint(p);
    p.setPen(Qt::NoPen);
    p.drawPath(pencil);
    p.restore();
}

void drawClipboard(QPainter& p) {
    p.setPen(whitePen());
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-8.5, -8, 17, 19.5), 2.5, 2.5);
    cut(p);
    p.setPen(Qt::NoPen);
    p.setBrush(tone::white);
    // Removes the part of the board's upper edge behind the clip. The clip painted next is smaller
    // by about 1.5 pixels on each side, which leaves a visible gap. It is filled by the white
    // brush set here.
    p.drawRoundedRect(QRectF(-6, -12.5, 12, 7.5), 2, 2);
    paint(p);
    p.drawRoundedRect(QRectF(-4.5, -11.2, 9, 5), 1.5, 1.5);
    QPainterPath tick;
    tick.moveTo(-4.5, 2);
    tick.lineTo(-1.2, 5.3);
    tick.lineTo(5, -1.5);
    p.setPen(whitePen(2.7));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

void drawCompass(QPainter& p) {
    p.setPen(whitePen());
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 10.8, 10.8);
    p.save();
    p.rotate(40);
    p.setPen(Qt::NoPen);
    p.setBrush(tone::white);
    p.drawPolygon(QPolygonF({QPointF(0, -8), QPointF(3, 0), QPointF(-3, 0)}));
    // The translucent half tells the two ends of the needle apart although both are white.
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawPolygon(QPolygonF({QPointF(0, 8), QPointF(3, 0), QPointF(-3, 0)}));
    cut(p);
    p.setBrush(tone::white);
    p.drawEllipse(QPointF(0, 0), 1.3, 1.3);
    paint(p);
    p.restore();
}

QPainterPath bubble(const QRectF& body, const QPolygonF& tail) {
    QPainterPath path;
    path.addRoundedRect(body, 3.5, 3.5);
    QPainterPath tailPath;
    tailPath.addPolygon(tail);
    tailPath.closeSubpath();
    // Uniting the shapes removes the edges inside them, so a stroked outline shows no line between
    // body and tail. The tail has to overlap the body for this: the front body ends at y = 2 and
    // its tail starts at y = 1.
    return path.united(tailPath);
}

void drawBubbles(QPainter& p) {
    const QPainterPath back =
        bubble(QRectF(-1.5, -2.5, 13.5, 10.5),
               QPolygonF({QPointF(5, 7), QPointF(10, 7), QPointF(9.5, 11.5)}));
    const QPainterPath front =
        bubble(QRectF(-12, -11, 17, 13),
               QPolygonF({QPointF(-9, 1), QPointF(-3.5, 1), QPointF(-9.5, 6.5)}));
    // The order matters: the rear bubble is outlined first, the front one then clears its area
    // plus a margin of 1.7 pixels, and only after that is it filled. Otherwise the rear outline
    // would touch it.
    p.setPen(whitePen(2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(back);
    cut(p);
    p.setPen(roundPen(tone::white, 3.4));
    p.setBrush(tone::white);
    p.drawPath(front);
    paint(p);
    p.setPen(Qt::NoPen);
    p.drawPath(front);
    cut(p);
    p.setFont(cjkFont(12, true));
    // Text is drawn with the pen, which was switched off for the fill. Without a pen the question
    // mark would not be cut at all.
    p.setPen(tone::white);
    p.drawText(QRectF(-12, -11, 17, 13), Qt::AlignCenter, QStringLiteral("?"));
    paint(p);
}

void drawRisingChart(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(tone::white);
    // The bars grow upwards from a common foot at y = 9.5: 3.5 + 6, -0.5 + 10 and -4.5 + 14.
    p.drawRoundedRect(QRectF(-9.5, 3.5, 4.6, 6), 1, 1);
    p.drawRoundedRect(QRectF(-2.3, -0.5, 4.6, 10), 1, 1);
    p.drawRoundedRect(QRectF(4.9, -4.5, 4.6, 14), 1, 1);
    p.setPen(whitePen(2));
    p.drawLine(QPointF(-11.5, 11.5), QPointF(11.5, 11.5));

    QPainterPath trend;
    trend.moveTo(-10.5, -1.5);
    trend.lineTo(-3.5, -6.5);
    trend.lineTo(0.5, -4);
    trend.lineTo(8, -10.5);
    cut(p);
    // The erasing stroke is 3 pixels wider than the trend line drawn over it, which leaves 1.5
    // pixels of gap on either side where the line crosses the bars.
    p.setPen(roundPen(tone::white, 5.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trend);
    paint(p);
    p.setPen(whitePen(2.2));
    p.drawPath(trend);
    p.setPen(Qt::NoPen);
    p.setBrush(tone::white);
    p.drawPolygon(QPolygonF({QPointF(11, -13), QPointF(4.5, -11.6), QPointF(9.6, -6.6)}));
}

void drawLifebuoy(QPainter& p) {
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), 11, 11);
    ring.addEllipse(QPointF(0, 0), 5.2, 5.2);
    // The odd-even rule leaves the inner circle empty, which turns the two ellipses into a ring.
    ring.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(tone::white);
    p.drawPath(ring);
    cut(p);
    // Two opposite quarters are made translucent for the stripes of a buoy.
    p.setBrush(QColor(0, 0, 0, 140));
    // Qt counts pie angles in sixteenths of a degree, hence the factor 16. The cuts cover the top
    // and bottom quarters, and alpha 140 removes 140 / 255, about 55 percent, of the white.
    p.drawPie(QRectF(-12, -12, 24, 24), 45 * 16, 90 * 16);
    p.drawPie(QRectF(-12, -12, 24, 24), 225 * 16, 90 * 16);
    p.setPen(QPen(tone::white, 1.4));
    for (int i = 0; i < 4; ++i) {
        p.save();
        // Erases a thin line at 45, 135, 225 and 315 degrees, exactly where the quarters meet.
        // Each runs from radius 4.5 to 11.5, past both edges of the ring.
        p.rotate(45 + 90 * i);
        p.drawLine(QPointF(4.5, 0), QPointF(11.5, 0));
        p.restore();
    }
    paint(p);
}

void drawHouse(QPainter& p) {
    p.setPen(whitePen(2.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(-11, -0.5), QPointF(0, -10.5), QPointF(11, -0.5)}));
    p.setPen(Qt::NoPen);
    p.setBrush(tone::white);
    p.drawRoundedRect(QRectF(-7.5, -2, 15, 12.5), 1.5, 1.5);
    cut(p);
    // The door reaches y = 10.7, just beyond the wall's lower edge at 10.5, so no white strip
    // remains under it.
    p.drawRoundedRect(QRectF(-2.4, 3.5, 4.8, 7.2), 1, 1);
    paint(p);
}

QImage navigationGlyph(Pictogram pictogram) {
    // Samples the bar at the glyph's middle row, 6 + 48 / 2 = 30, since the picture gets a single
    // background colour.
    const QColor background = navigationBarColour(kGlyphTopInBar + kGlyphSize / 2.0);
    QImage image = canvas(kGlyphSize, kGlyphSize, background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(4, 3, 40, 40);

    p.setPen(Qt::NoPen);
    // Builds a soft shadow from three faint layers, widest first. For i = 3 the shape moves down
    // 2.7 pixels and grows 1.5 on each side; where layers overlap, the shadow gets darker. The
    // tile is painted over them afterwards.
    for (int i = 3; i >= 1; --i) {
        p.setBrush(QColor(tone::deep.red(), tone::deep.green(), tone::deep.blue(), 16));
        p.drawRoundedRect(tile.translated(0, 0.9 * i).adjusted(-0.5 * i, 0, 0.5 * i, 0), 11, 11);
    }
    QLinearGradient body(tile.topLeft(), tile.bottomRight());
    body.setColorAt(0.0, tone::bright);
    body.setColorAt(1.0, tone::deep);
    p.setBrush(body);
    p.drawRoundedRect(tile, 10, 10);

    // A faint sheen on the upper half keeps the flat tile from looking dull.
    QPainterPath tileShape;
    tileShape.addRoundedRect(tile, 10, 10);
    p.save();
    p.setClipPath(tileShape);
    p.setBrush(QColor(255, 255, 255, 26));
    // The ellipse is centred at y = 3 - 6 = -3 with a vertical radius of 24, so it ends at y = 21,
    // just above the tile's centre at 23. The clip keeps it within the rounded corners.
    p.drawEllipse(QPointF(tile.center().x(), tile.top() - 6), 32, 24);
    p.restore();

    // Pictograms erase with DestinationOut, which on `image` itself would punch holes through the
    // tile and background too. On their own layer they remove only their own white.
    QImage layer(kGlyphSize, kGlyphSize, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before `layer` is drawn, so all its output is finished
        // by then.
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::TextAntialiasing);
        lp.translate(tile.center());
        pictogram(lp);
    }
    p.drawImage(0, 0, layer);
    return image;
}

}  // namespace

// Renders all ten pictures anew on each call. drawBubbles() sets a font and draws text, so a
// QGuiApplication has to exist first.
PictureList navigationIcons() {
    // The numbering follows the picture names the navigation buttons load, not their order
    // on the bar: bg6 belongs to the online courses, bg5 to the exam guide.
    return {
        {QStringLiteral("bg0"), navigationGlyph(drawHouse)},        // 首页
        {QStringLiteral("bg1"), navigationGlyph(drawLock)},         // 登陆设置
        {QStringLiteral("bg2"), navigationGlyph(drawMonitor)},      // 操作演示
        {QStringLiteral("bg3"), navigationGlyph(drawNotepad)},      // 章节练习
        {QStringLiteral("bg4"), navigationGlyph(drawClipboard)},    // 模拟考场
        {QStringLiteral("bg5"), navigationGlyph(drawCompass)},      // 考试指南
        {QStringLiteral("bg6"), navigationGlyph(drawMortarboard)},  // 网络课程
        {QStringLiteral("bg7"), navigationGlyph(drawBubbles)},      // 答疑板
        {QStringLiteral("bg8"), navigationGlyph(drawRisingChart)},  // 学习进阶
        {QStringLiteral("bg9"), navigationGlyph(drawLifebuoy)},     // 帮助中心
    };
}

}  // namespace skin
