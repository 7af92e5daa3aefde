/*
 * Converts 8-bit sRGB channels to linear light, weights them into a luminance, and compares two
 * colours by it.
 */
#include "Contrast.h"

#include <cmath>

namespace zr::test {

double relativeLuminance(const QColor& colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double one = relativeLuminance(a);
    const double other = relativeLuminance(b);
    // The lighter colour goes on top, so argument order does not matter; black and white give 1.05
    // / 0.05 = 21.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

}  // namespace zr::test
