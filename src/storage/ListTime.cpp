/*
 * Turns date text into a QDateTime in two stages: a pattern checks the form, then Qt checks that
 * the numbers name a real date and time.
 */
#include "storage/ListTime.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace zr {

std::optional<QDateTime> readListTime(const QString& text) {
    // The \2 demands the first separator again, so 2024-3/5 does not match.
    static const QRegularExpression form(
        uR"(^(\d{4})([-/])(\d{1,2})\2(\d{1,2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"_s);
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate date(match.captured(1).toInt(), match.captured(3).toInt(),
                     match.captured(4).toInt());
    QTime time(0, 0);
    if (match.hasCaptured(5)) {
        time = QTime(match.captured(5).toInt(), match.captured(6).toInt(),
                     match.hasCaptured(7) ? match.captured(7).toInt() : 0);
    }
    // 2024-02-30 fits the pattern but is no date, so it ends here.
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    return QDateTime(date, time);
}

}  // namespace zr
