#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <memory>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "ScriptedDialogs.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "shell/MainState.h"
#include "shell/ui/Rara_vore.h"

namespace zr {
class ChapterPracticePanel;
}

namespace zr::test {

/// A main window with the program's panels installed, on a bank the test fills first, with
/// scripted dialogs, a fixed clock and a scripted draw.
class PracticeUiHarness {
public:
    PracticeUiHarness();
    ~PracticeUiHarness();

    /// Fills the bank before the window opens it.
    void fill(const std::function<void(PracticeBank&)>& writer);
    /// Builds the window as the program does, shows it and waits for its first showing;
    /// false when the start did not finish.
    bool start();

    Rara_vore& window() { return *m_window; }
    ChapterPracticePanel* panel() const;
    /// Presses "章节练习" on the navigation bar.
    void openPanel();
    /// Presses the chapter button of `chapterId`.
    void chooseChapter(const QString& chapterId);

    /// The control named `name` of the main window; fails the test when it is missing.
    template <typename T>
    T* find(const QString& name) const {
        T* found = m_window->findChild<T*>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }

    /// Clicks a check box on its indicator, as a user does.
    static void click(QCheckBox* box);
    /// Replaces a field's text by typing, keystroke by keystroke.
    static void type(QLineEdit* field, const QString& text);

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FixedClock clock;
    ScriptedRandom random;
    MainState state;

private:
    std::unique_ptr<Rara_vore> m_window;
};

}  // namespace zr::test
