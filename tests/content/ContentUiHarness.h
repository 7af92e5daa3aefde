#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "ContentBank.h"
#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "shell/MainState.h"
#include "shell/ui/Rara_vore.h"

namespace zr::test {

/// A main window with the content panels installed, on a bank the test fills first, with
/// scripted dialogs and an online check the test switches.
class ContentUiHarness {
public:
    ContentUiHarness();
    ~ContentUiHarness();

    /// Fills the bank before the window opens it.
    void fill(const std::function<void(ContentBank&)>& writer);
    /// Writes a page under the folder's data/ with `title`.
    void page(const QString& relative, const QString& title);
    /// Copies a file of the built program folder (ZR_APP_DIR) into this one; false when it is
    /// not there.
    bool copyProgramFile(const QString& relative);
    /// Builds the window as the program does, shows it and waits for its first showing.
    bool start();

    Rara_vore& window() { return *m_window; }
    /// Presses a navigation button.
    void press(NavButton button);

    /// The control named `name` of the main window; fails the test when it is missing.
    template <typename T>
    T* find(const QString& name) const {
        T* found = m_window->findChild<T*>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }

    /// The file: URL of `relative` in the program folder.
    QUrl fileUrl(const QString& relative) const;

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FixedClock clock;
    ScriptedRandom random;
    MainState state;
    bool online = false;

private:
    std::unique_ptr<Rara_vore> m_window;
};

}  // namespace zr::test
