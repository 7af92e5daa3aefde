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
#include "updater/UpdateManifest.h"
#include "updater/UpdateTrust.h"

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
/// offered again. Where main.ini holds a trusted key, a newer list counts only with a
/// manifest signed by that key, and every file only with the hash and size it states.
class OnlineUpdate : public QObject {
    Q_OBJECT
public:
    explicit OnlineUpdate(UpdaterContext context, QObject* parent = nullptr);

    /// Begins the run; finished() follows exactly once.
    void start();
    /// Stops the transfer in progress; the run ends as cancelled and changes nothing.
    void cancel();

Q_SIGNALS:
    void status(const QString& text);
    /// The entries of the list not yet handled.
    void entriesLeft(const QStringList& entries);
    /// A file's transfer starts; `resumedFrom` bytes of it were kept from an earlier run.
    void fileStarted(const QString& name, qint64 resumedFrom);
    void downloadBegun(qint64 size);
    void downloadProgressed(qint64 received);
    void downloadEnded();
    void mergeBegun();
    void mergeProgressed(int step);
    void finished(const UpdateOutcome& outcome);

private:
    void download(const QString& address, const QString& target, void (OnlineUpdate::*next)(),
                  qint64 maxBytes = -1, ExpectedFile expected = {});
    void onDownloaded(const QString& errorText);
    void analyseList();
    void checkManifest();
    void takeList();
    ExpectedFile expectedFor(const QString& entry, bool resumable) const;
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
    std::optional<UpdateTrust> m_trust;
    std::optional<UpdateManifest> m_manifest;
    QByteArray m_listBytes;
    QString m_serverListTime;
    QStringList m_entries;
    QStringList m_linkedEntries;  ///< fetched into update/, each once, in list order
    QDeadlineTimer m_deadline;
    int m_days = 0;
    int m_linkedCount = 0;
    bool m_bankFetched = false;
    bool m_done = false;
    bool m_cancelled = false;
};

}  // namespace zr
