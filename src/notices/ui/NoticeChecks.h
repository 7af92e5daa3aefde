#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "notices/ui/Tad_page.h"

class QTimer;

namespace zr {

class HttpDownload;
class MainWindowHost;

struct MainState;

/// The two checks that follow a start on a connected machine: the notice check six seconds
/// in (Timer1), which may show the notice pop-up, and the update check on the first tick
/// (Timer2), which may start the updater. Both download without blocking the window; each
/// step that follows a download runs when it has finished.
class NoticeChecks : public QObject {
    Q_OBJECT
public:
    explicit NoticeChecks(MainWindowHost& host);

    /// Replaces how the updater is started (tests); by default a detached process.
    void setLauncher(std::function<bool(const QString&, const QStringList&)> launcher) {
        m_launch = std::move(launcher);
    }
    /// The pop-up shown, while it is open.
    Tad_page* popUp() const { return m_popUp; }

    /// Arms the checks; run when the window's start is complete.
    void arm();
    /// Starts the updater with the update address and the time of the list accepted last.
    void startUpdater();

Q_SIGNALS:
    /// A check is over, whatever it came to (tests wait for it).
    void noticeCheckDone();
    void updateCheckDone();

public Q_SLOTS:
    void Timer1Timer();
    void Timer2Timer();

private:
    void checkNotice();
    void noticeDownloaded(const QString& error);
    void listDownloaded(const QString& error);
    void manifestDownloaded(const QString& error);
    void offerUpdate(const QString& server);
    void showError(const QString& text);
    QString updateFile(const QString& name) const;

    MainWindowHost& m_host;
    MainState& m_state;
    QTimer* m_timer1;
    QTimer* m_timer2;
    HttpDownload* m_noticeDownload;
    HttpDownload* m_listDownload;
    HttpDownload* m_manifestDownload;
    QPointer<Tad_page> m_popUp;
    /// Seconds since the checks were armed, until the notice check is due.
    int m_noticeTicks = 0;
    std::function<bool(const QString&, const QStringList&)> m_launch;
};

/// Installs the checks on the main window; they answer the window's requests to start the
/// updater.
void installNoticeChecks(MainWindowHost& host);

}  // namespace zr
