// Where a practice window stands, kept on every refresh, tick of a box and clock tick so that
// an attempt cut off by a closed window, a crash or a power cut is taken up where it stood,
// the boxes as they were. The answering is
// in Tch_page.cpp.
#include <QLabel>

#include "platform/Clock.h"
#include "practice/PracticeResume.h"
#include "practice/ui/TchSideBar.h"
#include "practice/ui/Tch_page.h"
#include "quiz/ui/OptionArea.h"

namespace zr {

void Tch_page::takeUpResumePoint() {
    if (!m_resumeAt || !m_set) {
        return;
    }
    m_set->moveTo(m_resumeAt->position);
    m_resumedTicks = m_resumeAt->ticks;
    m_clock.resumeAt(m_resumeAt->elapsedSeconds);
    m_side->fields().elapsed->setText(m_clock.text());
}

void Tch_page::saveResumePoint() {
    if (!m_set || m_set->isEmpty() || m_finished || m_closed) {
        return;
    }
    m_resumeKeeper.save(m_state.bank(), m_set->attemptKey(),
                        {.position = m_set->position(),
                         .elapsedSeconds = m_clock.totalSeconds(),
                         .answered = m_set->answeredCount(),
                         .questionId = m_set->current().questionId,
                         .ticks = m_options->ticks()},
                        m_state.clock->now());
}

}  // namespace zr
