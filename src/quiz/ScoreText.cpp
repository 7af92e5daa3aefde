/*
 * Formats scores and percentages for display.
 */
#include "quiz/ScoreText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kSignificantDigits = 15;

}  // namespace

QString formatScore(double score) {
    // Fifteen digits hide the binary noise of sums such as 0.1 + 0.2.
    QString text = QString::number(score, 'g', kSignificantDigits);
    // A negative zero prints with its sign.
    if (text == u"-0"_s) {
        text = u"0"_s;
    }
    return text;
}

double roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) {
        return below + 1;
    }
    if (fraction < 0.5) {
        return below;
    }
    // Exactly half: 62.5 has the even 62 below and stays there, while 63.5 goes up to 64.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

QString formatRate(double right, double total) {
    // Keeps the division below from a zero divisor.
    if (total == 0) {
        return u"0.0%"_s;
    }
    // 5 of 8 is 62.5, shown as 62%.
    const double rate = roundHalfEven(right / total * 100);
    return QString::number(qint64(rate)) + u'%';
}

}  // namespace zr
