/*
 * Connects the bar of unfinished exams to the exam window and the result panel. The bar is filled
 * from the bank, less the exam a visible window shows; resuming opens a window or, when nothing is
 * left to answer, finishes the exam at once. Finishing asks twice, then shows the result and lists
 * the exams again.
 */
#include "exam/ui/ExamResumeController.h"

#include "exam/ExamResume.h"
#include "exam/ui/ExamRoomState.h"
#include "exam/ui/Panel9.h"
#include "exam/ui/Tex_page.h"
#include "platform/Dialogs.h"
#include "platform/Message.h"
#include "quiz/ui/ResumeBar.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kCaption = u"提示信息"_s;

}  // namespace

ExamResumeController::ExamResumeController(MainWindowHost& host, Panel9& panel, ExamRoomState& room,
                                           ResumeBar* bar)
    : QObject(&panel), m_host(host), m_panel(panel), m_room(room), m_bar(bar) {
    connect(bar, &ResumeBar::resumeRequested, this, &ExamResumeController::resumeClick);
    connect(bar, &ResumeBar::finishRequested, this, &ExamResumeController::finishClick);
}

bool ExamResumeController::shownInWindow(const QString& pageId) const {
    const Tex_page* window = m_room.window.data();
    // The pointer turns null when the window is destroyed; a hidden window does not count as
    // showing its exam.
    return window && window->isVisible() && window->pageId() == pageId;
}

void ExamResumeController::refresh() {
    QList<UnfinishedAttempt> attempts =
        unfinishedAttempts(m_host.state().bank(), AttemptRoom::Exam);
    attempts.removeIf([this](const UnfinishedAttempt& a) { return shownInWindow(a.pageId); });
    m_bar->showAttempts(attempts);
}

void ExamResumeController::follow(Tex_page* page) {
    // Queued: the window goes while the main window may be ending with the bank.
    connect(page, &QObject::destroyed, this, &ExamResumeController::refresh, Qt::QueuedConnection);
    refresh();
}

void ExamResumeController::resumeClick() {
    // An empty bar has no choice to read, so chosen() is not asked.
    if (m_bar->attemptCount() == 0) {
        return;
    }
    MainState& state = m_host.state();
    // A copy, since refresh() hands the bar a new list while the attempt is still in use.
    const UnfinishedAttempt attempt = m_bar->chosen();
    // Checked again here because the window may have come up after the bar was last filled.
    if (shownInWindow(attempt.pageId)) {
        state.dialogs->inform(u"该考试已在考试窗口中打开,不能再打开一次...."_s, kCaption,
                              Severity::Information);
        return;
    }
    const ExamResumeOutcome outcome = prepareExamResume(state.bank(), attempt);
    if (outcome.message) {
        showMessage(*state.dialogs, *outcome.message);
    }
    // No window opens in this case: the exam ends as in finishClick, but without the two
    // questions.
    if (outcome.nothingLeft) {
        m_panel.showResult(finishUnfinishedExam(state.bank(), attempt), ExamEnd::HandIn);
        refresh();
        return;
    }
    Tex_page* page = Tex_page::open(state, m_room, outcome.opening, m_host.window());
    connect(page, &Tex_page::handedIn, &m_panel, &Panel9::showResult);
    follow(page);
}

void ExamResumeController::finishClick() {
    if (m_bar->attemptCount() == 0) {
        return;
    }
    MainState& state = m_host.state();
    const UnfinishedAttempt attempt = m_bar->chosen();
    // Clamped so that more answers than questions count as none left, which selects the short
    // question.
    const int unanswered = qMax(0, attempt.total - attempt.point.answered);
    // The second question comes only after a yes to the first; a no to either leaves the exam
    // unfinished.
    if (!state.dialogs->askYesNo(ExamSummary::firstQuestion(unanswered), kCaption) ||
        !state.dialogs->askYesNo(ExamSummary::secondQuestion(), kCaption)) {
        return;
    }
    m_panel.showResult(finishUnfinishedExam(state.bank(), attempt), ExamEnd::HandIn);
    refresh();
}

}  // namespace zr
