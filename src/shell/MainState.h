#pragma once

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
    /// The start question accepted by the last start of a special practice set.
    int start_number = 1;

    /// The practice window in use, if any; a new one first asks the old one to close.
    QPointer<QObject> practice_window;
    /// The exam window in use, if any; a new one first closes the old one.
    QPointer<QObject> exam_window;
    /// The points of the exam attempt built last, to the nearest whole number (halves to
    /// even); the exam window's status line shows it.
    int attempt_total_score = 0;

    int notice_tick_count = 0;
    int screen_width = 0;
    int screen_height = 0;
    bool display_changed = false;

    /// Open from the main window's first showing to the end of the run.
    std::unique_ptr<Database> db;

    Dialogs* dialogs = nullptr;
    Clock* clock = nullptr;
    RandomSource* random = nullptr;
    std::function<bool()> isOnline;
    /// Starts the updater on the configured update address ("  手工升级题库"); unset until
    /// the room that owns the update check is installed.
    std::function<void()> startUpdater;
    /// The notice and update checks' downloads, shown on the course panel's toolbar.
    TransferProgress download_progress;
    /// Makes the display switcher of the main window (owned by the window); unset, the
    /// platform's own. Tests give one that drives a stand-in for the system's program.
    std::function<DisplayMode*()> makeDisplayMode;

    /// The open bank; throws DbError before the first showing opened it.
    Database& bank() const;
    /// A file of the program folder, e.g. "skin/bg.bmp".
    QString file(const QString& relative) const { return programFolder + u'/' + relative; }
};

}  // namespace zr
