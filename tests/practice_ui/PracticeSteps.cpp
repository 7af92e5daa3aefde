/*
 * Drives the chapter practice panel of a main window for tests, as free functions over a
 * MainWindowHarness that keep no state of their own. startPracticeRoom has to succeed first,
 * because the others look up controls or room state of the installed room. openPracticePanel comes
 * next, and the chapter and count steps then act on the panel's controls.
 */
#include "PracticeSteps.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/PracticeRoom.h"
#include "practice/ui/PracticeRoomState.h"
#include "practice/ui/Tch_page.h"

using namespace Qt::StringLiterals;

namespace zr::test {

bool startPracticeRoom(MainWindowHarness& run) {
    return run.start({installPracticePanels});
}

void openPracticePanel(MainWindowHarness& run) {
    run.press(NavButton::Practice);
}

ChapterPracticePanel* practicePanel(const MainWindowHarness& run) {
    return run.find<ChapterPracticePanel>(QStringLiteral("Panel6"));
}

// The button's object name is an "s" followed by the id, so "C1" clicks "sC1".
void chooseChapter(const MainWindowHarness& run, const QString& chapterId) {
    QTest::mouseClick(run.find<QPushButton>(u's' + chapterId), Qt::LeftButton);
}

// The counts 2, 0 and 1 add up to the three questions. The check boxes are clicked, not set, so a
// second call would flip them again.
void setThreeQuestions(const MainWindowHarness& run) {
    MainWindowHarness::click(run.find<QCheckBox>(u"CheckBox9"_s));
    MainWindowHarness::type(run.find<QLineEdit>(u"Edit1"_s), u"2"_s);
    MainWindowHarness::type(run.find<QLineEdit>(u"Edit2"_s), u"0"_s);
    MainWindowHarness::type(run.find<QLineEdit>(u"Edit9"_s), u"1"_s);
    MainWindowHarness::click(run.find<QCheckBox>(u"CheckBox1"_s));
    MainWindowHarness::click(run.find<QCheckBox>(u"CheckBox2"_s));
}

Tch_page* practiceWindow(const MainWindowHarness& run) {
    return run.room<PracticeRoomState>().window.data();
}

}  // namespace zr::test
