/*
 * Runs zr::HttpDownload against a local HTTP server whose routes answer well, badly, slowly or not
 * in full. Most tests prepare a target file holding "old", download over it with fetch() and
 * compare the error text, which is empty on success. The rule checked throughout is that the
 * target is replaced only by a complete body and otherwise keeps its old content. The test without
 * the network module has to run first, because the module stays loaded once it has been opened,
 * and the routes must be set before that.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "LocalHttpServer.h"
#include "platform/HttpDownload.h"
#include "platform/NetworkStatus.h"
#include "platform/UrlProbe.h"

using namespace Qt::StringLiterals;

namespace {

// The marker keeps a file that cannot be opened apart from an empty one, so a lost target shows up
// as such in a failed comparison.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

class HttpDownloadTest : public QObject {
    Q_OBJECT

    zr::test::LocalHttpServer m_server;
    QTemporaryDir m_dir;
    QByteArray m_large;

    // Downloads `url` over a target holding "old" and returns the error text.
    QString fetch(const QString& url, const QString& target, int timeoutMs = 10000,
                  qint64 maxBytes = -1,
                  QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever)) {
        zr::HttpDownload download(nullptr, timeoutMs);
        QSignalSpy done(&download, &zr::HttpDownload::finished);
        download.start(QUrl(url), target, maxBytes, deadline);
        // Even a download that cannot begin reports later, never inside start().
        if (done.count() != 0) {
            // QVERIFY cannot be used in a function that returns a value, so trouble is reported as
            // a text. It is never empty and therefore cannot pass for success.
            return u"finished inside start()"_s;
        }
        // Waits 5 s longer than the silence timeout, so that the download can report its own
        // timeout first. With 300 ms the wait is 5300 ms, and "no end" means that nothing was
        // reported in that time.
        if (!done.wait(timeoutMs + 5000)) {
            return u"no end"_s;
        }
        return done.first().first().toString();
    }

    // Truncates, so data rows that share a name each start from "old" again. The file is closed on
    // return, before a download touches it.
    QString oldTarget(const QString& name) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write("old");
        return path;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // 3 * 1024 * 1024 is 3145728, the total that the "short" row expects in its message.
        m_large = QByteArray(3 * 1024 * 1024, 'x');
        m_server.route("/large", {200, m_large});
        m_server.route("/broken", {200, m_large, "application/octet-stream", 1000});
        m_server.route("/gone", {404, "not here"});
        using Framing = zr::test::LocalHttpServer::Framing;
        // Each of these ends the transfer in good order, so the engine reports no error of its
        // own: only the check of what arrived against what was due can refuse them.
        m_server.route("/moved", {302, ""});
        m_server.route("/empty", {204, ""});
        m_server.route("/short",
                       {.status = 200, .body = m_large, .cutAfter = 1000, .cutCleanly = true});
        m_server.route("/unsized", {.status = 200, .body = m_large, .framing = Framing::Close});
        m_server.route("/chunked", {.status = 200, .body = m_large, .framing = Framing::Chunked});
        m_server.route(
            "/chunked-cut",
            {.status = 200, .body = m_large, .cutAfter = 9000, .framing = Framing::Chunked});
        m_server.route("/chunked-short", {.status = 200,
                                          .body = m_large,
                                          .cutAfter = 9000,
                                          .cutCleanly = true,
                                          .framing = Framing::Chunked});
        m_server.route("/drip", {.status = 200, .body = QByteArray(100, 'd'), .dripMs = 100});
    }

    // First of all: the network module, once opened, stays for the run.
    void withoutTheNetworkModuleNothingIsFetched() {
        const QByteArray appDir = qgetenv("ZR_APP_DIR");
        QTemporaryDir empty;
        // The module is looked for in lib/zr_net below this folder, so an empty folder makes it
        // impossible to find.
        qputenv("ZR_APP_DIR", QFile::encodeName(empty.path()));
        // A folder of its own, so that the listing below can prove that the failed download left
        // nothing beside the target.
        QTemporaryDir folder;
        const QString target = folder.filePath(u"no-module"_s);
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        const QString error = fetch(m_server.url("/large"), target);
        const bool online = zr::isOnline();
        const bool answered = zr::probeUrl(m_server.url("/large"));
        // Put back before the first check: a failing QVERIFY returns at once, and all later tests
        // would then run without the module. That is why the three results above are stored first.
        qputenv("ZR_APP_DIR", appDir);

        QVERIFY2(error.contains(u"无法加载网络模块"_s) &&
                     error.contains(empty.path() + u"/lib/zr_net"_s),
                 qPrintable(error));
        QCOMPARE(readFile(target), "old");
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"no-module"_s});
        QVERIFY(!online);
        QVERIFY(!answered);
        // Found later, the module is opened then.
        QCOMPARE(fetch(m_server.url("/large"), target), QString());
        QVERIFY(readFile(target) == m_large);
        QVERIFY(zr::probeUrl(m_server.url("/large")));
    }

    void completeDownloadReplacesTarget() {
        const QString target = oldTarget(u"large"_s);
        zr::HttpDownload download;
        QSignalSpy begun(&download, &zr::HttpDownload::begun);
        QSignalSpy progressed(&download, &zr::HttpDownload::progressed);
        QSignalSpy ended(&download, &zr::HttpDownload::ended);
        QSignalSpy done(&download, &zr::HttpDownload::finished);
        download.start(QUrl(m_server.url("/large")), target);
        QVERIFY(done.wait(20000));
        QCOMPARE(done.first().first().toString(), QString());
        QCOMPARE(begun.count(), 1);
        QCOMPARE(begun.first().first().toLongLong(), m_large.size());
        QVERIFY(!progressed.isEmpty());
        // The last progress report has to reach the full size, equal to the total announced by
        // begun().
        QCOMPARE(progressed.last().first().toLongLong(), m_large.size());
        QCOMPARE(ended.count(), 1);
        QVERIFY(readFile(target) == m_large);
        // The exact listing shows that no temporary file remains. It holds only while no earlier
        // test has left a file in m_dir, so tests that write there belong after this one.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"large"_s});
    }

    void failuresLeaveTarget_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("says");
        QTest::addColumn<qint64>("maxBytes");
        // Minus one means no cap, as in the default of fetch(). It is typed because the test
        // library compares the type of each value with that of its column, and a plain -1 would be
        // an int.
        const qint64 any = -1;
        QTest::newRow("status 404") << m_server.url("/gone") << u"404"_s << any;
        QTest::newRow("closed half-way") << m_server.url("/broken") << u"/broken"_s << any;
        // Nothing is expected to listen on port 1 of this machine, so the connection is refused
        // and no HTTP status exists to report.
        QTest::newRow("nobody listening") << u"http://127.0.0.1:1/x"_s << u"127.0.0.1:1"_s << any;
        QTest::newRow("302 without body") << m_server.url("/moved") << u"HTTP 302"_s << any;
        QTest::newRow("204") << m_server.url("/empty") << u"HTTP 204"_s << any;
        // The route stops after 1000 of the 3145728 announced bytes.
        QTest::newRow("short, closed in good order")
            << m_server.url("/short") << u"收到 1000 / 3145728 字节"_s << any;
        QTest::newRow("no length, ended by the close")
            << m_server.url("/unsized") << u"没有告知长度"_s << any;
        // The network layer sometimes takes a chunked body closed in good order before its
        // last chunk as whole, so no chunked body is taken, not even a whole one.
        QTest::newRow("chunked, cut") << m_server.url("/chunked-cut") << u"/chunked-cut"_s << any;
        QTest::newRow("chunked, closed in good order before its last chunk")
            << m_server.url("/chunked-short") << u"/chunked-short"_s << any;
        QTest::newRow("chunked, whole") << m_server.url("/chunked") << u"没有告知长度"_s << any;
        QTest::newRow("announced over the cap")
            << m_server.url("/large") << u"上限 1048576 字节"_s << qint64(1024 * 1024);
        // Without an announced length the cap can act only on the bytes as they arrive. The
        // message names the cap and not the missing length, so the download has to stop there and
        // not wait for the close.
        QTest::newRow("unannounced, over the cap")
            << m_server.url("/unsized") << u"上限 1048576 字节"_s << qint64(1024 * 1024);
        // The cap is 3145727 for a body of 3145728 bytes. Together with bodyExactlyAtTheCapIsTaken
        // this fixes the limit as inclusive.
        QTest::newRow("one byte over the cap")
            << m_server.url("/large") << u"上限"_s << qint64(m_large.size() - 1);
    }
    void failuresLeaveTarget() {
        QFETCH(QString, url);
        QFETCH(QString, says);
        QFETCH(qint64, maxBytes);
        const QString target = oldTarget(u"kept"_s);
        const QString error = fetch(url, target, 10000, maxBytes);
        QVERIFY2(error.contains(says), qPrintable(error));
        QCOMPARE(readFile(target), "old");
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).count(u"kept"_s), 1);
        // Joining the names finds any file called "kept." with something after it, the form a
        // temporary file beside the target would have.
        QVERIFY(!QDir(m_dir.path()).entryList(QDir::Files).join(u' ').contains(u"kept."_s));
    }

    void bodyExactlyAtTheCapIsTaken() {
        const QString target = oldTarget(u"taken"_s);
        QCOMPARE(fetch(m_server.url("/large"), target, 10000, m_large.size()), QString());
        QVERIFY(readFile(target) == m_large);
    }

    // A server that never falls silent long enough for the silence timeout is still stopped
    // at the deadline, and the user is told it timed out, not that anybody aborted it.
    void dripFeedStopsAtTheDeadline() {
        const QString target = oldTarget(u"dripped"_s);
        // The silence timeout of 5000 ms is far beyond the deadline of 600 ms, so an early end can
        // come only from the deadline.
        const QString error = fetch(m_server.url("/drip"), target, 5000, -1, QDeadlineTimer(600));
        QVERIFY2(error.contains(u"超时"_s) && !error.contains(u"中止"_s), qPrintable(error));
        QVERIFY2(error.contains(u"/drip"_s), qPrintable(error));
        QCOMPARE(readFile(target), "old");
    }

    void abortSaysAborted() {
        const QString target = oldTarget(u"aborted"_s);
        zr::HttpDownload download;
        QSignalSpy done(&download, &zr::HttpDownload::finished);
        download.start(QUrl(m_server.url("/drip")), target);
        // The download is also the timer's context, so the call is dropped if the download is
        // destroyed first. The slow route keeps the transfer open until then.
        QTimer::singleShot(300, &download, &zr::HttpDownload::abort);
        QVERIFY(done.wait(5000));
        const QString error = done.first().first().toString();
        QVERIFY2(error.contains(u"下载已中止"_s), qPrintable(error));
        QCOMPARE(readFile(target), "old");
    }

    void targetFolderMissing() {
        // The folder is never created, so the target cannot be written even though the server
        // would answer well. The error has to name the path and not the address.
        const QString target = m_dir.filePath(u"no-folder/file"_s);
        const QString error = fetch(m_server.url("/large"), target);
        QVERIFY2(error.contains(target), qPrintable(error));
        QVERIFY(!QFile::exists(target));
    }

    void silentServerTimesOut() {
        // The system accepts the connection for the listening socket, but nobody reads the request
        // or answers it. Only the silence timeout of 300 ms can end this download.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString target = oldTarget(u"silent"_s);
        const QString error =
            fetch(u"http://127.0.0.1:%1/x"_s.arg(silent.serverPort()), target, 300);
        QVERIFY(error != u"no end"_s);
        QVERIFY2(error.contains(u"超时"_s) && !error.contains(u"中止"_s), qPrintable(error));
        QCOMPARE(readFile(target), "old");
    }
};

// Downloads and signal spies need an event loop but no display, so a core application is enough.
QTEST_GUILESS_MAIN(HttpDownloadTest)
#include "HttpDownloadTest.moc"
