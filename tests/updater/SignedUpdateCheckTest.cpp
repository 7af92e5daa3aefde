// The main program's update check where main.ini trusts a key: a newer list is offered only
// when its signed manifest vouches for it.
#include <QSignalSpy>
#include <QTest>

#include "LocalHttpServer.h"
#include "MainWindowHarness.h"
#include "ManualTimers.h"
#include "PracticeBank.h"
#include "SigningKeys.h"
#include "notices/ui/NoticeChecks.h"
#include "shell/ui/StatusStrip.h"
#include "storage/IniFile.h"
#include "storage/Settings.h"
#include "updater/UpdateTrust.h"

using namespace Qt::StringLiterals;
using zr::test::LocalHttpServer;
using zr::test::utc;

namespace {

// The first line is the list's own time, which a check compares with the stored last update and
// shows in the status text; file names start on the third line. These 26 bytes are also what the
// manifest describes, so a changed length here shifts the sizes that the tampered case relies on.
const QByteArray kList = "2024-03-15 10:00\n\nsys.htm\n";

// One main window, a local server and a key pair. A test calls serve() to set both routes, then
// checkUpdates() to run one check, then reads the dialogs, the launch count, the status text and
// the request log. The launcher captures `this`, so a Run must stay where it was built.
struct Run {
    zr::test::MainWindowHarness run;
    LocalHttpServer server;
    zr::NoticeChecks* checks = nullptr;
    zr::test::KeyPair keys = zr::test::makeKeyPair();
    int launches = 0;

    Run() {
        run.fill<zr::test::PracticeBank>([](zr::test::PracticeBank& bank) { bank.fillStandard(); });
        if (!run.start({})) {
            qFatal("the main window did not start");
        }
        zr::installNoticeChecks(run.window());
        checks = run.window().findChild<zr::NoticeChecks*>(u"noticeChecks"_s);
        zr::test::driveTimersByHand(checks);
        // Counts launches instead of starting a process, so a test can tell that the updater would
        // have been started.
        checks->setLauncher([this](const QString&, const QStringList&) { return ++launches; });
        run.state.isOnline = [] { return true; };
        run.state.settings.ftp_url = server.url("/update/");
        run.state.settings.update_before_time = u"2024-03-01"_s;
        // Written after the window and its checks exist: the tests depend on the key being read
        // from main.ini when a check runs, not at the window's start.
        zr::writeSetting(zr::settingsPath(run.state.programFolder), zr::kOwnSection,
                         zr::kPublicKeyKey, QString::fromLatin1(keys.publicKey.toBase64()));
    }
    // The list served and the list signed are separate arguments, so a test can make them
    // disagree. The "b" standing for sys.htm is never fetched, as a check asks only for the list
    // and its manifest.
    void serve(const QByteArray& list, const QByteArray& signedList) {
        server.route("/update/up.txt", {200, list});
        server.route(
            "/update/up.txt.sig",
            {200, zr::signManifest(zr::test::manifestOf(signedList, {{u"sys.htm"_s, "b"}},
                                                        utc(2024, 3, 15), utc(2024, 4, 15)),
                                   keys.secretKey)});
    }
    bool checkUpdates() {
        // The spy has to exist before the timer handler runs. wait() reacts only to a signal that
        // arrives after it is called, so this relies on the check finishing later, through the
        // event loop.
        QSignalSpy done(checks, &zr::NoticeChecks::updateCheckDone);
        checks->arm();
        checks->Timer2Timer();
        return done.wait(10000);
    }
    QString status() { return run.window().statusStrip()->text(2); }
};

}  // namespace

class SignedUpdateCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void signedNewerListIsOffered() {
        Run r;
        r.serve(kList, kList);
        r.run.dialogs.expectOk();
        QVERIFY(r.checkUpdates());
        QCOMPARE(r.run.dialogs.texts(), QStringList{u"题库有更新，是否现在进行升级?"_s});
        QCOMPARE(r.launches, 1);
        QCOMPARE(r.status(), u"题库更新至 2024-03-15 10:00"_s);
        QCOMPARE(r.server.requests(), (QList<QByteArray>{"/update/up.txt", "/update/up.txt.sig"}));
    }

    void tamperedListIsNotOffered() {
        Run r;
        // Nine bytes more than were signed: 35 served against 26 in the manifest, so the size
        // alone gives the change away.
        r.serve(kList + "page.htm\n", kList);
        QVERIFY(r.checkUpdates());
        QCOMPARE(r.run.dialogs.calls().size(), 1);
        QCOMPARE(r.run.dialogs.calls().first().severity, zr::Severity::Error);
        QVERIFY2(r.run.dialogs.texts().first().contains(u"up.txt 的大小与签名清单不符"_s),
                 qPrintable(r.run.dialogs.texts().first()));
        QCOMPARE(r.launches, 0);
        QCOMPARE(r.status(), u"正在分析更新列表...."_s);
    }

    // A list that is not newer changes nothing, so it is not checked and its manifest is not
    // fetched.
    void listNotNewerNeedsNoManifest() {
        Run r;
        // The list's time equals the stored 2024-03-01, and equal counts as not newer. The
        // manifest is for a different list, so checking it after all would bring up an error box.
        r.serve("2024-03-01\n\nsys.htm\n", kList);
        QVERIFY(r.checkUpdates());
        QVERIFY(r.run.dialogs.calls().isEmpty());
        QCOMPARE(r.status(), u"当前没有最新,最后一次更新时间:2024-03-01"_s);
        QCOMPARE(r.server.requests(), QList<QByteArray>{"/update/up.txt"});
    }
};

QTEST_MAIN(SignedUpdateCheckTest)
#include "SignedUpdateCheckTest.moc"
