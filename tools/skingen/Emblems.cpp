/*
 * Draws line-art emblems as unfilled strokes in one colour. Each drawing function opens an
 * EmblemScope, which moves the origin to the emblem's centre and scales the painter, so the
 * coordinates after it are fixed numbers around (0, 0). When the function returns, the scope
 * restores the caller's pen, brush and transform.
 */
#include "Emblems.h"

#include "SkinCanvas.h"

#include <QPainterPath>
#include <QPolygonF>

namespace skin {
namespace {

// Sets up a painter state centred on the emblem; the destructor gives the state back.
class EmblemScope {
public:
    EmblemScope(QPainter& painter, QPointF centre, qreal scale, const QColor& color, qreal stroke)
        : m_painter(painter) {
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.translate(centre);
        m_painter.scale(scale, scale);
        m_painter.setPen(roundPen(color, stroke));
        m_painter.setBrush(Qt::NoBrush);
    }
    ~EmblemScope() { m_painter.restore(); }
    EmblemScope(const EmblemScope&) = delete;
    EmblemScope& operator=(const EmblemScope&) = delete;

private:
    QPainter& m_painter;
};

// One page of the open book. The side, -1 or 1, multiplies each x, so the two pages mirror each
// other and share the spine at x = 0 from y = -10 to 22.
QPainterPath page(qreal side) {
    QPainterPath path;
    path.moveTo(0, -10);
    path.cubicTo(side * 20, -22, side * 40, -24, side * 55, -18);
    path.lineTo(side * 55, 18);
    path.cubicTo(side * 40, 12, side * 20, 10, 0, 22);
    path.closeSubpath();
    return path;
}

}  // namespace

void drawStudyEmblem(QPainter& painter, QPointF centre, qreal scale, const QColor& color) {
    EmblemScope scope(painter, centre, scale, color, 3);
    painter.drawPath(page(-1));
    painter.drawPath(page(1));
    for (int i = 0; i < 3; ++i) {
        // Gives text lines at y = -6, 2 and 10, each dropping 4 units toward the spine.
        const qreal y = -6 + 8 * i;
        painter.drawLine(QPointF(-44, y - 2), QPointF(-14, y + 2));
        painter.drawLine(QPointF(14, y + 2), QPointF(44, y - 2));
    }
    const QPolygonF cap({QPointF(0, -66), QPointF(42, -50), QPointF(0, -34), QPointF(-42, -50)});
    painter.drawPolygon(cap);
    QPainterPath under;
    under.moveTo(-22, -41);
    under.lineTo(-22, -30);
    under.cubicTo(-10, -22, 10, -22, 22, -30);
    under.lineTo(22, -41);
    painter.drawPath(under);
    painter.drawLine(QPointF(36, -48), QPointF(36, -30));
    painter.drawEllipse(QPointF(36, -27), 2.5, 2.5);
}

void drawMagnifier(QPainter& painter, QPointF centre, qreal scale, const QColor& color) {
    EmblemScope scope(painter, centre, scale, color, 4);
    painter.drawEllipse(QPointF(-4, -4), 14, 14);
    // The lens edge crosses the diagonal near (5.9, 5.9), so the thicker handle starts just
    // outside it.
    painter.setPen(roundPen(color, 7));
    painter.drawLine(QPointF(7, 7), QPointF(17, 17));
}

void drawPadlock(QPainter& painter, QPointF centre, qreal scale, const QColor& color) {
    EmblemScope scope(painter, centre, scale, color, 4);
    QPainterPath shackle;
    shackle.moveTo(-9, -2);
    shackle.lineTo(-9, -9);
    // Starts at 180 degrees, which is the current point (-9, -9), and sweeps clockwise over the
    // top to (9, -9), so no joining line appears.
    shackle.arcTo(QRectF(-9, -18, 18, 18), 180, -180);
    shackle.lineTo(9, -2);
    painter.drawPath(shackle);
    painter.drawRoundedRect(QRectF(-15, -2, 30, 22), 4, 4);
    painter.drawEllipse(QPointF(0, 7), 2.5, 2.5);
    painter.drawLine(QPointF(0, 9.5), QPointF(0, 13));
}

void drawMegaphone(QPainter& painter, QPointF centre, qreal scale, const QColor& color) {
    EmblemScope scope(painter, centre, scale, color, 3.5);
    QPainterPath horn;
    horn.moveTo(-16, -5);
    horn.lineTo(-6, -5);
    horn.lineTo(8, -14);
    horn.lineTo(8, 14);
    horn.lineTo(-6, 5);
    horn.lineTo(-16, 5);
    horn.closeSubpath();
    painter.drawPath(horn);
    painter.drawLine(QPointF(-11, 5), QPointF(-8, 15));
    // drawArc counts in sixteenths of a degree: this arc runs from 50 degrees below three o'clock
    // to 50 above.
    painter.drawArc(QRectF(4, -10, 16, 20), -50 * 16, 100 * 16);
    painter.drawArc(QRectF(4, -17, 26, 34), -45 * 16, 90 * 16);
}

}  // namespace skin
