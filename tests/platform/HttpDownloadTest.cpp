#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include "LocalHttpServer.h"
#include "platform/HttpDownload.h"

using namespace Qt::StringLiterals;

namespace {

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
    QString fetch(const QString& url, const QString& target, int timeoutMs = 10000) {
        zr::HttpDownload download(nullptr, timeoutMs);
        QSignalSpy done(&download, &zr::HttpDownload::finished);
        download.start(QUrl(url), target);
        // Even a download that cannot begin reports later, never inside start().
        if (done.count() != 0) {
            return u"finished inside start()"_s;
        }
        if (!done.wait(timeoutMs + 5000)) {
            return u"no end"_s;
        }
        return done.first().first().toString();
    }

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
        m_large = QByteArray(3 * 1024 * 1024, 'x');
        m_server.route("/large", {200, m_large});
        m_server.route("/broken", {200, m_large, "application/octet-stream", 1000});
        m_server.route("/gone", {404, "not here"});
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
        QCOMPARE(progressed.last().first().toLongLong(), m_large.size());
        QCOMPARE(ended.count(), 1);
        QVERIFY(readFile(target) == m_large);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"large"_s});
    }

    void failuresLeaveTarget_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("says");
        QTest::newRow("status 404") << m_server.url("/gone") << u"404"_s;
        QTest::newRow("closed half-way") << m_server.url("/broken") << u"/broken"_s;
        QTest::newRow("nobody listening") << u"http://127.0.0.1:1/x"_s << u"127.0.0.1:1"_s;
    }
    void failuresLeaveTarget() {
        QFETCH(QString, url);
        QFETCH(QString, says);
        const QString target = oldTarget(u"kept"_s);
        const QString error = fetch(url, target);
        QVERIFY2(error.contains(says), qPrintable(error));
        QCOMPARE(readFile(target), "old");
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).count(u"kept"_s), 1);
        QVERIFY(!QDir(m_dir.path()).entryList(QDir::Files).join(u' ').contains(u"kept."_s));
    }

    void targetFolderMissing() {
        const QString target = m_dir.filePath(u"no-folder/file"_s);
        const QString error = fetch(m_server.url("/large"), target);
        QVERIFY2(error.contains(target), qPrintable(error));
        QVERIFY(!QFile::exists(target));
    }

    void silentServerTimesOut() {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString target = oldTarget(u"silent"_s);
        const QString error =
            fetch(u"http://127.0.0.1:%1/x"_s.arg(silent.serverPort()), target, 300);
        QVERIFY(!error.isEmpty());
        QVERIFY(error != u"no end"_s);
        QCOMPARE(readFile(target), "old");
    }
};

QTEST_GUILESS_MAIN(HttpDownloadTest)
#include "HttpDownloadTest.moc"
