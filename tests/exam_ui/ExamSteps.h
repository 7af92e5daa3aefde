#pragma once

#include <QChar>
#include <QString>

#include "MainWindowHarness.h"
#include "PracticeBank.h"

namespace zr {
class Panel9;
class Tex_page;
}  // namespace zr

// The steps of the exam room's tests on a main window with that room installed.
namespace zr::test {

/// Writes the exam tests' bank: course M1 "计算机基础" with paper P1 (written with its types
/// mixed: J1, S1, M1, S2, J2; 99.5 points in all), the empty paper P2 and chapter C1, and
/// course M2 without papers.
void writeExamBank(MainWindowHarness& run);
/// Starts the main window with the exam room installed; false when the start failed.
bool startExamRoom(MainWindowHarness& run);

Panel9* examPanel(const MainWindowHarness& run);
/// The exam window in use, or null.
Tex_page* examWindow(const MainWindowHarness& run);

/// Presses "模拟考场".
void openExamPanel(MainWindowHarness& run);
/// Chooses course number `index` in ComboBox2 as a user does.
void chooseCourse(const MainWindowHarness& run, int index);
/// Presses the paper button of `paperId`.
void choosePaper(const MainWindowHarness& run, const QString& paperId);
/// Presses "开始考试"; returns the exam window it opened, its real timers stopped.
Tex_page* startExam(const MainWindowHarness& run);
/// Presses a button of the exam window by its name.
void pressExam(const MainWindowHarness& run, const QString& name);
/// Clicks option `letter` of the exam window's current question.
void tickExam(const MainWindowHarness& run, QChar letter);
/// The text of the label `name` of the main window or its exam window.
QString labelText(const MainWindowHarness& run, const QString& name);

}  // namespace zr::test
