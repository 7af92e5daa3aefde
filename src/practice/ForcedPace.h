#pragma once

#include <QString>
#include <functional>

namespace zr {

/// What one tick of the forced pace did.
struct PaceTick {
    bool moved = false;  ///< the move to the next question ran
    bool beep = false;   ///< give one system beep now
};

/// The forced pace of the practice window (Timer1): a countdown per question that moves on to
/// the next question when it runs out. The window calls tick() once a second and shows
/// countdownText() in Label24.
class ForcedPace {
public:
    /// `paceSeconds` is pace_seconds; `running` whether Timer1 is on; `beepOn` whether the
    /// beep setting reads "1". A pace of zero or less keeps the pace off: a countdown from
    /// there could never reach a move again after the first.
    ForcedPace(int paceSeconds, bool running, bool beepOn);

    /// One tick. When the countdown reads 0, `moveNext` runs (the window's next-question
    /// operation) unless the current question is the last, and the countdown starts again
    /// from the pace; then it goes down by one. Beeps at 5 to 1 when beeps are on.
    PaceTick tick(bool onLastQuestion, const std::function<void()>& moveNext);

    /// Sets the countdown back to the pace; every move by the user does this, so the next
    /// automatic move comes one second later than between automatic moves.
    void restart() { m_countdown = m_pace; }
    /// Stops the pace for good (finishing).
    void stop() { m_running = false; }

    bool running() const { return m_running; }
    int countdown() const { return m_countdown; }
    QString countdownText() const { return QString::number(m_countdown); }

private:
    int m_pace;
    int m_countdown;
    bool m_running;
    bool m_beepOn;
};

}  // namespace zr
