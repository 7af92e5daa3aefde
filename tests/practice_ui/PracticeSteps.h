#pragma once

#include <QString>

#include "MainWindowHarness.h"
#include "PracticeBank.h"

namespace zr {
class ChapterPracticePanel;
class Tch_page;
}  // namespace zr

// The steps of the practice room's tests on a main window with that room installed.
namespace zr::test {

/// Starts the main window with the practice room installed; false when the start failed.
bool startPracticeRoom(MainWindowHarness& run);
/// Presses "章节练习" on the navigation bar.
void openPracticePanel(MainWindowHarness& run);
ChapterPracticePanel* practicePanel(const MainWindowHarness& run);
/// Presses the chapter button of `chapterId`.
void chooseChapter(const MainWindowHarness& run, const QString& chapterId);
/// Sets the open panel, with C1 chosen, for C1's first two single-choice questions and its
/// first true/false one, in written order without a forced pace.
void setThreeQuestions(const MainWindowHarness& run);
/// The practice window in use, or null.
Tch_page* practiceWindow(const MainWindowHarness& run);

}  // namespace zr::test
