#include "DarkVariants.h"

namespace skin {
namespace {

// Pictures that are mostly deep already (the frame pieces, the exam ground, the answer sheet's
// header) carry pale marks; turned round they would glare, so only their grounds dim.
bool onlyDims(const QImage& image) {
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            sum += qGray(image.pixel(x, y));
        }
    }
    return sum < qint64(image.width()) * image.height() * 128;
}

// Lightness from the deepest ground to the palest ink of the dark set: pale paper lands near
// the dark panels of the program, dark ink near its pale text.
constexpr qreal kDeepest = 0.09;
constexpr qreal kPalest = 0.86;
constexpr qreal kDimmed = 0.62;
// Dimming stops between these lightnesses: grounds below dim whole, marks above stay as they
// are, and the soft edges of thin marks between keep their distance from the ground.
constexpr qreal kGroundUpTo = 0.6;
constexpr qreal kMarkFrom = 0.85;

qreal dimmedLightness(qreal lightness) {
    if (lightness <= kGroundUpTo) {
        return lightness * kDimmed;
    }
    if (lightness >= kMarkFrom) {
        return lightness;
    }
    const qreal t = (lightness - kGroundUpTo) / (kMarkFrom - kGroundUpTo);
    return kGroundUpTo * kDimmed + t * (kMarkFrom - kGroundUpTo * kDimmed);
}

QColor darkened(const QColor& colour, bool dimOnly) {
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
    colour.getHslF(&hue, &saturation, &lightness);
    if (dimOnly) {
        lightness = float(dimmedLightness(lightness));
    } else {
        lightness = kDeepest + (kPalest - kDeepest) * (1 - lightness);
        saturation *= 0.8f;
    }
    return QColor::fromHslF(hue, saturation, lightness);
}

QImage darkened(const QImage& light, bool dimOnly) {
    QImage image = light.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = darkened(QColor::fromRgb(line[x]), dimOnly).rgb();
        }
    }
    return image;
}

}  // namespace

PictureList darkVariants(const PictureList& light) {
    PictureList dark;
    dark.reserve(light.size());
    for (const Picture& picture : light) {
        dark.push_back({picture.name + QStringLiteral("-dark"),
                        darkened(picture.image, onlyDims(picture.image))});
    }
    return dark;
}

}  // namespace skin
