/*
 * Fills a ResumeRoom with the practice room's callbacks, to be run by whoever holds it. prepare
 * works out how an attempt resumes and, unless it ends now, supplies openWindow; confirmFinish and
 * finish serve the other way out. The callbacks hold the host, its state and the panel by
 * reference, so these must outlive the room.
 */
#include "practice/ui/PracticeResumeRoom.h"

#include "platform/Dialogs.h"
#include "practice/PracticeResume.h"
#include "practice/PracticeSummary.h"
#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/PracticeRoomState.h"
#include "practice/ui/Tch_page.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

ResumeRoom practiceResumeRoom(MainWindowHost& host, ChapterPracticePanel& panel) {
    MainState& state = host.state();
    ResumeRoom room = resumeRoomOf(state, AttemptRoom::Practice,
                                   u"该练习已在练习窗口中打开,不能再打开一次...."_s);
    // A window that is gone, finished or without a question set does not count as showing the
    // attempt.
    room.shownInWindow = [&panel](const QString& pageId) {
        const Tch_page* window = panel.room().window.data();
        return window && !window->isFinished() && window->questionSet() &&
               window->questionSet()->attemptKey() == pageId;
    };
    room.prepare = [&host, &state, &panel](const UnfinishedAttempt& attempt) {
        const PracticeResumeOutcome outcome = preparePracticeResume(state.bank(), attempt);
        ResumeStart start{outcome.message, {}};
        // When the attempt ends now, openWindow stays empty, so it must be tested before it is
        // called.
        if (!outcome.endsNow) {
            // The opening is copied into the callback because outcome is gone once prepare
            // returns, before the window is opened.
            start.openWindow = [&host, &state, &panel, opening = outcome.opening]() -> QWidget* {
                Tch_page* page = Tch_page::open(state, panel.room(), opening, host.window());
                QObject::connect(page, &Tch_page::finished, &panel,
                                 &ChapterPracticePanel::showResult);
                return page;
            };
        }
        return start;
    };
    room.confirmFinish = [&state](const UnfinishedAttempt&) {
        return state.dialogs->askYesNo(PracticeSummary::finishQuestion(), u"确认"_s);
    };
    room.finish = [&state, &panel](const UnfinishedAttempt& attempt) {
        panel.showResult(finishUnfinishedPractice(state.bank(), attempt));
    };
    return room;
}

}  // namespace zr
