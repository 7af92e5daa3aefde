#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "ExamSteps.h"
#include "ManualTimers.h"
#include "exam/ui/Panel9.h"
#include "exam/ui/Tex_page.h"
#include "quiz/ui/ResumeBar.h"

using namespace Qt::StringLiterals;
using zr::test::MainWindowHarness;

namespace {

QString label(QWidget* window, const QString& name) {
    return window->findChild<QLabel*>(name)->text();
}

// A timed exam of five minutes on P1: D ticked on its first question (S1, right), a move to
// the second, 90 seconds on both clocks, then "取消".
void sitAndCancel(MainWindowHarness& run) {
    using namespace zr::test;
    openExamPanel(run);
    choosePaper(run, u"P1"_s);
    run.find<QCheckBox>(u"CheckBox8"_s)->setChecked(true);
    run.find<QLineEdit>(u"Edit11"_s)->setText(u"5"_s);
    QPointer<zr::Tex_page> page = startExam(run);
    QVERIFY(page);
    tickExam(run, u'D');
    pressExam(run, u"Button6"_s);
    pressExam(run, u"Button2"_s);  // mark the second
    for (int i = 0; i < 90; ++i) {
        page->Timer1Timer();
        page->Timer2Timer();
    }
    QCOMPARE(label(page, u"Label9"_s), u"4分钟"_s);
    pressExam(run, u"Button7"_s);
    QTRY_VERIFY(!page);
}

}  // namespace

/// The bar of unfinished exams on the exam panel: "继续" reopens the exam on its record with
/// the countdown going on from what was left; "结束" hands it in.
class ResumeExamTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void continueGoesOnWithTheCountdownLeft() {
        MainWindowHarness run;
        zr::test::writeExamBank(run);
        QVERIFY(zr::test::startExamRoom(run));
        sitAndCancel(run);
        if (QTest::currentTestFailed()) {
            return;
        }
        zr::test::openExamPanel(run);
        auto* bar = zr::test::examPanel(run)->findChild<zr::ResumeBar*>(u"resumeBar"_s);
        QVERIFY(bar->isVisibleTo(zr::test::examPanel(run)));
        QCOMPARE(run.find<QLabel>(u"resumeText"_s)->text(),
                 u"未完成的模拟考试:计算机基础 模拟试卷一,已做 1/5 题,最后操作于 "
                 u"2024-03-15 09:30"_s);

        run.find<QPushButton>(u"resumeButton"_s)->click();
        QPointer<zr::Tex_page> page = zr::test::examWindow(run);
        QVERIFY(page);
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QVERIFY(bar->isHidden());
        QCOMPARE(page->records()->position(), 2);
        QVERIFY(page->records()->current().marked);
        // As after any move, the points are the whole number the status line keeps.
        QCOMPARE(label(page, u"Label3"_s), u"(本次共计5题,共计100分,当前第2题)"_s);
        QCOMPARE(label(page, u"Label9"_s), u"4分钟"_s);
        QCOMPARE(label(page, u"Label12"_s), u"1分30秒"_s);
        QVERIFY(page->countdownRunning());
        // 210 seconds were left: the minute under way ends after 30 more ticks, the exam
        // after 180 more.
        for (int i = 0; i < 30; ++i) {
            page->Timer1Timer();
            page->Timer2Timer();
        }
        QCOMPARE(label(page, u"Label9"_s), u"3分钟"_s);
        QCOMPARE(label(page, u"Label12"_s), u"2分0秒"_s);
        for (int i = 0; i < 179; ++i) {
            page->Timer1Timer();
        }
        QVERIFY(run.dialogs.calls().isEmpty());
        page->Timer1Timer();
        QCOMPARE(run.dialogs.texts(), QStringList{u"交卷时间到，程序强制交卷！"_s});
        QTRY_VERIFY(!page);
        QCOMPARE(run.state.bank().scalar(u"select p_true from page_total"_s).toString(), u"1"_s);
    }

    // Killed while the time-out's message was up, the exam is handed in when taken up, not
    // given its time again.
    void anExamWhoseTimeRanOutIsHandedIn() {
        MainWindowHarness run;
        zr::test::writeExamBank(run);
        QVERIFY(zr::test::startExamRoom(run));
        zr::test::openExamPanel(run);
        zr::test::choosePaper(run, u"P1"_s);
        run.find<QCheckBox>(u"CheckBox8"_s)->setChecked(true);
        run.find<QLineEdit>(u"Edit11"_s)->setText(u"1"_s);
        QPointer<zr::Tex_page> page = zr::test::startExam(run);
        QVERIFY(page);
        zr::test::tickExam(run, u'D');  // S1, right
        zr::test::pressExam(run, u"Button6"_s);
        for (int i = 0; i < 59; ++i) {
            page->Timer1Timer();
            page->Timer2Timer();
        }
        run.dialogs.whileNextShown([&page] {
            page->Timer2Timer();
            delete page.data();
        });
        page->Timer1Timer();
        QVERIFY(!page);
        QCOMPARE(run.dialogs.texts(), QStringList{u"交卷时间到，程序强制交卷！"_s});
        QCOMPARE(run.state.bank().scalar(u"select count(*) from page_total"_s).toInt(), 0);

        zr::test::openExamPanel(run);
        run.find<QPushButton>(u"resumeButton"_s)->click();
        QCOMPARE(run.dialogs.texts().last(), u"该考试的时间已用完,将直接交卷...."_s);
        QVERIFY(!zr::test::examWindow(run));
        QCOMPARE(
            run.state.bank().scalar(u"select p_true || '/' || p_time from page_total"_s).toString(),
            u"1/1分0秒"_s);
        QCOMPARE(zr::test::labelText(run, u"Label133"_s), u"1分0秒"_s);
        QVERIFY(zr::test::examPanel(run)->findChild<zr::ResumeBar*>()->isHidden());
    }

    // A box ticked and not yet judged when the program was killed is ticked again, and
    // judged with the next move.
    void aTickBeforeAKillComesBack() {
        MainWindowHarness run;
        zr::test::writeExamBank(run);
        QVERIFY(zr::test::startExamRoom(run));
        sitAndCancel(run);
        if (QTest::currentTestFailed()) {
            return;
        }
        zr::test::openExamPanel(run);
        run.find<QPushButton>(u"resumeButton"_s)->click();
        QPointer<zr::Tex_page> page = zr::test::examWindow(run);
        QVERIFY(page);
        zr::test::driveTimersByHand(page);
        const QString question = page->records()->current().questionId;
        zr::test::tickExam(run, u'B');
        delete page.data();

        QTRY_VERIFY(zr::test::examPanel(run)->findChild<zr::ResumeBar*>()->isVisible());
        run.find<QPushButton>(u"resumeButton"_s)->click();
        page = zr::test::examWindow(run);
        QVERIFY(page);
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QCOMPARE(page->records()->position(), 2);
        QCOMPARE(page->records()->current().questionId, question);
        QVERIFY(!page->records()->current().answered);
        QVERIFY(page->findChild<QCheckBox*>(u"cb3"_s)->isChecked());
        zr::test::pressExam(run, u"Button6"_s);
        QCOMPARE(run.state.bank()
                     .scalar(u"select p_answer from test_page where p_id=?"_s, {question})
                     .toString(),
                 u"B"_s);
    }

    void finishHandsTheExamIn() {
        MainWindowHarness run;
        zr::test::writeExamBank(run);
        QVERIFY(zr::test::startExamRoom(run));
        sitAndCancel(run);
        if (QTest::currentTestFailed()) {
            return;
        }
        zr::test::openExamPanel(run);
        run.dialogs.expectYes();
        run.dialogs.expectYes();
        run.find<QPushButton>(u"finishButton"_s)->click();
        QCOMPARE(run.dialogs.remaining(), 0);
        QCOMPARE(run.dialogs.texts().first(),
                 u"确定进行提交试卷吗?\r\n\r\n还有:4未做!\r\n\r\n确定(YES)交卷,取消(NO)继续"_s);
        QCOMPARE(run.state.bank().scalar(u"select p_time from page_total"_s).toString(),
                 u"1分30秒"_s);
        QCOMPARE(zr::test::labelText(run, u"Label133"_s), u"1分30秒"_s);
        QVERIFY(zr::test::examPanel(run)->findChild<zr::ResumeBar*>()->isHidden());
    }
};

QTEST_MAIN(ResumeExamTest)
#include "ResumeExamTest.moc"
