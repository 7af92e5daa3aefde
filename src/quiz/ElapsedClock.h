#pragma once

#include <QString>

namespace zr {

/// The longest either clock of an attempt is taken up with: 99:59:59. A kept value beyond it
/// is damage, and a clock resumed there would show nonsense and end up in the summary.
inline constexpr int kMostClockSeconds = 100 * 3600 - 1;

/// The elapsed-time clock of a practice (Timer2): hours, minutes and seconds counted by ticks,
/// and the text shown in Label43 and stored as the attempt's time.
class ElapsedClock {
public:
    /// `zeroText` is what the clock reads before its first tick: each window has its own.
    explicit ElapsedClock(QString zeroText = QStringLiteral("0"))
        : m_zeroText(std::move(zeroText)) {}

    /// One second more; returns the new text.
    QString tick();
    /// Sets the clock to `seconds` already elapsed: an attempt taken up again goes on from
    /// there, bounded by kMostClockSeconds. 0 shows as a clock that never ticked.
    void resumeAt(int seconds);
    /// The elapsed time in seconds.
    int totalSeconds() const { return (m_hours * 60 + m_minutes) * 60 + m_seconds; }
    /// Stops the clock for good (finishing); later ticks change nothing.
    void stop() { m_running = false; }

    /// The zero text before the first tick, then the elapsed time as format() gives it.
    QString text() const;
    bool running() const { return m_running; }
    int hours() const { return m_hours; }
    int minutes() const { return m_minutes; }
    int seconds() const { return m_seconds; }

    /// "%d小时%d分%d秒" when there are hours, "%d分%d秒" when there are minutes, else "%d秒".
    static QString format(int hours, int minutes, int seconds);

private:
    QString m_zeroText;
    int m_hours = 0;
    int m_minutes = 0;
    int m_seconds = 0;
    bool m_started = false;
    bool m_running = true;
};

}  // namespace zr
