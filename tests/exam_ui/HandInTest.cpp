/*
 * Drives the exam window from its start to the hand-in and checks what is left in page_total and
 * in the result box. The helpers open a paper and read the results back; the tests tick answers,
 * call the two timer slots directly and script the message boxes. Timer1Timer takes a second off
 * the countdown and Timer2Timer adds one to the elapsed time, so a test decides exactly how much
 * time has passed. Dialog answers have to be queued before the press or tick that raises the
 * questions.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "ExamSteps.h"
#include "exam/ui/ExamResultBox.h"
#include "exam/ui/Panel9.h"
#include "exam/ui/Tex_page.h"

using namespace Qt::StringLiterals;
using zr::test::MainWindowHarness;

namespace {

// The start time of the attempt with its separators dropped; Label141 shows the same moment
// written out.
const QString kKey = u"20240315093000"_s;

// Joins the columns into one string so a single comparison covers the row. A NULL in one of them
// makes the whole result NULL, which reads as an empty string and fails the comparison.
QString summaryRow(MainWindowHarness& run) {
    return run.state.bank()
        .scalar(
            u"select p_true || '/' || p_false || '/' || p_nothing || '/' || p_doing || '/'"
            u" || p_time || '/' || p_type || '/' || p_score from page_total where page_id=?"_s,
            {kKey})
        .toString();
}

// The order is course, paper, start, elapsed time, then total, answered, unanswered, right and
// wrong questions, then full points, points scored and percentage.
QStringList resultLabels(MainWindowHarness& run) {
    QStringList texts;
    for (const QString& name : {u"Label123"_s, u"Label125"_s, u"Label141"_s, u"Label133"_s,
                                u"Label132"_s, u"Label134"_s, u"Label135"_s, u"Label136"_s,
                                u"Label137"_s, u"Label84"_s, u"Label156"_s, u"Label158"_s}) {
        texts << labelText(run, name);
    }
    return texts;
}

// Returns null when the exam room does not start, so callers verify the pointer first. They keep
// it in a QPointer, because the window is destroyed after a hand-in.
zr::Tex_page* startPaper(MainWindowHarness& run, bool timed, const QString& minutes = u"120"_s) {
    if (!startExamRoom(run)) {
        return nullptr;
    }
    openExamPanel(run);
    choosePaper(run, u"P1"_s);
    run.find<QCheckBox>(u"CheckBox8"_s)->setChecked(timed);
    run.find<QLineEdit>(u"Edit11"_s)->setText(minutes);
    return startExam(run);
}

}  // namespace

// Each test builds its own harness and bank, so no attempt or queued dialog answer carries over to
// the next.
class HandInTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The whole road: "模拟考场", a course, a paper, "开始考试", some answers, "交卷" twice Yes.
    void endToEnd() {
        MainWindowHarness run;
        writeExamBank(run);
        QVERIFY(startExamRoom(run));
        openExamPanel(run);
        chooseCourse(run, 0);
        choosePaper(run, u"P1"_s);
        QPointer<zr::Tex_page> page = startExam(run);
        QVERIFY(page);
        tickExam(run, u'D');  // S1, right
        pressExam(run, u"Button6"_s);
        tickExam(run, u'A');  // S2, wrong; judged by the hand-in itself
        for (int i = 0; i < 5; ++i) {
            page->Timer2Timer();
        }
        run.dialogs.expectYes();
        run.dialogs.expectYes();
        pressExam(run, u"Button1"_s);
        QCOMPARE(run.dialogs.texts(),
                 (QStringList{
                     u"确定进行提交试卷吗?\r\n\r\n还有:3未做!\r\n\r\n确定(YES)交卷,取消(NO)继续"_s,
                     u"再次确定进行提交试卷吗?"_s}));
        QCOMPARE(run.dialogs.calls().first().caption, u"提示信息"_s);
        // Unanswered questions count as wrong too: of 5 questions 2 were done and 1 was right, so
        // p_false is 4, made up of 1 wrong answer and 3 left open.
        QCOMPARE(summaryRow(run), u"1/4/3/2/5秒/模拟考试/0.5"_s);
        // The window goes away through the event loop, so this has to wait instead of checking
        // once.
        QTRY_VERIFY(!page);
        QVERIFY(!examWindow(run));
        QCOMPARE(run.window().currentPanel(), examPanel(run));
        QCOMPARE(examPanel(run)->frontBox(), examPanel(run)->resultBox());
        QCOMPARE(resultLabels(run),
                 (QStringList{u"计算机基础"_s, u"  模拟试卷一  "_s, u"2024-03-15 09:30:00"_s,
                              u"5秒"_s, u"5 题"_s, u"2 题"_s, u"3 题"_s, u"1 题"_s, u"4 题"_s,
                              u"99.5 分"_s, u"0.5 分"_s, u"0.5%"_s}));
        QCOMPARE(run.state.current_page_id, kKey);
    }

    // With nothing left open the first question drops its count of unanswered questions.
    void everythingAnsweredAsksOnlyTheShortQuestion() {
        MainWindowHarness run;
        writeExamBank(run);
        QPointer<zr::Tex_page> page = startPaper(run, false);
        QVERIFY(page);
        for (QChar answer : u"DBAAB"_s) {
            tickExam(run, answer);
            pressExam(run, u"Button6"_s);
        }
        run.dialogs.expectYes();
        run.dialogs.expectYes();
        pressExam(run, u"Button1"_s);
        QCOMPARE(run.dialogs.texts().first(), u"确定进行提交试卷吗?"_s);
        // Timer2Timer was not called here, hence 0 seconds.
        QCOMPARE(summaryRow(run), u"4/1/0/5/0秒/模拟考试/98.5"_s);
        // 98.5 of 99.5 points is 98.99 percent, shown with one decimal.
        QCOMPARE(labelText(run, u"Label158"_s), u"99.0%"_s);
    }

    void noToTheSecondQuestionResumesBothClocks() {
        MainWindowHarness run;
        writeExamBank(run);
        QPointer<zr::Tex_page> page = startPaper(run, true, u"2"_s);
        QVERIFY(page);
        for (int i = 0; i < 30; ++i) {
            page->Timer1Timer();
            page->Timer2Timer();
        }
        run.dialogs.expectYes();
        run.dialogs.expectNo();
        pressExam(run, u"Button1"_s);
        QCOMPARE(run.dialogs.remaining(), 0);
        QVERIFY(page);
        // Button6 was not pressed, so the move to the second question comes from the abandoned
        // hand-in.
        QCOMPARE(page->records()->position(), 2);
        QVERIFY(page->countdownRunning());
        QVERIFY(page->clockRunning());
        QCOMPARE(run.state.bank().scalar(u"select count(*) from page_total"_s).toInt(), 0);
        // Both clocks go on from where they stood: thirty more ticks make the minute.
        for (int i = 0; i < 30; ++i) {
            page->Timer1Timer();
            page->Timer2Timer();
        }
        // 60 of the 120 seconds are used, which leaves one minute.
        QCOMPARE(page->findChild<QLabel*>(u"Label9"_s)->text(), u"1分钟"_s);
        QCOMPARE(page->findChild<QLabel*>(u"Label12"_s)->text(), u"1分0秒"_s);
    }

    void timeOutStoresTheExactScore() {
        MainWindowHarness run;
        writeExamBank(run);
        QPointer<zr::Tex_page> page = startPaper(run, true, u"1"_s);
        QVERIFY(page);
        tickExam(run, u'D');  // S1 right: 0.5 points, which a whole number would make 0
        // The elapsed clock still counts while the message is up.
        run.dialogs.whileNextShown([&page] { page->Timer2Timer(); });
        for (int i = 0; i < 59; ++i) {
            page->Timer1Timer();
        }
        QVERIFY(run.dialogs.calls().isEmpty());
        // One second is left and the label still says one minute, as it rounds up.
        QCOMPARE(page->findChild<QLabel*>(u"Label9"_s)->text(), u"1分钟"_s);
        page->Timer1Timer();
        QCOMPARE(run.dialogs.texts(), QStringList{u"交卷时间到，程序强制交卷！"_s});
        QCOMPARE(run.dialogs.calls().first().caption, u"提示信息"_s);
        // The one second comes from the tick made while the message was up, so the time is stored
        // after the message closes.
        QCOMPARE(summaryRow(run), u"1/4/4/1/1秒/模拟考试/0.5"_s);
        QTRY_VERIFY(!page);
        // After a time-out the question counts appear without the unit that a hand-in by button
        // adds.
        QCOMPARE(resultLabels(run),
                 (QStringList{u"计算机基础"_s, u"  模拟试卷一  "_s, u"2024-03-15 09:30:00"_s,
                              u"1秒"_s, u"5"_s, u"1"_s, u"4"_s, u"1"_s, u"4"_s, u"99.5 分"_s,
                              u"0.5 分"_s, u"0.5%"_s}));
    }

    // A hand-in waiting when the last tick comes goes first; the tick then does nothing.
    void pendingHandInEndsTheTick() {
        MainWindowHarness run;
        writeExamBank(run);
        QPointer<zr::Tex_page> page = startPaper(run, true, u"1"_s);
        QVERIFY(page);
        for (int i = 0; i < 59; ++i) {
            page->Timer1Timer();
        }
        run.dialogs.expectYes();
        run.dialogs.expectYes();
        auto* handIn = page->findChild<QPushButton*>(u"Button1"_s);
        // Queued, the click waits until events are processed, which happens inside the Timer1Timer
        // call below.
        QMetaObject::invokeMethod(handIn, &QPushButton::click, Qt::QueuedConnection);
        page->Timer1Timer();
        QCOMPARE(run.dialogs.calls().size(), 2);
        QVERIFY(!run.dialogs.texts().contains(u"交卷时间到，程序强制交卷！"_s));
        QCOMPARE(run.state.bank().scalar(u"select count(*) from page_total"_s).toInt(), 1);
        // The unit after the number shows that the button's hand-in filled the box, not the
        // time-out.
        QCOMPARE(labelText(run, u"Label132"_s), u"5 题"_s);
        QTRY_VERIFY(!page);
    }
};

QTEST_MAIN(HandInTest)
#include "HandInTest.moc"
