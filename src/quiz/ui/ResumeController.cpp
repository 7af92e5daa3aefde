/*
 * Carries out the bar's two buttons through the functions of ResumeRoom and lists the attempts
 * again after each step that may change them. Resuming either opens a window, which follow() then
 * watches, or ends the attempt at once. Finishing asks first, and a refusal leaves attempt and bar
 * as they were.
 */
#include "quiz/ui/ResumeController.h"

#include <QWidget>

#include "platform/Message.h"
#include "quiz/ui/ResumeBar.h"

using namespace Qt::StringLiterals;

namespace zr {

ResumeController::ResumeController(ResumeRoom room, ResumeBar* bar, QObject* parent)
    : QObject(parent), m_room(std::move(room)), m_bar(bar) {
    connect(bar, &ResumeBar::resumeRequested, this, &ResumeController::resumeClick);
    connect(bar, &ResumeBar::finishRequested, this, &ResumeController::finishClick);
}

void ResumeController::refresh() {
    QList<UnfinishedAttempt> attempts = unfinishedAttempts(m_room.bank(), m_room.room);
    attempts.removeIf(
        [this](const UnfinishedAttempt& a) { return m_room.shownInWindow(a.pageId); });
    m_bar->showAttempts(attempts);
}

void ResumeController::follow(QWidget* window) {
    // Closed unfinished, the attempt is offered again; ended, it is gone from the bar.
    // Queued: the window goes while the main window may be ending with the bank.
    connect(window, &QObject::destroyed, this, &ResumeController::refresh, Qt::QueuedConnection);
    refresh();
}

void ResumeController::resumeClick() {
    if (m_bar->attemptCount() == 0) {
        return;
    }
    // A copy, because refresh() replaces the list that chosen() refers into.
    const UnfinishedAttempt attempt = m_bar->chosen();
    // refresh() leaves out an attempt that is on show, but a window may have come to show this one
    // since the bar was last filled.
    if (m_room.shownInWindow(attempt.pageId)) {
        m_room.dialogs().inform(m_room.alreadyOpenText, u"提示信息"_s, Severity::Information);
        return;
    }
    const ResumeStart start = m_room.prepare(attempt);
    if (start.message) {
        showMessage(m_room.dialogs(), *start.message);
    }
    if (!start.openWindow) {
        m_room.finish(attempt);
        refresh();
        return;
    }
    follow(start.openWindow());
}

void ResumeController::finishClick() {
    if (m_bar->attemptCount() == 0) {
        return;
    }
    const UnfinishedAttempt attempt = m_bar->chosen();
    if (!m_room.confirmFinish(attempt)) {
        return;
    }
    m_room.finish(attempt);
    refresh();
}

}  // namespace zr
