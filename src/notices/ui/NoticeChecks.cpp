/*
 * Runs two independent chains after the main window has started, each begun by a timer and carried
 * on by the finished signals of its downloads. The notice chain probes the address, fetches the
 * notice file and opens a pop-up. The update chain fetches the list, compares times, fetches the
 * signed manifest where a key is configured, and asks the user before starting the updater. Each
 * chain announces its end with its own done signal, so a new early return has to emit it as well,
 * unless a later step will.
 */
#include "notices/ui/NoticeChecks.h"

#include <QDir>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include "notices/Notice.h"
#include "notices/UpdateCheck.h"
#include "notices/UpdateRequest.h"
#include "notices/ui/Tad_page.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/HttpDownload.h"
#include "platform/UrlProbe.h"
#include "platform/ui/Pictures.h"
#include "shell/MainState.h"
#include "shell/host/MainWindowHost.h"
#include "storage/Errors.h"
#include "updater/UpdateManifest.h"
#include "updater/UpdateTrust.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// "no" is what main.ini holds where no update server is set.
bool hasAddress(const QString& url) {
    // Callers append file names directly to these addresses, so a configured address has to end
    // with its own slash.
    return !url.isEmpty() && url != u"no"_s;
}

// Either file is a few kB and comes at once; a server that drips it is given up on.
constexpr int kCheckDeadlineMs = 120 * 1000;

}  // namespace

// The object and, through it, its timers and downloads are children of the main window and go with
// it. The timers are only set up here; nothing runs until arm() is called.
NoticeChecks::NoticeChecks(MainWindowHost& host)
    : QObject(host.window()),
      m_host(host),
      m_state(host.state()),
      m_timer1(new QTimer(this)),
      m_timer2(new QTimer(this)),
      m_noticeDownload(new HttpDownload(this)),
      m_listDownload(new HttpDownload(this)),
      m_manifestDownload(new HttpDownload(this)),
      m_launch([](const QString& program, const QStringList& arguments) {
          return QProcess::startDetached(program, arguments);
      }) {
    setObjectName(u"noticeChecks"_s);
    m_timer1->setInterval(1000);
    m_timer2->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &NoticeChecks::Timer1Timer);
    connect(m_timer2, &QTimer::timeout, this, &NoticeChecks::Timer2Timer);
    connect(m_noticeDownload, &HttpDownload::finished, this, &NoticeChecks::noticeDownloaded);
    connect(m_listDownload, &HttpDownload::finished, this, &NoticeChecks::listDownloaded);
    connect(m_manifestDownload, &HttpDownload::finished, this, &NoticeChecks::manifestDownloaded);
    TransferProgress* progress = &m_state.download_progress;
    // The manifest download is left out: only the notice and the list drive the progress display
    // the main window state shares.
    for (HttpDownload* download : {m_noticeDownload, m_listDownload}) {
        connect(download, &HttpDownload::begun, progress, &TransferProgress::begin);
        connect(download, &HttpDownload::progressed, progress, &TransferProgress::advance);
        connect(download, &HttpDownload::ended, progress, &TransferProgress::end);
    }
}

void NoticeChecks::arm() {
    // isOnline is a callable that may be unset; an unset one counts as offline, and calling it
    // unchecked would throw if it is a std::function.
    if (!m_state.isOnline || !m_state.isOnline()) {
        return;
    }
    // Starting from zero gives a repeated arm() the full wait again.
    m_noticeTicks = 0;
    m_timer1->start();
    // Without an update server there is nothing to check; the check would only fail.
    if (hasAddress(m_state.settings.ftp_url)) {
        m_host.setStatusText(2, UpdateStatus::checking());
        m_timer2->start();
    }
}

QString NoticeChecks::updateFile(const QString& name) const {
    // A missing update folder is made rather than failing every check.
    QDir().mkpath(m_state.file(u"update"_s));
    return m_state.file(u"update/"_s + name);
}

void NoticeChecks::showError(const QString& text) {
    m_state.dialogs->inform(text, m_state.app_title, Severity::Error);
}

// Ticks once a second; the first five calls only count, and the sixth goes on to the check.
void NoticeChecks::Timer1Timer() {
    if (!noticeTickDue(m_noticeTicks)) {
        return;
    }
    // noticeTickDue stays true once due, so without this stop the check would run again every
    // second.
    m_timer1->stop();
    checkNotice();
}

void NoticeChecks::checkNotice() {
    const QString base = m_state.settings.po_url1;
    // An empty or unreachable address ends the check quietly, with no error box; from the download
    // on, failures are shown.
    if (base.isEmpty() || !probeUrl(base + u"alter.ini"_s)) {
        Q_EMIT noticeCheckDone();
        return;
    }
    // Returns at once; noticeDownloaded takes over with the file, or with an error text, when the
    // transfer ends.
    m_noticeDownload->start(QUrl(base + u"alter.ini"_s), updateFile(u"alter.ini"_s),
                            kNoticeFileLimit, QDeadlineTimer(kCheckDeadlineMs));
}

void NoticeChecks::noticeDownloaded(const QString& error) {
    if (!error.isEmpty()) {
        showError(error);
        Q_EMIT noticeCheckDone();
        return;
    }
    const std::optional<Notice> notice = readNotice(updateFile(u"alter.ini"_s));
    if (notice) {
        // The pointer is a QPointer because the pop-up deletes itself on closing, by its own
        // countdown or by the user. One that is still open is closed first, so at most one notice
        // stands on the screen.
        if (m_popUp) {
            m_popUp->close();
        }
        m_popUp = new Tad_page(*notice, loadPicture(m_state.file(u"skin/pop.bmp"_s)),
                               loadPicture(m_state.file(u"skin/bg16-2.bmp"_s)));
        m_popUp->show();
    }
    Q_EMIT noticeCheckDone();
}

// Stopped on its first tick, so the list is fetched once per arming, about a second after the
// start and ahead of the notice.
void NoticeChecks::Timer2Timer() {
    m_timer2->stop();
    m_listDownload->start(QUrl(m_state.settings.ftp_url + u"up.txt"_s), updateFile(u"up.txt"_s),
                          kUpdateListLimit, QDeadlineTimer(kCheckDeadlineMs));
}

void NoticeChecks::listDownloaded(const QString& error) {
    if (!error.isEmpty()) {
        // The status keeps "正在检查更新状态....": the check is over for this start.
        showError(error);
        Q_EMIT updateCheckDone();
        return;
    }
    m_host.setStatusText(2, UpdateStatus::downloaded());
    m_host.setStatusText(2, UpdateStatus::analysing());
    const QString local = m_state.settings.update_before_time;
    QString server;
    // Both variables live outside the try block because the steps after it use them.
    ListComparison comparison = ListComparison::UpToDate;
    try {
        server = readListFirstLine(updateFile(u"up.txt"_s));
        comparison = compareListTimes(server, local);
    } catch (const AppError& failure) {
        showError(failure.message());
        Q_EMIT updateCheckDone();
        return;
    }
    if (comparison == ListComparison::UpToDate) {
        // Shows the local time, the one accepted last, not the server's.
        m_host.setStatusText(2, UpdateStatus::upToDate(local));
        Q_EMIT updateCheckDone();
        return;
    }
    // readUpdateTrust can throw as well, so it needs the same ending as a failed comparison:
    // message, done signal, return.
    try {
        if (readUpdateTrust(m_state.programFolder)) {
            // A newer list is offered only once its signature is checked.
            m_manifestDownload->start(QUrl(m_state.settings.ftp_url + kManifestName),
                                      updateFile(kManifestName), kUpdateListLimit,
                                      QDeadlineTimer(kCheckDeadlineMs));
            // No done signal here: the check is still under way and manifestDownloaded ends it.
            return;
        }
    } catch (const AppError& failure) {
        showError(failure.message());
        Q_EMIT updateCheckDone();
        return;
    }
    offerUpdate(server);
}

void NoticeChecks::manifestDownloaded(const QString& error) {
    QString server;
    try {
        if (!error.isEmpty()) {
            // Thrown so that a failed download shares the handler below with a failed
            // verification.
            throw NetworkError(error);
        }
        // Works on the list file saved by the earlier download and yields the time to display from
        // its verified contents.
        server = verifiedListTime(m_state.programFolder, updateFile(u"up.txt"_s),
                                  updateFile(kManifestName), m_state.clock->now());
    } catch (const AppError& failure) {
        showError(failure.message());
        Q_EMIT updateCheckDone();
        return;
    }
    offerUpdate(server);
}

// The last step of the update chain. The status line is set before the question, so it already
// reads as newer while the user decides; server is used for the status text alone and is not
// passed to the updater.
void NoticeChecks::offerUpdate(const QString& server) {
    m_host.setStatusText(2, UpdateStatus::newer());
    if (m_state.dialogs->askOkCancel(u"题库有更新，是否现在进行升级?"_s, u"题库升级"_s)) {
        startUpdater();
        m_host.setStatusText(2, UpdateStatus::started(server));
    } else {
        m_host.setStatusText(2, UpdateStatus::declined());
    }
    Q_EMIT updateCheckDone();
}

void NoticeChecks::startUpdater() {
    // Nobody waits for the updater, and a missing one is not reported: it may be started
    // again from the help centre.
    m_launch(updaterProgram(m_state.programFolder),
             updaterArguments(m_state.settings.ftp_url, m_state.settings.update_before_time));
}

void installNoticeChecks(MainWindowHost& host) {
    auto* checks = new NoticeChecks(host);
    // Passing checks as the first argument ties the handler to that object. The request goes
    // straight to startUpdater, without the download, comparison or question of the automatic
    // check.
    host.requests().answer<UpdateRequest>(
        checks, [checks](const UpdateRequest&) { checks->startUpdater(); });
    // Arming waits for the window's start to be complete, so the ticks do not count the time spent
    // starting.
    host.onStarted(checks, [checks] { checks->arm(); });
}

}  // namespace zr
