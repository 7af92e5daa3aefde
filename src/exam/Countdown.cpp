#include "exam/Countdown.h"

namespace zr {

namespace {

constexpr int kTicksPerMinute = 60;

}  // namespace

Countdown Countdown::withSecondsLeft(int seconds) {
    // At least one second, so the countdown still has a tick to time out on.
    seconds = seconds < 1 ? 1 : seconds;
    Countdown countdown((seconds + kTicksPerMinute - 1) / kTicksPerMinute);
    countdown.m_ticks = countdown.m_minutes * kTicksPerMinute - seconds;
    return countdown;
}

bool Countdown::tick() {
    if (++m_ticks == kTicksPerMinute) {
        --m_minutes;
        m_ticks = 0;
    }
    return m_minutes == 0;
}

}  // namespace zr
