/*
 * Draws six banners of one size and pairs each with the name it is saved under. The table at the
 * end picks colour, mark and caption; badge() lays down the ramps and edge lines, has drawMark()
 * put the pictogram in the left square, then centres the caption in the rest. Captions are
 * measured with font metrics, so a QGuiApplication must exist first.
 */
#include "ReviewBadges.h"

#include <QFontMetricsF>
#include <QPolygonF>

namespace skin {
namespace {

// The banners show on the light practice side panel and on the dark exam header alike,
// so they fill their whole rectangle and carry their own colour.
constexpr int kWidth = 150;
// Also the side of the icon square, so a larger value narrows the caption area, now 150 - 36 = 114
// pixels.
constexpr int kHeight = 36;

enum class Mark { List, Cross, Circle, Again };

void drawMark(QPainter& p, Mark mark, const QPointF& c) {
    p.setPen(roundPen(tone::white, 2.2));
    p.setBrush(Qt::NoBrush);
    switch (mark) {
        case Mark::List:
            for (int i = -1; i <= 1; ++i) {
                const qreal y = c.y() + 5.5 * i;
                p.drawPoint(QPointF(c.x() - 6, y));
                p.drawLine(QPointF(c.x() - 2, y), QPointF(c.x() + 7, y));
            }
            break;
        case Mark::Cross:
            p.drawLine(c + QPointF(-5.5, -5.5), c + QPointF(5.5, 5.5));
            p.drawLine(c + QPointF(5.5, -5.5), c + QPointF(-5.5, 5.5));
            break;
        case Mark::Circle: {
            QPen dashed = roundPen(tone::white, 2.2);
            // Dash lengths count in pen widths: 1.6 x 2.2 draws about 3.5 pixels, then 4.8 are
            // skipped. Round caps add 1.1 at both ends, so the visible gap is nearer 2.6.
            dashed.setDashPattern({1.6, 2.2});
            p.setPen(dashed);
            p.drawEllipse(c, 7, 7);
            break;
        }
        case Mark::Again: {
            // Sixteenths of a degree, counter-clockwise from three o'clock: the arc runs from 100
            // to 390 degrees, leaving 30 to 100 open.
            p.drawArc(QRectF(c.x() - 7, c.y() - 7, 14, 14), 100 * 16, 290 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(tone::white);
            // Follows the arc's start, 7 x cos 100° being about -1.2; change radius or start angle
            // and this must move too.
            const QPointF tip = c + QPointF(-1.2, -7);
            p.drawPolygon(
                QPolygonF({tip + QPointF(-4.2, 0), tip + QPointF(1.6, -4), tip + QPointF(1.6, 4)}));
            break;
        }
    }
}

QImage badge(const QColor& color, Mark mark, const QString& text) {
    QImage image = canvas(kWidth, kHeight, color);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r = image.rect();
    p.fillRect(r, verticalRamp(r, color.lighter(118), color));
    const QRectF iconBox(0, 0, kHeight, kHeight);
    p.fillRect(iconBox, verticalRamp(iconBox, color, color.darker(125)));
    p.fillRect(QRectF(0, 0, kWidth, 1), QColor(255, 255, 255, 70));
    p.fillRect(QRectF(0, kHeight - 1, kWidth, 1), color.darker(140));
    drawMark(p, mark, iconBox.center());

    const QFont font = cjkFont(16, true);
    p.setFont(font);
    p.setPen(tone::white);
    const QRectF textBox(kHeight, 0, kWidth - kHeight, kHeight);
    const QFontMetricsF metrics(font);
    const qreal x = textBox.left() + (textBox.width() - metrics.horizontalAdvance(text)) / 2;
    // A cap height of 12 gives (36 + 12) / 2 + 1 = 25, one pixel below exact centring.
    const qreal baseline = (kHeight + metrics.capHeight()) / 2.0 + 1;
    p.drawText(QPointF(x, baseline), text);
    return image;
}

}  // namespace

PictureList reviewBadges() {
    return {
        {QStringLiteral("a_1"), badge(tone::deep, Mark::List, QStringLiteral("全部答案"))},
        {QStringLiteral("e_1"), badge(tone::red, Mark::Cross, QStringLiteral("查看错题"))},
        {QStringLiteral("e_2"), badge(tone::red, Mark::Cross, QStringLiteral("错题与未答"))},
        {QStringLiteral("n_1"), badge(tone::amber, Mark::Circle, QStringLiteral("未做题目"))},
        {QStringLiteral("n_2"), badge(tone::amber, Mark::Circle, QStringLiteral("未答题目"))},
        {QStringLiteral("s_1"), badge(tone::green, Mark::Again, QStringLiteral("重新作答"))},
    };
}

}  // namespace skin
