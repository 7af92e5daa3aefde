#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "ManualTimers.h"
#include "PracticeSteps.h"
#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/PracticeResultBox.h"
#include "practice/ui/Tch_page.h"
#include "quiz/ui/BreakdownChart.h"
#include "quiz/ui/ResumeBar.h"

using namespace Qt::StringLiterals;
using zr::QuestionType;
using zr::test::MainWindowHarness;
using zr::test::PracticeBank;

namespace {

zr::ResumeBar* bar(const MainWindowHarness& run) {
    return zr::test::practicePanel(run)->findChild<zr::ResumeBar*>(u"resumeBar"_s);
}

QString label(QWidget* window, const QString& name) {
    return window->findChild<QLabel*>(name)->text();
}

QCheckBox* option(QWidget* window, QChar letter) {
    return window->findChild<QCheckBox*>(u"d"_s + letter.toLower() + u'1');
}

// Starts three questions of C1 (two single, one true/false), answers the first with its right
// letter, goes to the second, ticks A there (wrong: its answer is B), marks it and lets the clock
// run 65 seconds; then closes the window and declines the finishing, as a user who just stops does.
void practiseAndStop(MainWindowHarness& run) {
    using namespace zr::test;
    openPracticePanel(run);
    chooseChapter(run, u"C1"_s);
    setThreeQuestions(run);
    // The pace and order boxes keep their state from the last start; both off.
    for (const QString& name : {u"CheckBox1"_s, u"CheckBox2"_s}) {
        if (auto* box = run.find<QCheckBox>(name); box->isChecked()) {
            MainWindowHarness::click(box);
        }
    }
    run.find<QPushButton>(u"sd1"_s)->click();
    QPointer<zr::Tch_page> page = practiceWindow(run);
    QVERIFY(page);
    driveTimersByHand(page);
    const QStringList singles = PracticeBank::standardIds(QuestionType::Single);
    MainWindowHarness::click(option(page, PracticeBank::standardAnswer(singles[0]).at(0)));
    page->findChild<QPushButton*>(u"SpeedButton3"_s)->click();
    MainWindowHarness::click(option(page, u'A'));
    page->findChild<QPushButton*>(u"SpeedButton1"_s)->click();
    for (int i = 0; i < 65; ++i) {
        QMetaObject::invokeMethod(page, "Timer2Timer");
    }
    QCOMPARE(label(page, u"Label43"_s), u"1分5秒"_s);
    run.dialogs.expectYes();  // leave the practice?
    run.dialogs.expectNo();   // and finish it? No
    page->close();
    QCOMPARE(run.dialogs.remaining(), 0);
    QTRY_VERIFY(!page);
}

}  // namespace

/// The bar of unfinished practices on the chapter-practice panel: "继续" reopens the window
/// where the user stood, "结束" finishes as "退出练习" does, and an attempt a window shows is
/// not offered again.
class ResumeWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void continueReopensWhereThePracticeStood() {
        MainWindowHarness run;
        run.fill<PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(zr::test::startPracticeRoom(run));
        zr::test::openPracticePanel(run);
        QVERIFY(bar(run)->isHidden());
        practiseAndStop(run);
        if (QTest::currentTestFailed()) {
            return;
        }
        run.clock.advanceSeconds(600);
        zr::test::openPracticePanel(run);
        QVERIFY(bar(run)->isVisibleTo(zr::test::practicePanel(run)));
        QCOMPARE(run.find<QLabel>(u"resumeText"_s)->text().remove(u'\n'),
                 u"未完成的章节练习:计算机基础 第一章 计算机概述,已做 2/3 题,最后操作于 "
                 u"2024-03-15 09:30"_s);
        QVERIFY(!run.find<QComboBox>(u"resumeChoice"_s)->isVisibleTo(bar(run)));

        run.find<QPushButton>(u"resumeButton"_s)->click();
        QPointer<zr::Tch_page> page = zr::test::practiceWindow(run);
        QVERIFY(page);
        QVERIFY(QTest::qWaitForWindowExposed(page));
        zr::test::driveTimersByHand(page);
        QCOMPARE(label(page, u"Label39"_s), u"第2题"_s);
        QCOMPARE(label(page, u"Label43"_s), u"1分5秒"_s);
        QVERIFY(option(page, u'A')->isChecked());
        QVERIFY(!option(page, u'B')->isChecked());
        QCOMPARE(page->findChild<QPushButton*>(u"SpeedButton1"_s)->text(), u"已标记"_s);
        // The clock goes on from where it stood.
        QMetaObject::invokeMethod(page, "Timer2Timer");
        QCOMPARE(label(page, u"Label43"_s), u"1分6秒"_s);
        // Shown in a window, the attempt is not offered a second time.
        QVERIFY(bar(run)->isHidden());
        zr::test::openPracticePanel(run);
        QVERIFY(bar(run)->isHidden());

        page->findChild<QPushButton*>(u"SpeedButton2"_s)->click();
        QCOMPARE(label(page, u"Label39"_s), u"第1题"_s);
        QVERIFY(option(page, PracticeBank::standardAnswer(
                                 PracticeBank::standardIds(QuestionType::Single)[0])
                                 .at(0))
                    ->isChecked());
        run.dialogs.expectYes();
        page->findChild<QPushButton*>(u"SpeedButton5"_s)->click();
        QCOMPARE(run.dialogs.remaining(), 0);
        QTRY_VERIFY(!page);
        QCOMPARE(label(zr::test::practicePanel(run)->resultBox(), u"Label35"_s), u"1分6秒"_s);
        QTRY_VERIFY(bar(run)->isHidden());
    }

    // Killed on its last question with a box ticked and not yet recorded, a practice comes
    // back there with the tick; its side panel counts its own questions, not the working rows
    // a later practice left beside them.
    void aKilledPracticeComesBackOnItsLastQuestionWithItsTick() {
        MainWindowHarness run;
        run.fill<PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(zr::test::startPracticeRoom(run));
        zr::test::openPracticePanel(run);
        zr::test::chooseChapter(run, u"C1"_s);
        zr::test::setThreeQuestions(run);
        for (const QString& name : {u"CheckBox1"_s, u"CheckBox2"_s}) {
            if (auto* box = run.find<QCheckBox>(name); box->isChecked()) {
                MainWindowHarness::click(box);
            }
        }
        run.find<QPushButton>(u"sd1"_s)->click();
        QPointer<zr::Tch_page> page = zr::test::practiceWindow(run);
        QVERIFY(page);
        zr::test::driveTimersByHand(page);
        page->findChild<QPushButton*>(u"SpeedButton3"_s)->click();
        page->findChild<QPushButton*>(u"SpeedButton3"_s)->click();
        QCOMPARE(label(page, u"Label39"_s), u"第3题"_s);
        MainWindowHarness::click(option(page, u'B'));
        delete page.data();

        run.clock.advanceSeconds(120);
        practiseAndStop(run);
        if (QTest::currentTestFailed()) {
            return;
        }
        zr::test::openPracticePanel(run);
        auto* choice = run.find<QComboBox>(u"resumeChoice"_s);
        QCOMPARE(choice->count(), 2);
        choice->setCurrentIndex(1);
        Q_EMIT choice->activated(1);
        run.find<QPushButton>(u"resumeButton"_s)->click();
        page = zr::test::practiceWindow(run);
        QVERIFY(page);
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QCOMPARE(label(page, u"Label39"_s), u"第3题"_s);
        QVERIFY(option(page, u'B')->isChecked());
        QVERIFY(!option(page, u'A')->isChecked());
        QCOMPARE(label(page, u"Label27"_s), u"3"_s);
        QCOMPARE(label(page, u"Label56"_s), u"2 题"_s);
        QCOMPARE(label(page, u"Label57"_s), u"没有该题型"_s);
        QCOMPARE(label(page, u"Label58"_s), u"1 题"_s);
    }

    void finishShowsTheResultAndSeveralAreListed() {
        MainWindowHarness run;
        run.fill<PracticeBank>([](PracticeBank& bank) { bank.fillStandard(); });
        QVERIFY(zr::test::startPracticeRoom(run));
        practiseAndStop(run);
        run.clock.advanceSeconds(120);
        practiseAndStop(run);
        if (QTest::currentTestFailed()) {
            return;
        }
        zr::test::openPracticePanel(run);
        auto* choice = run.find<QComboBox>(u"resumeChoice"_s);
        QVERIFY(choice->isVisibleTo(bar(run)));
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->itemText(0), u"03-15 09:32 章节练习 第一章 计算机概述"_s);
        QCOMPARE(choice->itemText(1), u"03-15 09:30 章节练习 第一章 计算机概述"_s);
        choice->setCurrentIndex(1);
        Q_EMIT choice->activated(1);
        QVERIFY(run.find<QLabel>(u"resumeText"_s)->text().endsWith(u"09:30"_s));

        run.dialogs.expectNo();
        run.find<QPushButton>(u"finishButton"_s)->click();
        QCOMPARE(run.state.bank().scalar(u"select count(*) from page_total"_s).toInt(), 0);
        run.dialogs.expectYes();
        run.find<QPushButton>(u"finishButton"_s)->click();
        QCOMPARE(run.dialogs.texts().last(), u"确定进行结束练习吗?"_s);
        zr::Statement row =
            run.state.bank().prepare(u"select page_id, p_true, p_doing, p_time from page_total"_s);
        QVERIFY(row.next());
        QCOMPARE(row.text(0), u"20240315093000"_s);
        QCOMPARE(row.text(1), u"1"_s);
        QCOMPARE(row.text(2), u"2"_s);
        QCOMPARE(row.text(3), u"1分5秒"_s);
        auto* result = zr::test::practicePanel(run)->resultBox();
        QCOMPARE(zr::test::practicePanel(run)->frontBox(), result);
        QCOMPARE(label(result, u"Label38"_s), u"1 题"_s);
        // The breakdown beside the figures: single choice half right, true/false not at all.
        const QList<zr::BreakdownBar>& bars = result->breakdown()->bars();
        QCOMPARE(bars.size(), 2);
        QCOMPARE(bars[0].name, u"单选题"_s);
        QCOMPARE(bars[0].percent(), 50.0);
        QCOMPARE(bars[1].name, u"判断题"_s);
        QVERIFY(bars[1].weakest);
        QCOMPARE(choice->count(), 1);
        QVERIFY(!choice->isVisibleTo(bar(run)));
    }
};

QTEST_MAIN(ResumeWindowTest)
#include "ResumeWindowTest.moc"
