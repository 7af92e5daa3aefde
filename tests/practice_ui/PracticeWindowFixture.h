#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "ScriptedDialogs.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "practice/PracticeOpening.h"
#include "practice/ui/PracticeRoomState.h"
#include "practice/ui/Tch_page.h"
#include "shell/MainState.h"

namespace zr::test {

/// How a test attempt is built: the count texts of the three types, the pace and the font,
/// in the panel's terms. The questions keep their written order.
struct AttemptRequest {
    QString single = QStringLiteral("0");
    QString multiple = QStringLiteral("0");
    QString judge = QStringLiteral("0");
    QString pace = QStringLiteral("30");
    bool paceOn = true;
    QString font = QStringLiteral("12");
};

/// A practice window on an attempt built by the logic from the standard practice bank (course
/// M1, chapter C1 with 10 single, 5 multiple and 6 true/false questions, see PracticeBank),
/// owned by a plain widget that stands in for the main window. Dialogs are scripted and the
/// clock is fixed at 2024-03-15 09:30:00.
class PracticeWindowFixture {
public:
    /// `extra` adds questions after the standard ones; `beep` is the beep setting.
    explicit PracticeWindowFixture(const std::function<void(PracticeBank&)>& extra = {},
                                   const QString& beep = QStringLiteral("0"));

    /// Builds an attempt on chapter C1 and returns what the window opens with.
    PracticeOpening build(const AttemptRequest& request);
    /// Opens the practice window on `opening` as the builders do and lets the pending events
    /// run, so it has its maximised size; it becomes `window`.
    Tch_page* open(const PracticeOpening& opening);
    /// build() then open().
    Tch_page* open(const AttemptRequest& request) { return open(build(request)); }

    /// The control `name` of the window; fails the test when there is none.
    template <typename T>
    T* find(const QString& name) const {
        T* found = window ? window->findChild<T*>(name) : nullptr;
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }
    /// The text of the label `name`.
    QString text(const QString& name) const { return find<QLabel>(name)->text(); }
    /// The question text the window shows.
    QString questionText() const;

    /// Clicks the button `name` with the mouse.
    void press(const QString& name);
    /// Clicks the box of option `letter` ('A' … 'F') on its indicator, as a user does.
    void tick(QChar letter);
    /// Clicks the options of `letters` one after another.
    void tickAll(const QString& letters);
    /// The letters of the ticked boxes, in letter order.
    QString ticked() const;
    /// Runs the handler `slot` of the window `times` times, as its timer would.
    void fire(const char* slot, int times = 1);
    /// Presses "下一题" until question `id` ("题目 " + id) is shown; fails after the last.
    void goTo(const QString& id);

    /// The answer record of question `id` in the attempt, read afresh.
    Statement record(const QString& id);
    Database& db() { return *state.db; }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FixedClock clock;
    ScriptedRandom random;
    MainState state;
    PracticeRoomState room;
    /// Stands in for the main window; owns the practice windows, so it goes before `state`.
    QWidget mainWindow;
    QPointer<Tch_page> window;
    QString key;
};

}  // namespace zr::test
