/*
 * Connects the bar of unfinished practices with the practice window and the result panel.
 * refresh() reads the attempts from the bank, drops the one an open window shows and hands the
 * rest to the bar. The two click handlers act on the attempt chosen there and, once they have
 * opened or finished it, list the attempts again, resumeClick() by way of follow() when a window
 * opens.
 */
#include "practice/ui/PracticeResumeController.h"

#include "platform/Dialogs.h"
#include "platform/Message.h"
#include "practice/PracticeResume.h"
#include "practice/PracticeSummary.h"
#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/PracticeRoomState.h"
#include "practice/ui/Tch_page.h"
#include "quiz/ui/ResumeBar.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

PracticeResumeController::PracticeResumeController(MainWindowHost& host,
                                                   ChapterPracticePanel& panel, ResumeBar* bar)
    : QObject(&panel), m_host(host), m_panel(panel), m_bar(bar) {
    connect(bar, &ResumeBar::resumeRequested, this, &PracticeResumeController::resumeClick);
    connect(bar, &ResumeBar::finishRequested, this, &PracticeResumeController::finishClick);
}

// The window pointer turns null when the window is destroyed, so it is tested first. A finished
// window does not count, even while it is still open.
bool PracticeResumeController::shownInWindow(const QString& pageId) const {
    const Tch_page* window = m_panel.room().window.data();
    return window && !window->isFinished() && window->questionSet() &&
           window->questionSet()->attemptKey() == pageId;
}

void PracticeResumeController::refresh() {
    QList<UnfinishedAttempt> attempts =
        unfinishedAttempts(m_host.state().bank(), AttemptRoom::Practice);
    attempts.removeIf([this](const UnfinishedAttempt& a) { return shownInWindow(a.pageId); });
    m_bar->showAttempts(attempts);
}

void PracticeResumeController::resumeClick() {
    // An empty bar has no attempt to choose, so this test must come before chosen().
    if (m_bar->attemptCount() == 0) {
        return;
    }
    MainState& state = m_host.state();
    const UnfinishedAttempt attempt = m_bar->chosen();
    // The bar's list dates from the last refresh(), so the window is checked again at the click.
    if (shownInWindow(attempt.pageId)) {
        state.dialogs->inform(u"该练习已在练习窗口中打开,不能再打开一次...."_s, u"提示信息"_s,
                              Severity::Information);
        return;
    }
    const PracticeResumeOutcome outcome = preparePracticeResume(state.bank(), attempt);
    // The message does not end the resume: the steps below still run once it has been shown.
    if (outcome.message) {
        showMessage(*state.dialogs, *outcome.message);
    }
    // With nothing left to answer no window is opened; the practice is finished at once and its
    // result goes to the panel.
    if (outcome.nothingLeft) {
        m_panel.showResult(finishUnfinishedPractice(state.bank(), attempt));
        refresh();
        return;
    }
    Tch_page* page = Tch_page::open(state, m_panel.room(), outcome.opening, m_host.window());
    connect(page, &Tch_page::finished, &m_panel, &ChapterPracticePanel::showResult);
    follow(page);
}

void PracticeResumeController::follow(Tch_page* page) {
    // Closed unfinished, the practice is offered again; finished, it is gone from the bar.
    // Queued: the window goes while the main window may be ending with the bank.
    connect(page, &QObject::destroyed, this, &PracticeResumeController::refresh,
            Qt::QueuedConnection);
    // Takes the practice off the bar at once, since its window now shows it.
    refresh();
}

void PracticeResumeController::finishClick() {
    if (m_bar->attemptCount() == 0) {
        return;
    }
    MainState& state = m_host.state();
    // Held by value, so a refresh of the bar while the question is open cannot change which
    // practice gets finished.
    const UnfinishedAttempt attempt = m_bar->chosen();
    if (!state.dialogs->askYesNo(PracticeSummary::finishQuestion(), u"确认"_s)) {
        return;
    }
    m_panel.showResult(finishUnfinishedPractice(state.bank(), attempt));
    refresh();
}

}  // namespace zr
