/*
 * Counts an attempt's time by ticks, carrying seconds into minutes and hours, and words it without
 * leading zero units.
 */
#include "quiz/ElapsedClock.h"

using namespace Qt::StringLiterals;

namespace zr {

QString ElapsedClock::tick() {
    if (!m_running) {
        return text();
    }
    m_started = true;
    if (++m_seconds == 60) {
        m_seconds = 0;
        if (++m_minutes == 60) {
            m_minutes = 0;
            ++m_hours;
        }
    }
    return text();
}

void ElapsedClock::resumeAt(int seconds) {
    seconds = qBound(0, seconds, kMostClockSeconds);
    m_hours = seconds / 3600;
    // Whole minutes less those in full hours: 3725 seconds are 62 minutes, so 1 hour, 2 minutes, 5
    // seconds.
    m_minutes = seconds / 60 % 60;
    m_seconds = seconds % 60;
    m_started = seconds > 0;
}

QString ElapsedClock::text() const {
    return m_started ? format(m_hours, m_minutes, m_seconds) : m_zeroText;
}

QString ElapsedClock::format(int hours, int minutes, int seconds) {
    // Zeros after the hours stay: 3605 seconds read "1小时0分5秒".
    if (hours != 0) {
        return u"%1小时%2分%3秒"_s.arg(hours).arg(minutes).arg(seconds);
    }
    if (minutes != 0) {
        return u"%1分%2秒"_s.arg(minutes).arg(seconds);
    }
    return u"%1秒"_s.arg(seconds);
}

}  // namespace zr
