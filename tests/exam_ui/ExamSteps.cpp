/*
 * Holds the steps the exam tests share, so that a test reads as a list of user actions. The bank
 * is written first, then the room is started, the panel opened, a paper chosen and the exam
 * started; later steps look for controls that the earlier ones bring up. Most steps are real mouse
 * clicks on controls found by name, so the program's own handlers do the work. Steps inside the
 * exam use the window that examWindow reports at that moment, and need one to be open.
 */
#include "ExamSteps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ManualTimers.h"
#include "PracticeBank.h"
#include "exam/ui/ExamRoom.h"
#include "exam/ui/ExamRoomState.h"
#include "exam/ui/Panel9.h"
#include "exam/ui/Tex_page.h"

using namespace Qt::StringLiterals;

namespace zr::test {

void writeExamBank(MainWindowHarness& run) {
    run.fill<PracticeBank>([](PracticeBank& bank) {
        bank.addCourse(u"M1"_s, u"计算机基础"_s);
        bank.addCourse(u"M2"_s, u"没有试卷的课程"_s);
        bank.addChapter(u"C1"_s, u"第一章"_s, u"M1"_s);
        bank.addChapter(u"P1"_s, u"  模拟试卷一  "_s, u"M1"_s, u"2"_s);
        bank.addChapter(u"P2"_s, u"空白试卷"_s, u"M1"_s, u"2"_s);
        // True/false questions use only the first two of the six options; "-" marks an option as
        // not in use.
        const QStringList judge{u"对"_s, u"错"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s};
        bank.addQuestion(u"P1"_s, u"J1"_s, QuestionType::Judge, u"A"_s, 0.5, judge);
        bank.addQuestion(u"P1"_s, u"S1"_s, QuestionType::Single, u"D"_s, 0.5);
        bank.addQuestion(u"P1"_s, u"M1"_s, QuestionType::Multiple, u"ACD"_s, 1.0);
        bank.addQuestion(u"P1"_s, u"S2"_s, QuestionType::Single, u"B"_s, 0.5);
        bank.addQuestion(u"P1"_s, u"J2"_s, QuestionType::Judge, u"B"_s, 97.0, judge);
        // X1 belongs to a chapter of the same course and not to P1, so it would show up in P1's
        // count of 5 if the two were mixed.
        bank.addQuestion(u"C1"_s, u"X1"_s, QuestionType::Single, u"A"_s);
    });
}

bool startExamRoom(MainWindowHarness& run) {
    return run.start({installExamPanels});
}

Panel9* examPanel(const MainWindowHarness& run) {
    return run.find<Panel9>(u"Panel9"_s);
}

Tex_page* examWindow(const MainWindowHarness& run) {
    return run.room<ExamRoomState>().window.data();
}

void openExamPanel(MainWindowHarness& run) {
    run.press(NavButton::MockExam);
}

void chooseCourse(const MainWindowHarness& run, int index) {
    auto* courses = run.find<QComboBox>(u"ComboBox2"_s);
    courses->setCurrentIndex(index);
    // Qt sends activated() only for a choice made by the user, not for setCurrentIndex, so it is
    // sent by hand.
    Q_EMIT courses->activated(index);
}

void choosePaper(const MainWindowHarness& run, const QString& paperId) {
    QTest::mouseClick(run.find<QPushButton>(u't' + paperId), Qt::LeftButton);
}

Tex_page* startExam(const MainWindowHarness& run) {
    QTest::mouseClick(run.find<QPushButton>(u"SpeedButton32"_s), Qt::LeftButton);
    // The tests tick the clocks themselves; a real tick on a slow machine would add a second.
    if (Tex_page* page = examWindow(run)) {
        driveTimersByHand(page);
    }
    // Null after a refused start when no exam was open before.
    return examWindow(run);
}

void pressExam(const MainWindowHarness& run, const QString& name) {
    auto* button = examWindow(run)->findChild<QPushButton*>(name);
    if (!button) {
        qFatal("no button %s", qPrintable(name));
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void tickExam(const MainWindowHarness& run, QChar letter) {
    // The boxes are numbered from cb2: A gives 0 + 2 = cb2 and D gives 3 + 2 = cb5.
    auto* box = examWindow(run)->findChild<QCheckBox*>(u"cb%1"_s.arg(letter.unicode() - u'A' + 2));
    // Clicks near the left edge, where the box itself is drawn, because the middle of a wide check
    // box may lie outside the area that reacts.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

QString labelText(const MainWindowHarness& run, const QString& name) {
    return run.find<QLabel>(name)->text();
}

}  // namespace zr::test
