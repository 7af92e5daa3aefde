/*
 * Runs the update check and the notice check inside a started main window, with a local HTTP
 * server in place of the real ones. Most tests build a fresh Run, so routes, expected dialogs and
 * recorded launches do not carry over from one to the next. A test first sets the route and the
 * expected dialog, then arms the checks, ticks their timers by hand and waits for the signal that
 * ends the check. After that it looks at the dialogs, the launches, the status text or the pop-up.
 * The test with a real message box does without Run, because it needs a modal event loop.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "LocalHttpServer.h"
#include "MainWindowHarness.h"
#include "ManualTimers.h"
#include "PracticeBank.h"
#include "notices/UpdateRequest.h"
#include "notices/ui/NoticeChecks.h"
#include "notices/ui/Tad_page.h"
#include "platform/ui/QtDialogs.h"
#include "shell/ui/StatusStrip.h"

using namespace Qt::StringLiterals;
using zr::test::LocalHttpServer;
using zr::test::MainWindowHarness;

namespace {

// A started main window with the checks installed, on a connected machine whose servers are
// the local one.
struct Run {
    // Members are destroyed in reverse order, so the harness, declared first, outlives the server
    // and the list of launches.
    MainWindowHarness run;
    LocalHttpServer server;
    // Found among the window's children, so the window owns it and Run must not delete it.
    zr::NoticeChecks* checks = nullptr;
    // One entry for each launch: the program first, then its arguments.
    QList<QStringList> launches;

    Run() {
        run.fill<zr::test::PracticeBank>([](zr::test::PracticeBank& bank) { bank.fillStandard(); });
        // A QVERIFY here would only return from the constructor and let the test go on with a
        // half-built Run, so a failed start ends the whole program.
        if (!run.start({})) {
            qFatal("the main window did not start");
        }
        zr::installNoticeChecks(run.window());
        // The lookup goes by object name and finds the checks only after they have been installed.
        checks = run.window().findChild<zr::NoticeChecks*>(u"noticeChecks"_s);
        zr::test::driveTimersByHand(checks);
        // Records the command and reports success, so the tests see what would be started without
        // running an updater.
        checks->setLauncher([this](const QString& program, const QStringList& arguments) {
            launches.append(QStringList{program} + arguments);
            return true;
        });
        run.state.isOnline = [] { return true; };
        run.state.settings.ftp_url = server.url("/update/");
        run.state.settings.po_url1 = server.url("/notice/");
        // The time that served lists are measured against: 2024-03-15 counts as newer and asks the
        // question, 2024-03-01 as the same.
        run.state.settings.update_before_time = u"2024-03-01"_s;
    }
    QString status() { return run.window().statusStrip()->text(2); }
    // Serves `notice` as alter.ini and runs the notice check to its end.
    zr::Tad_page* checkNotice(const QByteArray& notice) {
        server.route("/notice/alter.ini", {200, notice});
        // The spy has to exist before the ticks, or an end signalled during one of them would be
        // missed.
        QSignalSpy done(checks, &zr::NoticeChecks::noticeCheckDone);
        checks->arm();
        // The check starts on the sixth tick; five would leave it waiting.
        for (int tick = 0; tick < 6; ++tick) {
            checks->Timer1Timer();
        }
        // wait() counts only signals that arrive after it is called. If the check ended within the
        // sixth tick, wait() runs out and returns false, but the spy already holds the signal, so
        // only an empty spy means failure.
        if (!done.wait(10000) && done.isEmpty()) {
            qFatal("the notice check did not end");
        }
        return popUp();
    }
    // The pop-up the last notice check raised, its clocks ticked by the test alone.
    zr::Tad_page* popUp() {
        // Null when the check raised no pop-up, which the caller has to test for.
        zr::Tad_page* shown = checks->popUp();
        if (shown) {
            zr::test::driveTimersByHand(shown);
        }
        return shown;
    }
    // Runs one update check and tells whether it ended within ten seconds. A dialog the check will
    // raise must be expected before this call, since it is answered while the check runs. The end
    // has to be signalled from the event loop, after the tick has returned.
    bool checkUpdates() {
        QSignalSpy done(checks, &zr::NoticeChecks::updateCheckDone);
        checks->arm();
        checks->Timer2Timer();
        return done.wait(10000);
    }
};

}  // namespace

class NoticeChecksTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newerListStartsTheUpdaterOnOk() {
        Run r;
        // Only the first line is the list's time; the status below shows it without its line end.
        r.server.route("/update/up.txt", {200, "2024-03-15 10:00\r\n\r\nsys.htm\r\n"});
        r.run.dialogs.expectOk();
        QVERIFY(r.checkUpdates());
        QCOMPARE(r.run.dialogs.calls().last().text, u"题库有更新，是否现在进行升级?"_s);
        QCOMPARE(r.launches.size(), 1);
        // The updater gets the stored time, 2024-03-01, and not the 2024-03-15 10:00 of the list
        // just fetched.
        QCOMPARE(r.launches.first(), (QStringList{r.run.state.programFolder + u"/zarudava-update"_s,
                                                  r.server.url("/update/"), u"2024-03-01"_s}));
        QCOMPARE(r.status(), u"题库更新至 2024-03-15 10:00"_s);
    }

    // "  手工升级题库" asks the main window, which the checks answer with the update address and
    // the time of the list accepted last; once the checks are gone nobody answers.
    void updateRequestsReachTheChecks() {
        Run r;
        zr::RoomRequests& requests = r.run.window().requests();
        QVERIFY(requests.answered<zr::UpdateRequest>());
        QVERIFY(requests.send(zr::UpdateRequest{}));
        QCOMPARE(r.launches, (QList<QStringList>{{r.run.state.programFolder + u"/zarudava-update"_s,
                                                  r.server.url("/update/"), u"2024-03-01"_s}}));
        // The object takes itself out of the window's children, so the window will not delete it
        // again. The pointer in Run dangles from here on.
        delete r.checks;
        QVERIFY(!requests.answered<zr::UpdateRequest>());
        QVERIFY(!requests.send(zr::UpdateRequest{}));
        // Still the one launch from the first request: the unanswered one started nothing.
        QCOMPARE(r.launches.size(), 1);
    }

    // The list's download reports to the progress the course panel shows: begun with the
    // announced length, every byte counted, over before the check goes on.
    void listDownloadReportsItsProgress() {
        Run r;
        // The date equals the stored one, so no question interrupts the check. With its padding
        // the list is 12 + 65536 = 65548 bytes long.
        const QByteArray list = "2024-03-01\r\n" + QByteArray(64 * 1024, ' ');
        r.server.route("/update/up.txt", {200, list});
        zr::TransferProgress& progress = r.run.state.download_progress;
        QList<qint64> sizes;
        qint64 received = 0;
        bool activeAtTheEnd = true;
        QObject::connect(&progress, &zr::TransferProgress::changed, [&] {
            // Active with nothing received marks the beginning of a download. The comparison below
            // wants exactly one such report, carrying the full length.
            if (progress.isActive() && progress.received() == 0) {
                sizes.append(progress.size());
            }
            received = progress.received();
        });
        // Sampled inside the signal itself, because a look after the wait could not tell which
        // came first. The flag starts as true, so it also fails if the signal never comes.
        QObject::connect(r.checks, &zr::NoticeChecks::updateCheckDone,
                         [&] { activeAtTheEnd = progress.isActive(); });
        QVERIFY(r.checkUpdates());
        QCOMPARE(sizes, QList<qint64>{list.size()});
        QCOMPARE(received, list.size());
        QVERIFY(!activeAtTheEnd);
    }

    // Three ways a check ends without starting the updater: the user cancels, the list has the
    // stored time, or the download fails.
    void cancelledSameTimeAndFailure() {
        {
            Run r;
            r.server.route("/update/up.txt", {200, "2024-03-15\n"});
            r.run.dialogs.expectCancel();
            QVERIFY(r.checkUpdates());
            QVERIFY(r.launches.isEmpty());
            QCOMPARE(r.status(), u"有最新题库,用户取消升级."_s);
        }
        {
            Run r;
            r.server.route("/update/up.txt", {200, "2024-03-01\n"});
            QVERIFY(r.checkUpdates());
            // A list with the same time is reported in the status alone, without a question.
            QVERIFY(r.run.dialogs.calls().isEmpty());
            QCOMPARE(r.status(), u"当前没有最新,最后一次更新时间:2024-03-01"_s);
        }
        {
            // An older list stays where it was; the status keeps saying the check runs.
            Run r;
            // No route is set for up.txt in this block, so the download fails while an earlier
            // list lies at its place on disk.
            const QString list = r.run.state.file(u"update/up.txt"_s);
            QDir().mkpath(r.run.state.file(u"update"_s));
            QFile old(list);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("2020-01-01\n");
            // Closing writes the buffered text out before the check runs and lets the same object
            // be opened again for reading below.
            old.close();
            QVERIFY(r.checkUpdates());
            QCOMPARE(r.run.dialogs.calls().last().severity, zr::Severity::Error);
            QCOMPARE(r.status(), u"正在检查更新状态...."_s);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("2020-01-01\n"));
            QVERIFY(r.launches.isEmpty());
        }
    }

    // The notice server names the link; only a web address reaches the system's "open".
    void noticeLinkOnlyForWebAddresses_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http") << u"http://example.org/n?id=1"_s << true;
        // The path holds characters outside ASCII, which must not keep a web address from being
        // accepted.
        QTest::newRow("https") << u"https://example.org/公告"_s << true;
        QTest::newRow("local file") << u"file:///etc/hostname"_s << false;
        QTest::newRow("script") << u"javascript:alert(1)"_s << false;
        QTest::newRow("bare path") << u"/etc/hostname"_s << false;
    }
    void noticeLinkOnlyForWebAddresses() {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        Run r;
        zr::Tad_page* popUp = r.checkNotice("[main]\nalter_con=公告\nalter_url=" + link.toUtf8());
        QVERIFY(popUp);
        QStringList opened;
        // Stands in for the system's "open", so a link that passes is recorded and no browser
        // starts.
        popUp->setOpener([&opened](const QString& url) {
            opened << url;
            return true;
        });
        QTRY_VERIFY(popUp->isVisible());
        QCOMPARE(popUp->button()->isEnabled(), opens);
        // Calls the click handler directly, which works on a disabled button too. The handler
        // therefore has to refuse a bad link by itself and not rely on the button being disabled.
        popUp->SpeedButton1Click();
        QCOMPARE(opened.size(), opens ? 1 : 0);
        if (opens) {
            // Compared as QUrl, so a percent-encoded path and the same path in plain characters
            // count as equal.
            QCOMPARE(QUrl(opened.first()), QUrl(link));
        }
        popUp->close();
    }

    // The update question, a real box of the main window, is up when the pop-up rises: the
    // pop-up's link button still takes a click that comes through the window system.
    void popUpAnswersWhileTheUpdateQuestionIsUp() {
        QWidget mainWindow;
        mainWindow.resize(400, 300);
        mainWindow.show();
        // The guarded pointer turns null if the pop-up is deleted on its own, which keeps the
        // delete at the end harmless.
        QPointer<zr::Tad_page> popUp =
            new zr::Tad_page({u"公告"_s, u"https://example.org/notice"_s}, QPixmap(), QPixmap());
        QStringList opened;
        popUp->setOpener([&opened](const QString& url) {
            opened << url;
            return true;
        });
        popUp->show();
        QVERIFY(QTest::qWaitForWindowExposed(popUp));
        mainWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow));

        // Queued before the question is asked, because askOkCancel does not return until the box
        // is closed. The box's own event loop runs this function.
        QTimer::singleShot(0, this, [&] {
            QPushButton* button = popUp->button();
            // Sent to the window and not to the button widget: a modal box blocks input at window
            // level, and a click delivered straight to the widget would go around that block.
            QTest::mouseClick(popUp->windowHandle(), Qt::LeftButton, {},
                              button->mapTo(popUp.data(), button->rect().center()));
            if (QWidget* box = QApplication::activeModalWidget()) {
                // Without this the box would stay up and askOkCancel would not return.
                box->close();
            }
        });
        zr::QtDialogs dialogs;
        // Closing the box without pressing OK counts as a refusal.
        QVERIFY(!dialogs.askOkCancel(u"题库有更新，是否现在进行升级?"_s, u"信息提示"_s));
        QCOMPARE(opened, QStringList{u"https://example.org/notice"_s});
        delete popUp;
    }

    // A notice is a few kB; a huge one is refused at its cap instead of freezing the window.
    void oversizedNoticeIsRefused() {
        Run r;
        const QByteArray notice = "[main]\nalter_con=" + QByteArray(100 * 1024, 'n') + "\n";
        // The refused notice must still signal the end of its check, or checkNotice would abort
        // the program here.
        QVERIFY(!r.checkNotice(notice));
        QCOMPARE(r.run.dialogs.calls().size(), 1);
        QCOMPARE(r.run.dialogs.calls().first().severity, zr::Severity::Error);
        QVERIFY2(r.run.dialogs.calls().first().text.contains(u"上限"_s),
                 qPrintable(r.run.dialogs.calls().first().text));
    }

    // The pop-up's frame, title bar included, comes to rest with its bottom a little more
    // than 40 pixels above the bottom of the available area.
    void popUpRestsAboveTheBottom() {
        Run r;
        zr::Tad_page* popUp = r.checkNotice("[main]\nalter_con=公告\n");
        QVERIFY(popUp);
        QTRY_VERIFY(popUp->isVisible());
        // The frame is taller than the widget only once the window system has added the title bar.
        // The resting place is measured with the frame, so the rise must wait for it.
        QTRY_VERIFY(popUp->frameGeometry().height() > popUp->height());
        // Far more ticks than the rise needs; those left over must not move the pop-up from its
        // resting place.
        for (int step = 0; step < 1000; ++step) {
            popUp->Timer2Timer();
        }
        const QRect area = popUp->screen()->availableGeometry();
        // The sum gives the edge just below the frame, one more than QRect::bottom() would. With
        // an area ending at 1000 the floor is 960, and 957, 958 and 959 are accepted.
        const int bottom = popUp->frameGeometry().y() + popUp->frameGeometry().height();
        const int floor = area.y() + area.height() - 40;
        QVERIFY2(bottom < floor && bottom >= floor - 3,
                 qPrintable(u"bottom %1, resting place below %2"_s.arg(bottom).arg(floor)));
        popUp->close();
    }

    void noticePopUpOnTheSixthTick() {
        Run r;
        r.server.route("/notice/alter.ini", {200, "[main]\nalter_con=新题库已发布，请及时升级\n"});
        QSignalSpy done(r.checks, &zr::NoticeChecks::noticeCheckDone);
        r.checks->arm();
        // Five ticks must leave the check unstarted, so the loop stops one short and the sixth is
        // given separately.
        for (int tick = 0; tick < 5; ++tick) {
            r.checks->Timer1Timer();
        }
        QVERIFY(!r.checks->popUp());
        r.checks->Timer1Timer();
        QVERIFY(done.wait(10000) || done.count() == 1);
        // Fetched through Run, which takes over the pop-up's timers, so its countdown does not run
        // on by itself before the title is compared.
        zr::Tad_page* popUp = r.popUp();
        QVERIFY(popUp);
        QTRY_VERIFY(popUp->isVisible());
        QCOMPARE(popUp->windowTitle(), u"信息提示窗"_s);
        QCOMPARE(popUp->size(), QSize(258, 184));
        QCOMPARE(popUp->textLabel()->text(), u"新题库已发布，请及时升级"_s);
        QVERIFY(!popUp->button()->isEnabled());  // no alter_url
        // The title carries no number until the first tick, which shows 20.
        popUp->Timer1Timer();
        QCOMPARE(popUp->windowTitle(), u"信息提示窗(20)"_s);
        QPointer<zr::Tad_page> watched = popUp;
        popUp->close();
        // The closed pop-up is deleted through a posted event. Delivering it here lets the guarded
        // pointer turn null, and the checks must then have dropped their own pointer too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(!watched);
        QVERIFY(!r.checks->popUp());
    }
};

// Creates a QApplication, which the widgets need. The slots are found through the meta-object code
// in the included moc file.
QTEST_MAIN(NoticeChecksTest)
#include "NoticeChecksTest.moc"
