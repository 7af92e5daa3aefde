#include "exam/Countdown.h"

namespace zr {

namespace {

constexpr int kTicksPerMinute = 60;

}  // namespace

bool Countdown::tick() {
    if (++m_ticks == kTicksPerMinute) {
        --m_minutes;
        m_ticks = 0;
    }
    return m_minutes == 0;
}

}  // namespace zr
