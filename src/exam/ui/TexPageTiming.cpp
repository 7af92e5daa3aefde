// The two clocks of the exam window and the end of an exam: hand-in and time-out. The
// controls and the answering are in TexPageLayout.cpp and Tex_page.cpp.
#include <QCoreApplication>
#include <QTimer>

#include "exam/ui/TexInformationBox.h"
#include "exam/ui/Tex_page.h"
#include "platform/Dialogs.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kConfirmCaption = u"提示信息"_s;

}  // namespace

bool Tex_page::tickCancelled(const QPointer<Tex_page>& alive) const {
    return !alive || m_closed || m_ended;
}

void Tex_page::Timer2Timer() {
    if (!m_timer2->isActive()) {
        return;
    }
    // Waiting input goes first; when it handed in or closed the window the tick stops here.
    const QPointer<Tex_page> alive(this);
    QCoreApplication::processEvents();
    if (tickCancelled(alive) || !m_timer2->isActive()) {
        return;
    }
    m_info->setUsed(m_elapsed.tick());
    saveResumePoint();
}

void Tex_page::Timer1Timer() {
    if (!m_timer1->isActive()) {
        return;
    }
    const QPointer<Tex_page> alive(this);
    QCoreApplication::processEvents();
    if (tickCancelled(alive) || !m_timer1->isActive()) {
        return;
    }
    const bool timedOut = m_countdown.tick();
    m_info->setRemaining(m_countdown.text());
    if (!timedOut) {
        return;
    }
    m_timer1->stop();
    m_ending = true;
    // The elapsed clock keeps running while the message is up: that time was used too.
    m_state.dialogs->inform(ExamSummary::timeOutMessage(), kConfirmCaption);
    if (!alive) {
        return;
    }
    Button6Click();
    stopClocks();
    endExam(ExamEnd::TimeOut);
}

void Tex_page::stopClocks() {
    m_timer1->stop();
    m_timer2->stop();
}

void Tex_page::resumeClocks(bool countdownWasOn, bool clockWasOn) {
    if (countdownWasOn) {
        m_timer1->start();
    }
    if (clockWasOn) {
        m_timer2->start();
    }
}

void Tex_page::Button1Click() {
    if (m_ending || m_ended) {
        return;
    }
    Button6Click();
    const bool countdownWasOn = m_timer1->isActive();
    const bool clockWasOn = m_timer2->isActive();
    stopClocks();
    m_ending = true;
    const AttemptFigures figures = ExamSummary::figures(m_state.bank(), m_pageId, m_questionTotal);
    if (!m_state.dialogs->askYesNo(ExamSummary::firstQuestion(figures.unanswered),
                                   kConfirmCaption) ||
        !m_state.dialogs->askYesNo(ExamSummary::secondQuestion(), kConfirmCaption)) {
        // A refused hand-in goes on as it was, both clocks where they stood.
        m_ending = false;
        resumeClocks(countdownWasOn, clockWasOn);
        return;
    }
    endExam(ExamEnd::HandIn);
}

void Tex_page::endExam(ExamEnd end) {
    Database& db = m_state.bank();
    const AttemptFigures figures = ExamSummary::figures(db, m_pageId, m_questionTotal);
    ExamSummary::write(db, m_pageId, m_set ? m_set->count() : 0, figures, m_info->used(),
                       m_attemptKind);
    forgetAttemptResume(db, m_pageId);
    m_ended = true;
    m_ending = false;
    ResultTexts texts = ExamSummary::resultTexts(
        figures, m_questionTotal, m_attemptKind,
        {m_info->course(), m_info->paper(), m_info->startTime(), m_info->used()}, end);
    texts.pageId = m_pageId;
    texts.attemptKind = m_attemptKind;
    Q_EMIT handedIn(texts, end);
    close();
}

}  // namespace zr
