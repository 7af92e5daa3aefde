#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "ExamUiHarness.h"
#include "exam/ui/ExamResultBox.h"
#include "exam/ui/Panel9.h"
#include "exam/ui/Tex_page.h"

using namespace Qt::StringLiterals;
using zr::test::ExamUiHarness;

namespace {

const QString kKey = u"20240315093000"_s;

QString summaryRow(ExamUiHarness& run) {
    return run.bank()
        .scalar(
            u"select p_true || '/' || p_false || '/' || p_nothing || '/' || p_doing || '/'"
            u" || p_time || '/' || p_type || '/' || p_score from page_total where page_id=?"_s,
            {kKey})
        .toString();
}

QStringList resultLabels(ExamUiHarness& run) {
    QStringList texts;
    for (const QString& name : {u"Label123"_s, u"Label125"_s, u"Label141"_s, u"Label133"_s,
                                u"Label132"_s, u"Label134"_s, u"Label135"_s, u"Label136"_s,
                                u"Label137"_s, u"Label84"_s, u"Label156"_s, u"Label158"_s}) {
        texts << run.text(name);
    }
    return texts;
}

zr::Tex_page* startPaper(ExamUiHarness& run, bool timed, const QString& minutes = u"120"_s) {
    if (!run.start()) {
        return nullptr;
    }
    run.openPanel();
    run.choosePaper(u"P1"_s);
    run.find<QCheckBox>(u"CheckBox8"_s)->setChecked(timed);
    run.find<QLineEdit>(u"Edit11"_s)->setText(minutes);
    return run.startExam();
}

}  // namespace

class HandInTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The whole road: "模拟考场", a course, a paper, "开始考试", some answers, "交卷" twice Yes.
    void endToEnd() {
        ExamUiHarness run;
        QVERIFY(run.start());
        run.openPanel();
        run.chooseCourse(0);
        run.choosePaper(u"P1"_s);
        QPointer<zr::Tex_page> page = run.startExam();
        QVERIFY(page);
        run.tick(u'D');  // S1, right
        run.pressExam(u"Button6"_s);
        run.tick(u'A');  // S2, wrong; judged by the hand-in itself
        for (int i = 0; i < 5; ++i) {
            page->Timer2Timer();
        }
        run.dialogs.expectYes();
        run.dialogs.expectYes();
        run.pressExam(u"Button1"_s);
        QCOMPARE(run.dialogs.texts(),
                 (QStringList{
                     u"确定进行提交试卷吗?\r\n\r\n还有:3未做!\r\n\r\n确定(YES)交卷,取消(NO)继续"_s,
                     u"再次确定进行提交试卷吗?"_s}));
        QCOMPARE(run.dialogs.calls().first().caption, u"提示信息"_s);
        QCOMPARE(summaryRow(run), u"1/4/3/2/5秒/模拟考试/0.5"_s);
        QTRY_VERIFY(!page);
        QVERIFY(!run.exam());
        QCOMPARE(run.window().currentPanel(), run.panel());
        QCOMPARE(run.panel()->frontBox(), run.panel()->resultBox());
        QCOMPARE(resultLabels(run),
                 (QStringList{u"计算机基础"_s, u"  模拟试卷一  "_s, u"2024-03-15 09:30:00"_s,
                              u"5秒"_s, u"5 题"_s, u"2 题"_s, u"3 题"_s, u"1 题"_s, u"4 题"_s,
                              u"99.5 分"_s, u"0.5 分"_s, u"0.5%"_s}));
        QCOMPARE(run.state.current_page_id, kKey);
    }

    void everythingAnsweredAsksOnlyTheShortQuestion() {
        ExamUiHarness run;
        QPointer<zr::Tex_page> page = startPaper(run, false);
        QVERIFY(page);
        for (QChar answer : u"DBAAB"_s) {
            run.tick(answer);
            run.pressExam(u"Button6"_s);
        }
        run.dialogs.expectYes();
        run.dialogs.expectYes();
        run.pressExam(u"Button1"_s);
        QCOMPARE(run.dialogs.texts().first(), u"确定进行提交试卷吗?"_s);
        QCOMPARE(summaryRow(run), u"4/1/0/5/0秒/模拟考试/98.5"_s);
        QCOMPARE(run.text(u"Label158"_s), u"99.0%"_s);
    }

    void noToTheSecondQuestionResumesBothClocks() {
        ExamUiHarness run;
        QPointer<zr::Tex_page> page = startPaper(run, true, u"2"_s);
        QVERIFY(page);
        for (int i = 0; i < 30; ++i) {
            page->Timer1Timer();
            page->Timer2Timer();
        }
        run.dialogs.expectYes();
        run.dialogs.expectNo();
        run.pressExam(u"Button1"_s);
        QCOMPARE(run.dialogs.remaining(), 0);
        QVERIFY(page);
        QCOMPARE(page->records()->position(), 2);
        QVERIFY(page->countdownRunning());
        QVERIFY(page->clockRunning());
        QCOMPARE(run.bank().scalar(u"select count(*) from page_total"_s).toInt(), 0);
        // Both clocks go on from where they stood: thirty more ticks make the minute.
        for (int i = 0; i < 30; ++i) {
            page->Timer1Timer();
            page->Timer2Timer();
        }
        QCOMPARE(page->findChild<QLabel*>(u"Label9"_s)->text(), u"1分钟"_s);
        QCOMPARE(page->findChild<QLabel*>(u"Label12"_s)->text(), u"1分0秒"_s);
    }

    void timeOutStoresTheExactScore() {
        ExamUiHarness run;
        QPointer<zr::Tex_page> page = startPaper(run, true, u"1"_s);
        QVERIFY(page);
        run.tick(u'D');  // S1 right: 0.5 points, which a whole number would make 0
        // The elapsed clock still counts while the message is up.
        run.dialogs.whileNextShown([&page] { page->Timer2Timer(); });
        for (int i = 0; i < 59; ++i) {
            page->Timer1Timer();
        }
        QVERIFY(run.dialogs.calls().isEmpty());
        QCOMPARE(page->findChild<QLabel*>(u"Label9"_s)->text(), u"1分钟"_s);
        page->Timer1Timer();
        QCOMPARE(run.dialogs.texts(), QStringList{u"交卷时间到，程序强制交卷！"_s});
        QCOMPARE(run.dialogs.calls().first().caption, u"提示信息"_s);
        QCOMPARE(summaryRow(run), u"1/4/4/1/1秒/模拟考试/0.5"_s);
        QTRY_VERIFY(!page);
        QCOMPARE(resultLabels(run),
                 (QStringList{u"计算机基础"_s, u"  模拟试卷一  "_s, u"2024-03-15 09:30:00"_s,
                              u"1秒"_s, u"5"_s, u"1"_s, u"4"_s, u"1"_s, u"4"_s, u"99.5 分"_s,
                              u"0.5 分"_s, u"0.5%"_s}));
    }

    // A hand-in waiting when the last tick comes goes first; the tick then does nothing.
    void pendingHandInEndsTheTick() {
        ExamUiHarness run;
        QPointer<zr::Tex_page> page = startPaper(run, true, u"1"_s);
        QVERIFY(page);
        for (int i = 0; i < 59; ++i) {
            page->Timer1Timer();
        }
        run.dialogs.expectYes();
        run.dialogs.expectYes();
        auto* handIn = page->findChild<QPushButton*>(u"Button1"_s);
        QMetaObject::invokeMethod(handIn, &QPushButton::click, Qt::QueuedConnection);
        page->Timer1Timer();
        QCOMPARE(run.dialogs.calls().size(), 2);
        QVERIFY(!run.dialogs.texts().contains(u"交卷时间到，程序强制交卷！"_s));
        QCOMPARE(run.bank().scalar(u"select count(*) from page_total"_s).toInt(), 1);
        QCOMPARE(run.text(u"Label132"_s), u"5 题"_s);
        QTRY_VERIFY(!page);
    }
};

QTEST_MAIN(HandInTest)
#include "HandInTest.moc"
