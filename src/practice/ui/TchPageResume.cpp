// Where a practice window stands, kept on every refresh and clock tick so that an attempt cut
// off by a closed window, a crash or a power cut is taken up where it stood. The answering is
// in Tch_page.cpp.
#include <QLabel>

#include "platform/Clock.h"
#include "practice/PracticeResume.h"
#include "practice/ui/TchSideBar.h"
#include "practice/ui/Tch_page.h"

namespace zr {

void Tch_page::takeUpResumePoint() {
    if (!m_resumeAt || !m_set) {
        return;
    }
    m_set->moveTo(m_resumeAt->position);
    m_clock.resumeAt(m_resumeAt->elapsedSeconds);
    m_side->fields().elapsed->setText(m_clock.text());
}

void Tch_page::saveResumePoint() {
    if (!m_set || m_set->isEmpty() || m_finished || m_closed) {
        return;
    }
    ResumePoint point;
    point.position = m_set->position();
    point.elapsedSeconds = m_clock.totalSeconds();
    point.answered = m_set->answeredCount();
    zr::saveResumePoint(m_state.bank(), m_set->attemptKey(), point, m_state.clock->now());
}

}  // namespace zr
