#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/Clock.h"
#include "platform/HttpDownload.h"

namespace zr {

/// What the updater needs to know about where it runs.
struct UpdaterContext {
    QString programFolder;
    QString baseUrl;        ///< first parameter: the server folder, ending in "/"
    QString localListTime;  ///< second parameter: the time of the list accepted last
    QByteArray key;         ///< the bank's password
    const Clock* clock = nullptr;
    std::function<bool()> isOnline;
};

/// How a run ended, for the window to show: the result line, one message box and what
/// becomes of the list box.
struct UpdateOutcome {
    QString result;  ///< the result line; empty shows none
    QString boxText;
    QString boxCaption;
    bool boxIsError = false;  ///< the default error box (the program's title as caption)
    bool boxBeforeResult = false;
    bool keepList = true;  ///< false hides the list box
    QString listText;      ///< what the list box holds at the end (the merge report)
};

/// The on-line run of the updater: fetch up.txt, compare its time with the local one,
/// fetch the bank and the linked files it lists, merge the bank and record the accepted
/// list in main.ini. Every step after a download runs when that download has finished, so
/// the window stays responsive throughout. main.ini is written only after every download
/// and the merge have succeeded, so a failed update is offered again.
class OnlineUpdate : public QObject {
    Q_OBJECT
public:
    explicit OnlineUpdate(UpdaterContext context, QObject* parent = nullptr);

    /// Begins the run; finished() follows exactly once.
    void start();

Q_SIGNALS:
    void status(const QString& text);
    /// The entries of the list not yet handled.
    void entriesLeft(const QStringList& entries);
    void downloadBegun(qint64 size);
    void downloadProgressed(qint64 received);
    void downloadEnded();
    void mergeBegun();
    void mergeProgressed(int step);
    void finished(const UpdateOutcome& outcome);

private:
    void download(const QString& address, const QString& target, void (OnlineUpdate::*next)());
    void onDownloaded(const QString& errorText);
    void analyseList();
    void takeNextEntry();
    void complete();
    void acceptList();
    void finish(UpdateOutcome outcome);
    void fail(const QString& text);
    template <class Step>
    void guarded(Step step);

    UpdaterContext m_context;
    HttpDownload m_download;
    void (OnlineUpdate::*m_afterDownload)() = nullptr;
    QString m_serverListTime;
    QStringList m_entries;
    int m_days = 0;
    int m_linkedCount = 0;
    bool m_bankFetched = false;
    bool m_done = false;
};

}  // namespace zr
