/*
 * Runs a whole main window on a temporary program folder, with scripted dialogs and random numbers
 * and a fixed clock. The constructor fills the state and the bank, and start() then loads the
 * settings, builds the window on that state and waits for its startup to end. The other steps
 * click or read controls of that window, so they need start() to have been called. Those that act
 * inside the exam need startExam() to have opened one as well.
 */
#include "ExamUiHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "ManualTimers.h"
#include "exam/ui/ExamRoom.h"
#include "exam/ui/Panel9.h"
#include "exam/ui/Tex_page.h"
#include "shell/ui/NavigationBar.h"
#include "storage/Settings.h"

using namespace Qt::StringLiterals;

namespace zr::test {

// The state receives the addresses of the harness's own dialogs, clock and random source, so these
// have to live as long as the window that uses the state.
ExamUiHarness::ExamUiHarness() {
    folder.installProgramFiles();
    state.programFolder = folder.path();
    state.dialogs = &dialogs;
    state.clock = &clock;
    state.random = &random;
    // The program is told it is offline, whatever the machine's real connection.
    state.isOnline = [] { return false; };
    Database db = folder.open();
    PracticeBank bank(db);
    bank.addCourse(u"M1"_s, u"计算机基础"_s);
    bank.addCourse(u"M2"_s, u"没有试卷的课程"_s);
    bank.addChapter(u"C1"_s, u"第一章"_s, u"M1"_s);
    bank.addChapter(u"P1"_s, u"  模拟试卷一  "_s, u"M1"_s, u"2"_s);
    bank.addChapter(u"P2"_s, u"空白试卷"_s, u"M1"_s, u"2"_s);
    // Two real options for a true/false question; the "-" entries fill the six places.
    const QStringList judge{u"对"_s, u"错"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s};
    bank.addQuestion(u"P1"_s, u"J1"_s, QuestionType::Judge, u"A"_s, 0.5, judge);
    bank.addQuestion(u"P1"_s, u"S1"_s, QuestionType::Single, u"D"_s, 0.5);
    bank.addQuestion(u"P1"_s, u"M1"_s, QuestionType::Multiple, u"ACD"_s, 1.0);
    bank.addQuestion(u"P1"_s, u"S2"_s, QuestionType::Single, u"B"_s, 0.5);
    bank.addQuestion(u"P1"_s, u"J2"_s, QuestionType::Judge, u"B"_s, 97.0, judge);
    bank.addQuestion(u"C1"_s, u"X1"_s, QuestionType::Single, u"A"_s);
}

ExamUiHarness::~ExamUiHarness() {
    // The window goes first, while the state, clock and dialogs it was built on still exist.
    m_window.reset();
}

bool ExamUiHarness::start() {
    // Read here and not in the constructor, so a test can change the settings file or the clock
    // between the two.
    state.settings = loadSettings(folder.iniPath(), clock.now().date());
    m_window = std::make_unique<Rara_vore>(state);
    installExamPanels(*m_window);
    // The spy is connected before show(), so it is already listening when the startup reports. A
    // wait of more than 15 seconds and a signal carrying false both make the start fail.
    QSignalSpy finished(m_window.get(), &Rara_vore::startupFinished);
    m_window->show();
    return finished.wait(15000) && finished.first().first().toBool();
}

Panel9* ExamUiHarness::panel() const {
    return find<Panel9>(u"Panel9"_s);
}

Tex_page* ExamUiHarness::exam() const {
    // The cast passes null through, so no open exam gives null here too.
    return qobject_cast<Tex_page*>(state.exam_window.data());
}

void ExamUiHarness::openPanel() {
    QTest::mouseClick(m_window->navigation()->button(NavButton::MockExam), Qt::LeftButton);
}

void ExamUiHarness::chooseCourse(int index) {
    auto* courses = find<QComboBox>(u"ComboBox2"_s);
    courses->setCurrentIndex(index);
    // setCurrentIndex alone does not send activated(), which Qt keeps for choices made by the
    // user.
    Q_EMIT courses->activated(index);
}

void ExamUiHarness::choosePaper(const QString& paperId) {
    QTest::mouseClick(find<QPushButton>(u't' + paperId), Qt::LeftButton);
}

Tex_page* ExamUiHarness::startExam() {
    QTest::mouseClick(find<QPushButton>(u"SpeedButton32"_s), Qt::LeftButton);
    // The tests tick the clocks themselves; a real tick on a slow machine would add a second.
    if (Tex_page* page = exam()) {
        driveTimersByHand(page);
    }
    return exam();
}

void ExamUiHarness::pressExam(const QString& name) {
    auto* button = exam()->findChild<QPushButton*>(name);
    // A wrong name stops the run with the name in the message, before a click on a null button.
    if (!button) {
        qFatal("no button %s", qPrintable(name));
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void ExamUiHarness::tick(QChar letter) {
    // Option A is cb2, so C, two letters on, is cb4.
    auto* box = exam()->findChild<QCheckBox*>(u"cb%1"_s.arg(letter.unicode() - u'A' + 2));
    // Aims at the drawn box at the left edge, not at the middle of the control.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

QString ExamUiHarness::text(const QString& label) const {
    return find<QLabel>(label)->text();
}

}  // namespace zr::test
