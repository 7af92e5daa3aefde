/*
 * Provides the stateless building blocks the picture families paint with: opaque canvases, fonts,
 * pens, ramps and wave decoration. The paint functions draw on the caller's painter and leave its
 * pen and brush as they were. paintWaves() stacks three shapes from wave(), using mix() for the
 * middle colour.
 */
#include "SkinCanvas.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace skin {

QImage canvas(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill must come before any drawing.
    image.fill(fill);
    return image;
}

QFont cjkFont(int pixelSize, bool bold) {
    QFont font(kCjkFamily);
    // Pixels rather than points, so the screen's DPI does not change caption sizes.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QLinearGradient verticalRamp(const QRectF& rect, const QColor& top, const QColor& bottom) {
    QLinearGradient ramp(rect.topLeft(), rect.bottomLeft());
    ramp.setColorAt(0.0, top);
    ramp.setColorAt(1.0, bottom);
    return ramp;
}

void paintTitleRamp(QPainter& painter, const QRectF& rect) {
    painter.fillRect(rect, verticalRamp(rect, tone::titleTop, tone::titleBottom));
    painter.fillRect(QRectF(rect.left(), rect.top(), rect.width(), 1), tone::titleHighlight);
    // QRectF::bottom() is top + height, unlike QRect's, so a bar 30 high gets its shade in row 29.
    painter.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), tone::titleShade);
}

QPen roundPen(const QColor& color, qreal width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

namespace {

// One wave: a sine ridge across rect whose crest sits at crestY, closed along the bottom.
QPainterPath wave(const QRectF& rect, qreal crestY, qreal amplitude, qreal periods, qreal phase) {
    QPainterPath path;
    const int steps = 96;
    path.moveTo(rect.left(), rect.bottom());
    for (int i = 0; i <= steps; ++i) {
        const qreal t = static_cast<qreal>(i) / steps;
        const qreal x = rect.left() + t * rect.width();
        // The sine swings around crestY, so the ridge peaks at crestY - amplitude.
        const qreal y = crestY + amplitude * std::sin(2 * std::numbers::pi * periods * t + phase);
        path.lineTo(x, y);
    }
    path.lineTo(rect.right(), rect.bottom());
    path.closeSubpath();
    return path;
}

}  // namespace

void paintWaves(QPainter& painter, const QRectF& rect, qreal height, const QColor& back,
                const QColor& front) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal top = rect.bottom() - height;
    const qreal amplitude = height * 0.16;
    painter.setBrush(back);
    // For height 100 the amplitude is 16 and the midline top + 16, so the back wave just touches
    // top. Each path reaches down to the bottom edge, so painting must go from back to front.
    painter.drawPath(wave(rect, top + amplitude, amplitude, 1.1, 0.4));
    painter.setBrush(mix(back, front, 0.5));
    painter.drawPath(wave(rect, top + height * 0.42, amplitude * 0.9, 0.8, 2.2));
    painter.setBrush(front);
    painter.drawPath(wave(rect, top + height * 0.7, amplitude * 0.7, 1.3, 4.0));
    painter.restore();
}

QColor mix(const QColor& a, const QColor& b, qreal t) {
    // Rounds to nearest: 100 and 201 at 0.5 give 151. t is not clamped, and alpha is dropped, so
    // the blend is opaque.
    const auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()));
}

}  // namespace skin
