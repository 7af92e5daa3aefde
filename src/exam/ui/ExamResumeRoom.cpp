/*
 * Supplies the exam-specific steps as callbacks in a ResumeRoom: whether a window shows an exam,
 * how to prepare and open it, what to ask before finishing and how to finish.
 */
#include "exam/ui/ExamResumeRoom.h"

#include "exam/ExamResume.h"
#include "exam/ui/ExamRoomState.h"
#include "exam/ui/Panel9.h"
#include "exam/ui/Tex_page.h"
#include "platform/Dialogs.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"

using namespace Qt::StringLiterals;

namespace zr {

ResumeRoom examResumeRoom(MainWindowHost& host, Panel9& panel, ExamRoomState& exams) {
    MainState& state = host.state();
    ResumeRoom room =
        resumeRoomOf(state, AttemptRoom::Exam, u"该考试已在考试窗口中打开,不能再打开一次...."_s);
    // The callbacks hold references, so the host, its state, the panel and the room state must
    // outlive the returned ResumeRoom.
    room.shownInWindow = [&exams](const QString& pageId) {
        const Tex_page* window = exams.window.data();
        return window && window->isVisible() && window->pageId() == pageId;
    };
    room.prepare = [&host, &state, &panel, &exams](const UnfinishedAttempt& attempt) {
        const ExamResumeOutcome outcome = prepareExamResume(state.bank(), attempt);
        ResumeStart start{outcome.message, {}};
        // When the exam ends now, openWindow stays empty and only the message is passed on.
        if (!outcome.endsNow) {
            // The opening is copied into the callback because outcome is gone once prepare
            // returns.
            start.openWindow = [&host, &state, &panel, &exams,
                                opening = outcome.opening]() -> QWidget* {
                Tex_page* page = Tex_page::open(state, exams, opening, host.window());
                QObject::connect(page, &Tex_page::handedIn, &panel, &Panel9::showResult);
                return page;
            };
        }
        return start;
    };
    room.confirmFinish = [&state](const UnfinishedAttempt& attempt) {
        const QString caption = u"提示信息"_s;
        // Never below 0, even if more answers than questions are recorded.
        const int unanswered = qMax(0, attempt.total - attempt.point.answered);
        return state.dialogs->askYesNo(ExamSummary::firstQuestion(unanswered), caption) &&
               state.dialogs->askYesNo(ExamSummary::secondQuestion(), caption);
    };
    room.finish = [&state, &panel](const UnfinishedAttempt& attempt) {
        panel.showResult(finishUnfinishedExam(state.bank(), attempt), ExamEnd::HandIn);
    };
    return room;
}

}  // namespace zr
