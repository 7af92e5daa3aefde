#include "BusyAnimation.h"

#include "SkinCanvas.h"

#include <cmath>
#include <numbers>

namespace skin {
namespace {

constexpr int kSize = 48;
constexpr int kDots = 12;
constexpr int kFrameMs = 80;  // about one turn a second, calm rather than hurried
constexpr qreal kRingRadius = 16.5;

// GIF knows only fully transparent or fully opaque pixels. The wait boxes are light
// panels, so the soft edges of the dots are blended with a light backdrop beforehand and
// only the faintest edge pixels are left transparent.
const QColor kBackdrop{0xF0, 0xF2, 0xF7};
constexpr int kFaintestEdge = 40;

QImage flattenEdges(const QImage& layer) {
    QImage out = layer.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha < kFaintestEdge) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            const qreal t = alpha / 255.0;
            line[x] = mix(kBackdrop, QColor::fromRgb(line[x]), t).rgb();
        }
    }
    return out;
}

QImage spinnerFrame(int head) {
    QImage layer(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre(kSize / 2.0, kSize / 2.0);
    for (int dot = 0; dot < kDots; ++dot) {
        // Age 0 is the head; older dots fade toward the pale blue and shrink a little.
        const int age = (head - dot + kDots) % kDots;
        const qreal t = static_cast<qreal>(age) / (kDots - 1);
        const qreal angle = 2 * std::numbers::pi * dot / kDots - std::numbers::pi / 2;
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * kRingRadius;
        p.setBrush(mix(tone::deep, tone::pale, t));
        const qreal radius = 4.4 - 1.6 * t;
        p.drawEllipse(at, radius, radius);
    }
    p.end();
    return flattenEdges(layer);
}

}  // namespace

QList<gif::Frame> busyAnimationFrames() {
    QList<gif::Frame> frames;
    for (int head = 0; head < kDots; ++head) {
        frames.push_back({spinnerFrame(head), kFrameMs});
    }
    return frames;
}

}  // namespace skin
