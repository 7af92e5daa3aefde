#include "practice/ForcedPace.h"

namespace zr {

namespace {

constexpr int kFirstBeep = 5;

}  // namespace

ForcedPace::ForcedPace(int paceSeconds, bool running, bool beepOn)
    : m_pace(paceSeconds),
      m_countdown(paceSeconds),
      m_running(running && paceSeconds > 0),
      m_beepOn(beepOn) {}

PaceTick ForcedPace::tick(bool onLastQuestion, const std::function<void()>& moveNext) {
    PaceTick result;
    if (!m_running) {
        return result;
    }
    if (m_countdown == 0) {
        // The move restarts the countdown itself, as every move does; the restart below then
        // covers the last question, where nothing moves.
        if (!onLastQuestion && moveNext) {
            moveNext();
            result.moved = true;
        }
        m_countdown = m_pace;
    }
    --m_countdown;
    result.beep = m_beepOn && m_countdown >= 1 && m_countdown <= kFirstBeep;
    return result;
}

}  // namespace zr
