#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/TransferProgress.h"
#include "storage/Database.h"
#include "storage/Settings.h"

namespace zr {

class Clock;
class DisplayMode;
class Dialogs;
class RandomSource;

/// What the main window shares with its panels and secondary windows: the settings of the
/// run, the one bank connection, the attempt built last and the services that tests replace.
/// Owned by the main window; panels hold a reference.
struct MainState {
    QString programFolder;
    Settings settings;
    QString app_title = QStringLiteral("ruz题库软件");
    QString single_score_text = QStringLiteral("0.5分");
    QString multi_score_text = QStringLiteral("1分");
    QString judge_score_text = QStringLiteral("0.5分");

    /// Key and kind of the attempt built last; reviews act on it.
    QString current_page_id;
    QString attempt_kind;

    int screen_width = 0;
    int screen_height = 0;
    bool display_changed = false;

    /// Open from the main window's first showing to the end of the run.
    std::unique_ptr<Database> db;

    Dialogs* dialogs = nullptr;
    Clock* clock = nullptr;
    RandomSource* random = nullptr;
    std::function<bool()> isOnline;
    /// The notice and update checks' downloads, shown on the course panel's toolbar.
    TransferProgress download_progress;
    /// Makes the display switcher of the main window (owned by the window); unset, the
    /// platform's own. Tests give one that drives a stand-in for the system's program.
    std::function<DisplayMode*()> makeDisplayMode;

    /// Records an attempt window (practice or exam) as open until it is destroyed. Other rooms
    /// ask whether one is open without knowing its room: the main window asks them to close
    /// before it does, and clearing the records waits for them.
    void addAttemptWindow(QObject* window);
    /// The attempt windows not yet destroyed, oldest first.
    QList<QPointer<QObject>> attemptWindows() const;

    /// The open bank; throws DbError before the first showing opened it.
    Database& bank() const;
    /// The key the bank file opens with: the stored password, as the engine takes it.
    QByteArray bankKey() const { return settings.user_pid.toUtf8(); }
    /// A file of the program folder, e.g. "skin/bg.bmp".
    QString file(const QString& relative) const { return programFolder + u'/' + relative; }

private:
    QList<QPointer<QObject>> m_attemptWindows;
};

}  // namespace zr
