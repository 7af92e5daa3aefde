#pragma once

#include <QString>

namespace zr {

/// The countdown of a timed exam (Timer1): whole minutes left, one minute less every 60
/// ticks, and a time-out at the tick that brings the minutes to 0.
class Countdown {
public:
    explicit Countdown(int minutes = 0) : m_minutes(minutes) {}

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
