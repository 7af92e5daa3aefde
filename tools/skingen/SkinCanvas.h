#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <vector>

// Shared palette and drawing helpers of the skin pictures, so every family draws with the
// same blues, greys and type.
namespace skin {

/// A finished picture and the file name it is saved under in skin/, without ".bmp".
struct Picture {
    QString name;
    QImage image;
};
using PictureList = std::vector<Picture>;

/// The one family of colours all pictures use; it is built around the default frame
/// colour, pure blue, so the pictures sit well inside the frame.
namespace tone {
inline const QColor frame{0x00, 0x00, 0xFF};
inline const QColor titleTop{0x2F, 0x57, 0xF7};
inline const QColor titleBottom{0x0B, 0x26, 0xC9};
inline const QColor titleHighlight{0x5C, 0x7D, 0xFF};
inline const QColor titleShade{0x05, 0x17, 0x96};
inline const QColor navy{0x0E, 0x22, 0x66};
inline const QColor navyLight{0x1D, 0x3D, 0xA0};
inline const QColor deep{0x1A, 0x3F, 0xD6};
inline const QColor bright{0x4A, 0x78, 0xFF};
inline const QColor soft{0x9C, 0xB7, 0xF7};
inline const QColor pale{0xDC, 0xE6, 0xFA};
inline const QColor mist{0xEE, 0xF3, 0xFC};
inline const QColor barTop{0xF7, 0xF9, 0xFF};
inline const QColor barBottom{0xE4, 0xEB, 0xFB};
inline const QColor line{0xC6, 0xD4, 0xF1};
inline const QColor ink{0x1B, 0x2A, 0x4A};
inline const QColor inkMuted{0x5A, 0x6B, 0x8C};
inline const QColor white{0xFF, 0xFF, 0xFF};
inline const QColor red{0xD6, 0x45, 0x45};
inline const QColor amber{0xE0, 0x93, 0x18};
inline const QColor green{0x2E, 0x9E, 0x5E};
/// Background of the small glyph pictures. Buttons and the tree key out the colour of a
/// glyph's bottom-left pixel, so it only has to be light enough that the soft edges of the
/// icon blend well with light controls.
inline const QColor glyphKey{0xF4, 0xF7, 0xFE};
}  // namespace tone

/// The family name of the font every Chinese caption is drawn with.
inline const QString kCjkFamily = QStringLiteral("WenQuanYi Micro Hei");

/// A picture of the given size filled with one colour, ready for a QPainter.
QImage canvas(int width, int height, const QColor& fill);

/// The CJK font at a pixel size; bold is synthesised since the family has one weight.
QFont cjkFont(int pixelSize, bool bold = false);

/// A top-to-bottom gradient over rect, the basic ramp behind bars and panels.
QLinearGradient verticalRamp(const QRectF& rect, const QColor& top, const QColor& bottom);

/// Fills rect with the title-bar ramp. The title picture and the frame buttons share it so
/// that the buttons blend into the bar whatever their position.
void paintTitleRamp(QPainter& painter, const QRectF& rect);

/// A round-capped, round-joined pen, the stroke style of all pictograms.
QPen roundPen(const QColor& color, qreal width);

/// Three soft overlapping waves filling the lowest `height` pixels of rect, from `back`
/// behind to `front` in front. The light backgrounds use them as their main decoration.
void paintWaves(QPainter& painter, const QRectF& rect, qreal height, const QColor& back,
                const QColor& front);

/// Blend of a toward b, t from 0 (a) to 1 (b).
QColor mix(const QColor& a, const QColor& b, qreal t);

}  // namespace skin
