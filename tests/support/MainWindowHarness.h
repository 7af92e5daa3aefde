#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <QUrl>
#include <functional>
#include <initializer_list>
#include <memory>

#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "shell/MainState.h"
#include "shell/ui/Rara_vore.h"

namespace zr::test {

/// The main window as the program starts it, on a temporary program folder and a bank the
/// test fills first, with scripted dialogs and draw, a fixed clock and an online check the
/// test switches. Only the rooms a test names are installed, so a room's tests build no other
/// room's panels or windows.
class MainWindowHarness {
public:
    /// How a room is installed on the window, e.g. installPracticePanels.
    using Room = std::function<void(MainWindowHost&)>;

    MainWindowHarness();
    ~MainWindowHarness();

    /// Writes the bank before the window opens it, through a test bank writer such as
    /// PracticeBank or ContentBank.
    template <typename Bank, typename Writer>
    void fill(Writer&& writer) {
        Database db = folder.open();
        Bank bank(db);
        writer(bank);
    }
    /// Builds the window as the program does, installs `rooms`, shows it and waits for its
    /// first showing; false when the start did not finish.
    bool start(std::initializer_list<Room> rooms);

    Rara_vore& window() { return *m_window; }
    /// Presses a navigation button.
    void press(NavButton button);

    /// The control named `name` of the main window or of a window it owns; fails the test
    /// when it is missing.
    template <typename T>
    T* find(const QString& name) const {
        T* found = m_window->findChild<T*>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }
    /// The state of an installed room (PracticeRoomState, ExamRoomState); fails the test
    /// when that room is not installed.
    template <typename State>
    State& room() const {
        State* found = m_window->findChild<State*>(QString(), Qt::FindDirectChildrenOnly);
        if (!found) {
            qFatal("the room is not installed");
        }
        return *found;
    }

    /// The file: URL of `relative` in the program folder.
    QUrl fileUrl(const QString& relative) const;
    /// Copies a file of the built program folder (ZR_APP_DIR) into this one; false when it is
    /// not there.
    bool copyProgramFile(const QString& relative);

    /// Clicks a check box on its indicator, as a user does.
    static void click(QCheckBox* box);
    /// Replaces a field's text by typing, keystroke by keystroke.
    static void type(QLineEdit* field, const QString& text);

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
