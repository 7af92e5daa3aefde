// Where an exam window stands, kept on every move, mark, tick of a box and clock tick so that
// an exam cut off by a closed window, a crash or a power cut is taken up where it stood, the
// boxes as they were, its countdown going on from what was left. The answering is in Tex_page.cpp,
// the clocks in TexPageTiming.cpp.
#include "exam/ExamResume.h"
#include "exam/ui/TexInformationBox.h"
#include "exam/ui/TexQuestionArea.h"
#include "exam/ui/Tex_page.h"
#include "platform/Clock.h"
#include "quiz/ui/OptionArea.h"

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
    // The countdown also while it stands still (a hand-in question, the time-out's message):
    // an exam whose time ran out is handed in when taken up, not given its time again.
    m_resumeKeeper.save(m_state.bank(), m_pageId,
                        {.position = m_set->position(),
                         .elapsedSeconds = m_elapsed.totalSeconds(),
                         .secondsLeft = m_timed ? m_countdown.secondsLeft() : -1,
                         .answered = m_set->answeredCount(),
                         .questionId = m_set->current().questionId,
                         .ticks = m_question->options()->ticks()},
                        m_state.clock->now());
}

}  // namespace zr
