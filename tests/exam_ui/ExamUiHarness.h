#pragma once

#include <QString>
#include <memory>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "ScriptedDialogs.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "shell/MainState.h"
#include "shell/ui/Rara_vore.h"

namespace zr {
class Panel9;
class Tex_page;
}  // namespace zr

namespace zr::test {

/// A main window with the exam room installed on a small bank: course M1 "计算机基础" with
/// paper P1 (written with its types mixed: J1, S1, M1, S2, J2; 99.5 points in all) and the
/// empty paper P2, and course M2 without papers. Dialogs are scripted, the clock fixed.
class ExamUiHarness {
public:
    ExamUiHarness();
    ~ExamUiHarness();

    /// Builds and shows the window; false when its start did not finish.
    bool start();
    Rara_vore& window() { return *m_window; }
    Panel9* panel() const;
    /// The exam window in use, or null.
    Tex_page* exam() const;

    /// Presses "模拟考场".
    void openPanel();
    /// Chooses course number `index` in ComboBox2 as a user does.
    void chooseCourse(int index);
    /// Presses the paper button of `paperId`.
    void choosePaper(const QString& paperId);
    /// Presses "开始考试"; returns the exam window it opened.
    Tex_page* startExam();
    /// Presses a button of the exam window by its name.
    void pressExam(const QString& name);
    /// Clicks option `letter` of the exam window's current question.
    void tick(QChar letter);

    /// The control named `name` of the main window (its exam window included); fails the test
    /// when it is missing.
    template <typename T>
    T* find(const QString& name) const {
        T* found = m_window->findChild<T*>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }
    QString text(const QString& label) const;
    Database& bank() { return state.bank(); }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FixedClock clock;
    ScriptedRandom random;
    MainState state;

private:
    std::unique_ptr<Rara_vore> m_window;
};

}  // namespace zr::test
