#include "SmallGlyphs.h"

#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace skin {
namespace {

enum class Shape { Square, Circle };

// A glyph is a small blue tile, square or round, with a white mark drawn by `mark` in
// pixel coordinates of the picture. Marks draw on their own layer so that cut-outs show
// the tile's gradient.
QImage tileGlyph(int size, const QRectF& tile, Shape shape,
                 const std::function<void(QPainter&)>& mark) {
    QImage image = canvas(size, size, tone::glyphKey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(tile.topLeft(), tile.bottomRight());
    body.setColorAt(0.0, tone::bright);
    body.setColorAt(1.0, tone::deep);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    const qreal radius = shape == Shape::Circle ? tile.width() / 2 : tile.width() * 0.22;
    p.drawRoundedRect(tile, radius, radius);

    QImage layer(size, size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::TextAntialiasing);
        lp.setPen(Qt::NoPen);
        lp.setBrush(tone::white);
        mark(lp);
    }
    p.drawImage(0, 0, layer);
    p.end();
    // Buttons take the bottom-left pixel as their transparent colour; keep it clean even
    // where the soft edge of a tile reaches it.
    image.setPixelColor(0, size - 1, tone::glyphKey);
    return image;
}

QPen whiteLine(qreal width) {
    return roundPen(tone::white, width);
}

QImage installIcon() {
    return tileGlyph(13, QRectF(1, 0.5, 11.5, 11.5), Shape::Square, [](QPainter& p) {
        p.setPen(whiteLine(1.5));
        p.drawLine(QPointF(6.75, 2.5), QPointF(6.75, 7.5));
        p.drawPolyline(QPolygonF({QPointF(4.25, 5.5), QPointF(6.75, 8), QPointF(9.25, 5.5)}));
        p.drawLine(QPointF(3.75, 9.75), QPointF(9.75, 9.75));
    });
}

QImage chapterIcon() {
    QImage image = canvas(13, 13, tone::glyphKey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A closed book: blue cover, lighter spine, white page edge along the bottom.
    const QRectF cover(2.5, 0.5, 9, 11);
    QLinearGradient body(cover.topLeft(), cover.bottomRight());
    body.setColorAt(0.0, tone::bright);
    body.setColorAt(1.0, tone::deep);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(cover, 1.5, 1.5);
    p.fillRect(QRectF(2.5, 0.5, 2, 11), tone::deep.darker(120));
    p.fillRect(QRectF(4.5, 9.5, 7, 1), tone::white);
    p.fillRect(QRectF(6, 3, 4, 1), QColor(255, 255, 255, 200));
    p.fillRect(QRectF(6, 5, 4, 1), QColor(255, 255, 255, 140));
    p.end();
    image.setPixelColor(0, 12, tone::glyphKey);
    return image;
}

QImage lessonIcon() {
    return tileGlyph(13, QRectF(1, 0.5, 11.5, 11.5), Shape::Circle, [](QPainter& p) {
        p.drawPolygon(QPolygonF({QPointF(5.2, 3.4), QPointF(9.4, 6.25), QPointF(5.2, 9.1)}));
    });
}

QImage chapterButtonGlyph() {
    return tileGlyph(18, QRectF(1, 0.5, 16, 16), Shape::Square, [](QPainter& p) {
        p.setPen(whiteLine(1.6));
        p.drawLine(QPointF(5, 5.5), QPointF(13, 5.5));
        p.drawLine(QPointF(5, 8.5), QPointF(13, 8.5));
        p.drawLine(QPointF(5, 11.5), QPointF(10, 11.5));
    });
}

// An exam paper: a white sheet with a folded corner and ruled lines, the lines cut out so the
// tile's blue shows through. No tick: the button says nothing about whether it was sat.
QImage paperButtonGlyph() {
    return tileGlyph(18, QRectF(1, 0.5, 16, 16), Shape::Square, [](QPainter& p) {
        p.drawPolygon(QPolygonF({QPointF(4.5, 3), QPointF(10.5, 3), QPointF(13.5, 6),
                                 QPointF(13.5, 14.5), QPointF(4.5, 14.5)}));
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(roundPen(Qt::black, 1.1));
        p.drawPolyline(QPolygonF({QPointF(10.2, 3.4), QPointF(10.2, 6.3), QPointF(13.1, 6.3)}));
        p.drawLine(QPointF(6.3, 8.3), QPointF(11.7, 8.3));
        p.drawLine(QPointF(6.3, 10.5), QPointF(11.7, 10.5));
        p.drawLine(QPointF(6.3, 12.7), QPointF(9.8, 12.7));
    });
}

QImage helpButtonGlyph() {
    return tileGlyph(18, QRectF(1, 0.5, 16, 16), Shape::Circle, [](QPainter& p) {
        p.setFont(cjkFont(13, true));
        p.setPen(tone::white);
        p.drawText(QRectF(1, 0, 16, 17), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QImage guideButtonGlyph() {
    return tileGlyph(20, QRectF(1, 1, 18, 18), Shape::Circle, [](QPainter& p) {
        p.setPen(whiteLine(2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(8.5, 6), QPointF(12.5, 10), QPointF(8.5, 14)}));
    });
}

QImage candidateGlyph() {
    return tileGlyph(20, QRectF(1, 1, 18, 18), Shape::Square, [](QPainter& p) {
        p.drawEllipse(QPointF(10, 7.6), 3.1, 3.1);
        QPainterPath shoulders;
        shoulders.moveTo(4.5, 16.5);
        shoulders.cubicTo(4.8, 12.2, 7.2, 11.4, 10, 11.4);
        shoulders.cubicTo(12.8, 11.4, 15.2, 12.2, 15.5, 16.5);
        shoulders.closeSubpath();
        p.drawPath(shoulders);
    });
}

QImage speakerGlyph() {
    return tileGlyph(20, QRectF(1, 1, 18, 18), Shape::Square, [](QPainter& p) {
        p.drawPolygon(QPolygonF({QPointF(4.5, 8), QPointF(7, 8), QPointF(10.5, 5),
                                 QPointF(10.5, 15), QPointF(7, 12), QPointF(4.5, 12)}));
        p.setPen(whiteLine(1.4));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(9, 7, 5, 6), -55 * 16, 110 * 16);
        p.drawArc(QRectF(9, 4.5, 8, 11), -50 * 16, 100 * 16);
    });
}

QImage downloadGlyph() {
    return tileGlyph(20, QRectF(1, 1, 18, 18), Shape::Square, [](QPainter& p) {
        p.setPen(whiteLine(1.8));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(10, 4.5), QPointF(10, 11.5));
        p.drawPolyline(QPolygonF({QPointF(6.8, 8.7), QPointF(10, 11.9), QPointF(13.2, 8.7)}));
        p.drawPolyline(
            QPolygonF({QPointF(5, 12.5), QPointF(5, 15), QPointF(15, 15), QPointF(15, 12.5)}));
    });
}

// Photo on the candidate card, which only shows placeholders: an empty passport picture.
QImage candidatePhoto() {
    QImage image = canvas(100, 120, tone::pale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();
    p.fillRect(r, QColor(0xDC, 0xE6, 0xF9));
    p.setPen(Qt::NoPen);
    // Deep enough to stand out from the pale ground by 3:1, in the dark variant too.
    p.setBrush(QColor(0x52, 0x69, 0x9c));
    p.drawEllipse(QPointF(50, 47), 19, 21);
    QPainterPath shoulders;
    shoulders.moveTo(16, 121);
    shoulders.cubicTo(18, 90, 32, 80, 50, 80);
    shoulders.cubicTo(68, 80, 82, 90, 84, 121);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.setPen(QPen(tone::soft, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    return image;
}

}  // namespace

PictureList smallGlyphs() {
    return {
        {QStringLiteral("reg"), installIcon()},
        {QStringLiteral("reg1"), chapterIcon()},
        {QStringLiteral("reg2"), lessonIcon()},
        {QStringLiteral("001_35"), chapterButtonGlyph()},
        {QStringLiteral("001_45"), paperButtonGlyph()},
        {QStringLiteral("001_31"), helpButtonGlyph()},
        {QStringLiteral("001_60"), guideButtonGlyph()},
        {QStringLiteral("man"), candidateGlyph()},
        {QStringLiteral("speaker"), speakerGlyph()},
        {QStringLiteral("down"), downloadGlyph()},
    };
}

PictureList portraits() {
    return {{QStringLiteral("man1"), candidatePhoto()}};
}

}  // namespace skin
