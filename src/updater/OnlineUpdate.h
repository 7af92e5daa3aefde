#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/Clock.h"
#include "platform/HttpDownload.h"
#include "platform/Message.h"

namespace zr {

/// What the updater needs to know about where it runs.
struct UpdaterContext {
    QString programFolder;
    QString baseUrl;        ///< first parameter: the server folder, ending in "/"
    QString localListTime;  ///< second parameter: the time of the list accepted last
    QByteArray key;         ///< the bank's password
    const Clock* clock = nullptr;
    std::function<bool()> isOnline;
    /// The longest a whole on-line run may download, however steadily the server sends.
    int runDeadlineMs = 30 * 60 * 1000;
};

/// How a run ended, for the window to show: the result line, one message box and what
/// becomes of the list box.
struct UpdateOutcome {
    QString result;  ///< the result line; empty shows none
    /// The box to show, if any; an error box has no caption of its own and takes the
    /// program's title, as the default error box does.
    std::optional<Message> box;
    bool boxBeforeResult = false;
    bool keepList = true;  ///< false hides the list box
    QString listText;      ///< what the list box holds at the end (the merge report)
};

/// The on-line run of the updater: fetch up.txt, compare its time with the local one,
/// fetch the bank and the linked files it lists, merge the bank and record the accepted
/// list in main.ini. Every step after a download runs when that download has finished, so
/// the window stays responsive throughout. The run is all or nothing: every file is fetched
/// into update/ first, the bank is merged next, and only then do the linked files go into
/// data/ and main.ini take the list, so a failed update leaves data/ as it was and is
/// offered again.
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
    void download(const QString& address, const QString& target, void (OnlineUpdate::*next)(),
                  qint64 maxBytes = -1);
    void onDownloaded(const QString& errorText);
    void analyseList();
    void takeNextEntry();
    void complete();
    void installLinkedFiles();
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
    QStringList m_linkedEntries;  ///< fetched into update/, each once, in list order
    QDeadlineTimer m_deadline;
    int m_days = 0;
    int m_linkedCount = 0;
    bool m_bankFetched = false;
    bool m_done = false;
};

}  // namespace zr
