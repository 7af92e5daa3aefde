/*
 * Turns byte and time counts into the updater's progress line, keeping no state between calls.
 * transferText builds the line from left to right, leaving sizes and the rate to byteText and the
 * seconds to durationText.
 */
#include "updater/TransferText.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr qint64 kMinimumSampleMs = 1000;

QString durationText(qint64 seconds) {
    // 3725 seconds split into 1, 2 and 5, giving "1小时2分5秒".
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 rest = seconds % 60;
    if (hours > 0) {
        return u"%1小时%2分%3秒"_s.arg(hours).arg(minutes).arg(rest);
    }
    if (minutes > 0) {
        return u"%1分%2秒"_s.arg(minutes).arg(rest);
    }
    return u"%1秒"_s.arg(rest);
}

}  // namespace

QString byteText(qint64 bytes) {
    constexpr double kKilo = 1024.0;
    if (bytes < 1024) {
        return QString::number(bytes) + u" B"_s;
    }
    if (bytes < 1024 * 1024) {
        return QString::number(double(bytes) / kKilo, 'f', 1) + u" KB"_s;
    }
    if (bytes < 1024LL * 1024 * 1024) {
        return QString::number(double(bytes) / (kKilo * kKilo), 'f', 1) + u" MB"_s;
    }
    return QString::number(double(bytes) / (kKilo * kKilo * kKilo), 'f', 2) + u" GB"_s;
}

QString transferText(const QString& name, const TransferFigures& figures) {
    QString text = name + u": "_s + byteText(figures.received);
    const bool sized = figures.size >= 0;
    if (sized) {
        text += u" / "_s + byteText(figures.size);
    }
    // Past this return both figures are above zero, so neither division below has a zero divisor.
    if (figures.elapsedMs < kMinimumSampleMs || figures.sessionBytes <= 0) {
        return text;
    }
    // 5242880 bytes in 10000 ms make 524288 a second, "512.0 KB/s"; 8912896 bytes still to come
    // then take 17 seconds.
    const double perSecond = double(figures.sessionBytes) * 1000.0 / double(figures.elapsedMs);
    text += u", "_s + byteText(qint64(perSecond)) + u"/s"_s;
    // A count beyond the stated size would give a negative time.
    if (sized && figures.received <= figures.size) {
        const double left = double(figures.size - figures.received) / perSecond;
        text += u", 剩余 "_s + durationText(qint64(left + 0.5));
    }
    return text;
}

}  // namespace zr
