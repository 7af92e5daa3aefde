#pragma once

#include <QColor>

namespace zr::test {

/// WCAG 2.x relative luminance of a colour, 0 for black to 1 for white.
double relativeLuminance(const QColor& colour);
/// WCAG 2.x contrast ratio of two colours, from 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

}  // namespace zr::test
