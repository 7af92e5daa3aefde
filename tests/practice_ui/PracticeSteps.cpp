#include "PracticeSteps.h"

#include <QPushButton>
#include <QTest>

#include "practice/ui/ChapterPracticePanel.h"
#include "practice/ui/PracticeRoom.h"
#include "practice/ui/PracticeRoomState.h"
#include "practice/ui/Tch_page.h"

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

void chooseChapter(const MainWindowHarness& run, const QString& chapterId) {
    QTest::mouseClick(run.find<QPushButton>(u's' + chapterId), Qt::LeftButton);
}

Tch_page* practiceWindow(const MainWindowHarness& run) {
    return run.room<PracticeRoomState>().window.data();
}

}  // namespace zr::test
