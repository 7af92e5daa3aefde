// Where an exam window stands, kept on every move, mark and clock tick so that an exam cut
// off by a closed window, a crash or a power cut is taken up where it stood, its countdown
// going on from what was left. The answering is in Tex_page.cpp, the clocks in
// TexPageTiming.cpp.
#include <QTimer>

#include "exam/ExamResume.h"
#include "exam/ui/TexInformationBox.h"
#include "exam/ui/TexQuestionArea.h"
#include "exam/ui/Tex_page.h"
#include "platform/Clock.h"

namespace zr {

void Tex_page::takeUpResumePoint() {
    if (!m_resumeAt || !m_set) {
        return;
    }
    m_set->moveTo(m_resumeAt->position);
    m_elapsed.resumeAt(m_resumeAt->elapsedSeconds);
    if (m_resumeAt->secondsLeft > 0) {
        m_countdown = Countdown::withSecondsLeft(m_resumeAt->secondsLeft);
        m_info->setRemaining(m_countdown.text());
    }
    m_question->setStatus(
        examStatusLine(m_set->count(), QString::number(m_wholeScore), m_set->position()));
}

void Tex_page::saveResumePoint() {
    if (!m_set || m_set->isEmpty() || m_ended || m_closed) {
        return;
    }
    ResumePoint point;
    point.position = m_set->position();
    point.elapsedSeconds = m_elapsed.totalSeconds();
    point.secondsLeft = m_timer1->isActive() ? m_countdown.secondsLeft() : -1;
    point.answered = m_set->answeredCount();
    zr::saveResumePoint(m_state.bank(), m_pageId, point, m_state.clock->now());
}

}  // namespace zr
