/*
 * Drives the panel where a mock exam is set up, from opening it to the refusal of a bad start.
 * Each test writes the bank, starts the room, opens the panel and then reads the labels, fields
 * and buttons that its choices should have changed. The scripted dialogs record each message in
 * place of showing it, so a test can also prove that none came. The refusal tests look into the
 * table test_page as well, where a started exam would have left its records.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ExamSteps.h"
#include "exam/ui/Panel9.h"
#include "exam/ui/Tex_page.h"

using namespace Qt::StringLiterals;
using zr::test::MainWindowHarness;

class ExamPanelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingListsCoursesAndPapers() {
        MainWindowHarness run;
        writeExamBank(run);
        QVERIFY(startExamRoom(run));
        openExamPanel(run);
        QCOMPARE(run.window().currentPanel(), examPanel(run));
        auto* courses = run.find<QComboBox>(u"ComboBox2"_s);
        QCOMPARE(courses->count(), 2);
        QCOMPARE(courses->currentText(), u"计算机基础"_s);
        auto* paper = run.find<QPushButton>(u"tP1"_s);
        QCOMPARE(paper->toolTip(), u"模拟试卷一"_s);
        // The bank stores this title with two spaces on either side. The tooltip and the caption
        // drop them, and the caption then gains 22 spaces at its end.
        QCOMPARE(paper->text(), u"模拟试卷一"_s + QString(22, u' '));
        QCOMPARE(run.find<QPushButton>(u"tP2"_s)->y(), 40);
        QCOMPARE(labelText(run, u"Label106"_s), u"请选择试卷名称..."_s);
        QCOMPARE(run.find<QLineEdit>(u"Edit11"_s)->text(), u"120"_s);
        QVERIFY(run.find<QCheckBox>(u"CheckBox8"_s)->isChecked());
        // No paper is chosen yet, so there is nothing to start.
        QVERIFY(!run.find<QPushButton>(u"SpeedButton32"_s)->isEnabled());
        QVERIFY(run.dialogs.calls().isEmpty());
    }

    void choosingPapersAndCourses() {
        MainWindowHarness run;
        writeExamBank(run);
        QVERIFY(startExamRoom(run));
        openExamPanel(run);
        auto* start = run.find<QPushButton>(u"SpeedButton32"_s);
        choosePaper(run, u"P1"_s);
        QCOMPARE(labelText(run, u"Label99"_s), u"模拟试卷"_s);
        // Unlike the button's caption, this label keeps the spaces stored around the title.
        QCOMPARE(labelText(run, u"Label106"_s), u"  模拟试卷一  "_s);
        QCOMPARE(labelText(run, u"Label109"_s), u"5"_s);
        // P1 holds two single-choice, one multiple-choice and two true/false questions. One of the
        // lines with two questions counts J1 and J2 and still says 0.5, though J2 is worth 97.0,
        // so the figure is no average of the type.
        QCOMPARE(labelText(run, u"Label118"_s), u"2  题,每题0.5分"_s);
        QCOMPARE(labelText(run, u"Label119"_s), u"1  题,每题1分"_s);
        QCOMPARE(labelText(run, u"Label120"_s), u"2  题,每题0.5分"_s);
        QVERIFY(start->isEnabled());

        // Looks the button up by name at each call, since a change of course takes the paper
        // buttons away and a kept pointer could dangle.
        const auto chosen = [&run](const QString& button) {
            return run.find<QPushButton>(button)->property("chosen").toBool();
        };
        QVERIFY(chosen(u"tP1"_s));
        QVERIFY(!chosen(u"tP2"_s));

        // A paper without questions: counts of nothing, no start, no message.
        choosePaper(run, u"P2"_s);
        QVERIFY(!chosen(u"tP1"_s));
        QVERIFY(chosen(u"tP2"_s));
        QCOMPARE(labelText(run, u"Label109"_s), u"0"_s);
        QCOMPARE(labelText(run, u"Label119"_s), u"0 题"_s);
        QVERIFY(!start->isEnabled());
        QVERIFY(run.dialogs.calls().isEmpty());

        // P1 enables the start again, so the disabled start checked below comes from the change of
        // course and not from the empty paper P2.
        choosePaper(run, u"P1"_s);
        // A course without papers says so and leaves no button and no start.
        chooseCourse(run, 1);
        QCOMPARE(run.dialogs.texts(), QStringList{u"当前试卷记录为零...."_s});
        QCOMPARE(run.dialogs.calls().first().caption, u"信息提醒"_s);
        QVERIFY(!start->isEnabled());
        QVERIFY(labelText(run, u"Label106"_s).isEmpty());
        // findChild gives null for a missing button, which is the expected result here.
        QVERIFY(!run.window().findChild<QPushButton*>(u"tP1"_s));

        // Back to the first course: its papers again, none chosen.
        chooseCourse(run, 0);
        QCOMPARE(labelText(run, u"Label106"_s), u"请选择试卷名称..."_s);
        QCOMPARE(labelText(run, u"Label109"_s), u"0"_s);
        QVERIFY(!start->isEnabled());
        QVERIFY(run.window().findChild<QPushButton*>(u"tP1"_s));
    }

    void fontPreviewFollowsTheField() {
        MainWindowHarness run;
        writeExamBank(run);
        QVERIFY(startExamRoom(run));
        openExamPanel(run);
        auto* font = run.find<QLineEdit>(u"Edit10"_s);
        auto* preview = run.find<QLabel>(u"Label108"_s);
        font->setText(u"15"_s);
        QCOMPARE(preview->font().pointSize(), 15);
        // Text that is no number leaves the last good size in place.
        font->setText(u"abc"_s);
        QCOMPARE(preview->font().pointSize(), 15);
    }

    void badMinutesAreRefusedBeforeAnythingIsWritten() {
        MainWindowHarness run;
        writeExamBank(run);
        QVERIFY(startExamRoom(run));
        openExamPanel(run);
        choosePaper(run, u"P1"_s);
        auto* minutes = run.find<QLineEdit>(u"Edit11"_s);
        // Zero is a number but no usable length for an exam. The start must give one message, open
        // no window and leave test_page empty.
        minutes->setText(u"0"_s);
        QVERIFY(!startExam(run));
        QCOMPARE(run.dialogs.calls().size(), 1);
        QVERIFY(run.dialogs.texts().first().contains(u"分钟"_s));
        QCOMPARE(run.state.bank().scalar(u"select count(*) from test_page"_s).toInt(), 0);
    }

    // A random paper reads its minutes from the settings file: a bad value there is named in
    // the message, and the minutes field, which it does not read, keeps out of it.
    void badConfiguredMinutesNameTheSetting() {
        MainWindowHarness run;
        writeExamBank(run);
        QVERIFY(startExamRoom(run));
        // Changes the settings in memory, so the test needs no settings file with a bad value.
        run.state.settings.exam_minutes = u"abc"_s;
        openExamPanel(run);
        run.window().activateWindow();
        auto* font = run.find<QLineEdit>(u"Edit10"_s);
        // Focus starts on another field in an active window. Without that, the check that Edit11
        // has no focus would say nothing about what the refusal did.
        font->setFocus();
        QTest::mouseClick(run.find<QPushButton>(u"SpeedButton33"_s), Qt::LeftButton);
        QVERIFY(!examWindow(run));
        QCOMPARE(run.dialogs.calls().size(), 1);
        QVERIFY(run.dialogs.texts().first().contains(u"[config] e_time_total"_s));
        QVERIFY(!run.find<QLineEdit>(u"Edit11"_s)->hasFocus());
        QCOMPARE(run.state.bank().scalar(u"select count(*) from test_page"_s).toInt(), 0);
    }
};

QTEST_MAIN(ExamPanelTest)
#include "ExamPanelTest.moc"
