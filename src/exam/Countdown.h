#pragma once

#include <QString>

namespace zr {

/// The countdown of a timed exam (Timer1): whole minutes left, one minute less every 60
/// ticks, and a time-out at the tick that brings the minutes to 0.
class Countdown {
public:
    explicit Countdown(int minutes = 0) : m_minutes(minutes) {}

    /// A countdown with `seconds` left, as a resumed exam goes on: the minute under way shows
    /// as a whole one, and the time-out comes when the seconds run out.
    static Countdown withSecondsLeft(int seconds);
    /// The seconds to the time-out.
    int secondsLeft() const { return m_minutes * 60 - m_ticks; }

    /// One second more. Returns true when this tick timed the exam out.
    bool tick();

    int minutes() const { return m_minutes; }
    int ticks() const { return m_ticks; }
    /// Label9 after a tick: the minutes and "分钟".
    QString text() const { return QString::number(m_minutes) + QStringLiteral("分钟"); }

private:
    int m_minutes;
    int m_ticks = 0;
};

}  // namespace zr
