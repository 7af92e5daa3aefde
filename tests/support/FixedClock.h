#pragma once

#include "platform/Clock.h"

namespace zr::test {

/// A clock that shows the time it was set to until a test moves it, so times and attempt
/// keys written by logic are known in advance.
class FixedClock : public Clock {
public:
    /// Starts at `start`; by default 2024-03-15 09:30:00 local time.
    explicit FixedClock(const QDateTime& start = QDateTime(QDate(2024, 3, 15), QTime(9, 30)))
        : m_now(start) {}

    QDateTime now() const override { return m_now; }

    /// Sets the time shown from now on.
    void set(const QDateTime& time) { m_now = time; }

    /// Moves the time on by `seconds` (back when negative).
    void advanceSeconds(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

}  // namespace zr::test
