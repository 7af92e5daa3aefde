/*
 * Opens one window of the program by its name, so that a test can inspect it in a realistic state.
 * A name either leads to a window built directly and kept in `own`, or to steps played on the main
 * window in `run`, after which the window or a widget inside it is looked up. Directly built
 * windows share the `show()` at the end of `open`; the other branches return early with a pointer
 * that `own` does not hold. Because `own` is declared after `run`, it is destroyed first, while
 * the clock, dialogs, state and parent windows handed to its window still exist.
 */
#include "ProgramWindows.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "ExamSteps.h"
#include "PracticeSteps.h"
#include "content/ui/ContentRoom.h"
#include "exam/ui/CalculatorWindow.h"
#include "exam/ui/ExamRoom.h"
#include "exam/ui/Tex_page.h"
#include "notices/ui/NoticeChecks.h"
#include "notices/ui/Tad_page.h"
#include "practice/ui/PracticeRoom.h"
#include "practice/ui/Tch_page.h"
#include "records/ui/RecordsRoom.h"
#include "shell/ui/Tm_config.h"
#include "shell/ui/Tuser_lo.h"
#include "updater/ui/Tupdate_tools.h"

using namespace Qt::StringLiterals;

namespace zr::test {

bool ProgramWindows::startMainWindow() {
    writeExamBank(run);
    return run.start({installPracticePanels, installContentPanels, installExamPanels,
                      installRecordsPanels, installNoticeChecks});
}

// The order of the branches matters: the two names tested before `startMainWindow()` run without a
// main window, and every later branch relies on it having started. On a fresh object an unknown
// name still starts the main window, matches nothing and ends as null, because `own` is empty.
QWidget* ProgramWindows::open(const QString& which) {
    if (which == u"notice pop-up"_s) {
        own = std::make_unique<Tad_page>(Notice{u"新题库已发布"_s, u"https://example.org/n"_s},
                                         QPixmap(), QPixmap());
    } else if (which == u"updater"_s) {
        own = std::make_unique<Tupdate_tools>(UpdaterContext{run.folder.path(),
                                                             u"http://127.0.0.1:9/"_s,
                                                             u"2026-12-01"_s,
                                                             {},
                                                             &run.clock,
                                                             [] { return false; }},
                                              run.dialogs);
    } else if (!startMainWindow()) {
        return nullptr;
    } else if (which == u"main window"_s) {
        return &run.window();
    } else if (which == u"login"_s) {
        own = std::make_unique<Tuser_lo>(run.state, &run.window());
    } else if (which == u"login settings"_s) {
        run.press(NavButton::LoginSettings);
        return run.window().findChild<Tm_config*>();
    } else if (which == u"practice panel"_s) {
        openPracticePanel(run);
        chooseChapter(run, u"C1"_s);
        return run.find<QWidget>(u"Panel6"_s);
    } else if (which == u"practice window"_s || which == u"practice picker"_s) {
        openPracticePanel(run);
        chooseChapter(run, u"C1"_s);
        QTest::mouseClick(run.find<QPushButton>(u"sd1"_s), Qt::LeftButton);
        Tch_page* page = practiceWindow(run);
        // One return serves two cases: a practice that did not open gives null, and "practice
        // window" gives the page itself. Only "practice picker" goes on to the click below.
        if (!page || which == u"practice window"_s) {
            return page;
        }
        QTest::mouseClick(page->findChild<QPushButton*>(u"SpeedButton10"_s), Qt::LeftButton);
        return page->findChild<QWidget*>(u"gb99"_s);
    } else if (which == u"practice panel, unfinished"_s) {
        // A practice left after one tick, declining to finish it, as a user who just stops.
        openPracticePanel(run);
        chooseChapter(run, u"C1"_s);
        QTest::mouseClick(run.find<QPushButton>(u"sd1"_s), Qt::LeftButton);
        // Closing the page ends in its deletion, which a plain pointer would not notice; the
        // QPointer turns null then, and the wait below depends on that.
        QPointer<Tch_page> page = practiceWindow(run);
        if (!page) {
            return nullptr;
        }
        MainWindowHarness::click(page->findChild<QCheckBox*>(u"da1"_s));
        // The answers are queued before `close()`, since the dialogs come up while it runs.
        run.dialogs.expectYes();
        run.dialogs.expectNo();
        page->close();
        // The panel is opened again only once the old page is gone; after 10 seconds without that
        // the result is null.
        if (!QTest::qWaitFor([&page] { return page.isNull(); }, 10000)) {
            return nullptr;
        }
        openPracticePanel(run);
        return run.find<QWidget>(u"Panel6"_s);
    } else if (which == u"exam panel"_s) {
        openExamPanel(run);
        choosePaper(run, u"P1"_s);
        return run.find<QWidget>(u"Panel9"_s);
    } else if (which == u"records panel"_s) {
        run.press(NavButton::Records);
        return run.find<QWidget>(u"Panel8"_s);
    } else if (which == u"records weak view"_s) {
        run.press(NavButton::Records);
        QTest::mouseClick(run.find<QPushButton>(u"weakButton"_s), Qt::LeftButton);
        return run.find<QWidget>(u"Panel8"_s);
    } else if (which == u"records history view"_s) {
        run.press(NavButton::Records);
        QTest::mouseClick(run.find<QPushButton>(u"SpeedButton19"_s), Qt::LeftButton);
        return run.find<QWidget>(u"Panel8"_s);
    } else if (which == u"demo panel"_s) {
        run.press(NavButton::Demos);
        return run.find<QWidget>(u"Panel14"_s);
    } else if (which == u"exam window"_s || which == u"calculator"_s ||
               which == u"exam answer sheet"_s) {
        openExamPanel(run);
        choosePaper(run, u"P1"_s);
        Tex_page* page = startExam(run);
        if (!page || which == u"exam window"_s) {
            return page;
        }
        if (which == u"exam answer sheet"_s) {
            pressExam(run, u"Button5"_s);
            return page->findChild<QWidget*>(u"Panel4"_s);
        }
        // Only "calculator" gets this far, as the exam window and the answer sheet have returned
        // above. It is built on the running exam's page, so an exam has to be started first.
        own = std::make_unique<CalculatorWindow>(page);
    }
    if (own) {
        own->show();
    }
    return own.get();
}

}  // namespace zr::test
