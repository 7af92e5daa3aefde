#pragma once

#include <QString>

namespace zr {

/// A score in the shortest general decimal form, up to 15 significant digits and no
/// trailing zeros: 12.5, 12, 0.
QString formatScore(double score);

/// The rate of `right` to `total` as a whole percentage, halves going to the even
/// neighbour ("62%"); "0.0%" when the total is 0.
QString formatRate(double right, double total);

/// `value` rounded to the nearest whole number, halves going to the even neighbour.
double roundHalfEven(double value);

}  // namespace zr
