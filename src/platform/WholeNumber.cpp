/*
 * Reads whole numbers from text strictly; boundedCount builds on the parser and turns refused text
 * into 0.
 */
#include "platform/WholeNumber.h"

#include <algorithm>

#include <limits>

namespace zr {

std::optional<int> parseWholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == u'-' || trimmed[i] == u'+')) {
        negative = trimmed[i] == u'-';
        ++i;
    }
    // Empty text, blanks alone and a lone sign end here.
    if (i == trimmed.size()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (; i < trimmed.size(); ++i) {
        const char16_t c = trimmed[i].unicode();
        // Only ASCII digits: QChar::isDigit would also take full-width and other scripts'
        // digits, which no count field is meant to hold.
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
        // One past the maximum may pass because the sign is applied later: "-2147483648" needs it,
        // while "2147483648" is refused below. Checking at each digit keeps qint64 from
        // overflowing on long texts.
        if (value > qint64(std::numeric_limits<int>::max()) + 1) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return int(value);
}

int boundedCount(const QString& text, int most) {
    const std::optional<int> count = parseWholeNumber(text);
    // With `most` 5, "9" gives 5 and "-3" gives 0. A negative `most` counts as 0, since clamp
    // needs ordered bounds.
    return count ? std::clamp(*count, 0, std::max(most, 0)) : 0;
}

}  // namespace zr
