/*
 * Paints the pictures of the main window's frame: the title bar, the navigation bar and the window
 * buttons, which frameSkin returns under their picture names. The title bar and the buttons have
 * the same height and use the same ramp, so a button continues the bar's ground.
 * navigationBarColour computes the navigation bar's ground at a given height from the same two
 * colours and the same ramp length, so the two have to change together.
 */
#include "FrameSkin.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>

namespace skin {
namespace {

// Natural sizes of the stretched bars: the client width of the main window and the bar
// heights of its layout.
constexpr int kWindowWidth = 994;
constexpr int kTitleHeight = 33;
constexpr int kNavigationHeight = 81;
constexpr int kFrameButtonWidth = 57;
// Taken off the navigation bar's height before its ramp is laid out: the ramp covers 81 - 2 = 79
// pixels, and the accent line fills the last two.
constexpr int kAccentHeight = 2;

QImage titleBar() {
    QImage image = canvas(kWindowWidth, kTitleHeight, tone::titleBottom);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintTitleRamp(p, image.rect());

    // The product mark: a white tile with a tick, the same motif as the exam pictogram.
    const QRectF mark(10.5, 6.5, 20, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(tone::white);
    p.drawRoundedRect(mark, 5, 5);
    QPainterPath tick;
    tick.moveTo(mark.left() + 5, mark.top() + 10.5);
    tick.lineTo(mark.left() + 8.5, mark.top() + 14);
    tick.lineTo(mark.left() + 15, mark.top() + 6.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(tone::deep, 2.4));
    p.drawPath(tick);

    // The window has no system caption, so the bar carries the program's name.
    const QFont titleFont = cjkFont(16, true);
    const QString title = QStringLiteral("ruz题库软件");
    p.setFont(titleFont);
    p.setPen(tone::white);
    const qreal titleLeft = 40;
    const QFontMetricsF titleMetrics(titleFont);
    // Centres the capital letters, not the whole line box: with a cap height of 12 the baseline is
    // (33 + 12) / 2 + 0.5 = 23, so capitals span 11 to 23.
    const qreal baseline = (kTitleHeight + titleMetrics.capHeight()) / 2.0 + 0.5;
    p.drawText(QPointF(titleLeft, baseline), title);

    // Measured from the drawn title, so the separator and the subtitle move along when the title
    // or its font changes.
    const qreal separator = titleLeft + titleMetrics.horizontalAdvance(title) + 12;
    p.fillRect(QRectF(separator, 10, 1, 13), QColor(255, 255, 255, 90));
    const QFont subtitleFont = cjkFont(12);
    p.setFont(subtitleFont);
    // Paler than the soft blue, so that it reads on the bright top of the ramp too.
    p.setPen(QColor(0xe6, 0xed, 0xff));
    p.drawText(QPointF(separator + 12, baseline - 1), QStringLiteral("Examination System"));
    return image;
}

QImage navigationBar() {
    QImage image = canvas(kWindowWidth, kNavigationHeight, tone::barBottom);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(0, 0, kWindowWidth, kNavigationHeight - kAccentHeight);
    p.fillRect(body, verticalRamp(body, tone::barTop, tone::barBottom));
    // Drawn after the ramp, which would otherwise cover this highlight along the top edge.
    p.fillRect(QRectF(0, 0, kWindowWidth, 1), tone::white);

    // The nine buttons take the left 729 pixels; the free right end gets quiet rings.
    p.save();
    // The largest ring has radius 134 around (930, 6) and the filled circle at (842, 70) reaches y
    // = 96; the clip keeps both within the 79 pixels above the accent line.
    p.setClipRect(body);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        // From the first ring to the sixth the blend goes from 0 to 0.75 toward the bar's lower
        // colour, so the outer rings fade into the ground.
        p.setPen(QPen(mix(tone::pale, tone::barBottom, 0.15 * i), 1.2));
        const qreal r = 34 + 20 * i;
        p.drawEllipse(QPointF(930, 6), r, r);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(QPointF(842, 70), 26, 26);
    p.setBrush(QColor(tone::pale.red(), tone::pale.green(), tone::pale.blue(), 140));
    p.drawEllipse(QPointF(790, 18), 9, 9);
    p.restore();

    const QRectF accent(0, kNavigationHeight - kAccentHeight, kWindowWidth, kAccentHeight);
    p.fillRect(accent, tone::deep);
    return image;
}

enum class FrameGlyph { Minimise, Close, Maximise, Restore };

// Paints one button as wide as kFrameButtonWidth and as high as the title bar, ground first and
// glyph on top. Only outlines are drawn, so overlapping shapes would show through each other.
QImage frameButton(FrameGlyph glyph) {
    QImage image = canvas(kFrameButtonWidth, kTitleHeight, tone::titleBottom);
    QPainter p(&image);
    paintTitleRamp(p, image.rect());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(tone::white, 1.5));
    p.setBrush(Qt::NoBrush);
    // Glyphs sit on a 10 x 10 box in the middle of the button.
    const qreal cx = kFrameButtonWidth / 2.0;
    const qreal cy = kTitleHeight / 2.0;
    const QRectF box(cx - 5, cy - 5, 10, 10);
    switch (glyph) {
        case FrameGlyph::Minimise:
            p.drawLine(QPointF(box.left(), cy + 0.5), QPointF(box.right(), cy + 0.5));
            break;
        case FrameGlyph::Close:
            p.drawLine(box.topLeft(), box.bottomRight());
            p.drawLine(box.topRight(), box.bottomLeft());
            break;
        case FrameGlyph::Maximise:
            p.drawRect(box);
            // A second line just under the top edge thickens it, like a window's caption.
            p.drawLine(box.topLeft() + QPointF(0, 1.2), box.topRight() + QPointF(0, 1.2));
            break;
        case FrameGlyph::Restore: {
            // Both squares are 7.5 wide and together fill the 10 x 10 box, the front one at the
            // lower left and the back one shifted 2.5 right and up.
            const QRectF front = box.adjusted(0, 2.5, -2.5, 0);
            const QRectF back = front.translated(2.5, -2.5);
            QPainterPath behind;
            // Traces just the part of the back square that the front one leaves visible, from the
            // front's top edge round to its right edge, because the unfilled front square would
            // not hide the rest.
            behind.moveTo(back.left(), front.top());
            behind.lineTo(back.topLeft());
            behind.lineTo(back.topRight());
            behind.lineTo(back.right(), back.bottom());
            behind.lineTo(front.right(), back.bottom());
            p.drawPath(behind);
            p.drawRect(front);
            break;
        }
    }
    return image;
}

}  // namespace

QColor navigationBarColour(qreal y) {
    // A y of 39.5 gives the even mix; values above the bar or down in the accent line are held to
    // the nearer end colour.
    const qreal t = std::clamp(y / (kNavigationHeight - kAccentHeight), 0.0, 1.0);
    return mix(tone::barTop, tone::barBottom, t);
}

// Every call paints the pictures anew. The title bar measures and draws text, so a QGuiApplication
// must exist first.
PictureList frameSkin() {
    return {
        {QStringLiteral("copy"), titleBar()},
        {QStringLiteral("top"), navigationBar()},
        {QStringLiteral("spm"), frameButton(FrameGlyph::Minimise)},
        {QStringLiteral("spc"), frameButton(FrameGlyph::Close)},
        {QStringLiteral("spx"), frameButton(FrameGlyph::Maximise)},
        {QStringLiteral("spx1"), frameButton(FrameGlyph::Restore)},
    };
}

}  // namespace skin
