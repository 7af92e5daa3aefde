// Downloads checked against the size and hash a signed manifest gives: resumes a server
// refuses, bodies sent without a length, and bodies larger than the hashing may queue.
#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

#include "LocalHttpServer.h"
#include "platform/BackgroundSha256.h"
#include "platform/HttpDownload.h"

using namespace Qt::StringLiterals;
using Framing = zr::test::LocalHttpServer::Framing;

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Bytes that change all along, so a piece lost, doubled or out of place changes the hash.
QByteArray generated(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 1;
    for (char& byte : bytes) {
        state = state * 1664525U + 1013904223U;
        byte = char(state >> 24);
    }
    return bytes;
}

}  // namespace

class VerifiedDownloadTest : public QObject {
    Q_OBJECT

    zr::test::LocalHttpServer m_server;
    QTemporaryDir m_dir;

    // Fetches `path` into `target`, expecting `body` as a resumable signed file, and returns
    // the error text.
    QString fetch(const QByteArray& path, const QString& target, const QByteArray& body) {
        zr::HttpDownload download(nullptr, 10000);
        QSignalSpy done(&download, &zr::HttpDownload::finished);
        download.start(QUrl(m_server.url(path)), target, -1, QDeadlineTimer(30000),
                       zr::ExpectedFile{sha256(body), body.size(), true});
        if (!done.wait(35000)) {
            download.abort();
            return u"no end"_s;
        }
        return done.first().first().toString();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // 416 says the kept bytes reach beyond the server's file: they go, and the whole file is
    // asked for at once. 404 ends the download and drops them, so the next start asks for the
    // whole file rather than the same range, which would fail the same way on every run.
    void refusedResume_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("416") << 416 << QString();
        QTest::newRow("404") << 404 << u"HTTP 404"_s;
    }
    void refusedResume() {
        QFETCH(int, status);
        QFETCH(QString, error);
        const QByteArray body = generated(100000);
        const QByteArray path = "/refused-" + QByteArray::number(status);
        m_server.route(path, {.status = 200, .body = body, .rangeStatus = status});
        const QString target = m_dir.filePath(QString::fromLatin1(path.mid(1)));
        const QString partial = zr::HttpDownload::partialPath(target);
        writeFile(partial, body.left(40000));
        writeFile(partial + u".sha256"_s, sha256(body).toHex());
        const qsizetype before = m_server.requestHeaders().size();

        const QString said = fetch(path, target, body);
        QVERIFY2(error.isEmpty() ? said.isEmpty() : said.contains(error), qPrintable(said));
        QList<QByteArray> heads = m_server.requestHeaders().mid(before);
        QVERIFY(heads.first().contains("\r\nRange: bytes=40000-\r\n"));
        QVERIFY(!QFile::exists(partial));
        QVERIFY(!QFile::exists(partial + u".sha256"_s));
        if (error.isEmpty()) {
            QCOMPARE(heads.size(), 2);
            QVERIFY(!heads.last().contains("Range:"));
            QVERIFY(readFile(target) == body);
            QCOMPARE(readFile(target + u".sha256"_s), sha256(body).toHex());
            return;
        }
        QCOMPARE(heads.size(), 1);
        QVERIFY(!QFile::exists(target));

        QCOMPARE(fetch(path, target, body), QString());
        heads = m_server.requestHeaders().mid(before);
        QCOMPARE(heads.size(), 2);
        QVERIFY(!heads.last().contains("Range:"));
        QVERIFY(readFile(target) == body);
    }

    // Beyond what the hashing may queue, a body is read no faster than it is hashed: it
    // arrives whole before the deadline, announced or not, and a resumed one continues where
    // the kept bytes end.
    void bodyBeyondTheHashingQueue_data() {
        QTest::addColumn<int>("framing");
        QTest::addColumn<int>("kept");
        QTest::newRow("length") << int(Framing::Length) << 0;
        QTest::newRow("chunked") << int(Framing::Chunked) << 0;
        QTest::newRow("ended by closing") << int(Framing::Close) << 0;
        QTest::newRow("resumed") << int(Framing::Length) << 3 * 1024 * 1024;
    }
    void bodyBeyondTheHashingQueue() {
        QFETCH(int, framing);
        QFETCH(int, kept);
        static const QByteArray body =
            generated(zr::BackgroundSha256::kMostQueued + 5 * 1024 * 1024 + 7);
        const QByteArray path = "/large-" + QByteArray(QTest::currentDataTag()).replace(' ', '-');
        m_server.route(path,
                       {.status = 200, .body = body, .framing = Framing(framing), .ranges = true});
        const QString target = m_dir.filePath(QString::fromLatin1(path.mid(1)));
        if (kept > 0) {
            writeFile(zr::HttpDownload::partialPath(target), body.left(kept));
            writeFile(zr::HttpDownload::partialPath(target) + u".sha256"_s, sha256(body).toHex());
        }
        const qint64 sentBefore = m_server.bodyBytesSent();
        const QString said = fetch(path, target, body);
        QVERIFY2(said.isEmpty(), qPrintable(said));
        QVERIFY(readFile(target) == body);
        QCOMPARE(readFile(target + u".sha256"_s), sha256(body).toHex());
        if (framing == int(Framing::Length)) {
            QCOMPARE(m_server.bodyBytesSent() - sentBefore, body.size() - kept);
        }
    }

    // Handed pieces faster than it hashes, the queue says when it is full and calls back once
    // there is room, never making the caller wait; the digest covers every piece.
    void hashingQueueCallsBackWhenItHasRoom() {
        std::atomic<int> rooms = 0;
        zr::BackgroundSha256 hash([&rooms] { ++rooms; });
        const QByteArray piece = generated(256 * 1024);
        const int pieces = int(2 * zr::BackgroundSha256::kMostQueued / piece.size());
        bool wasFull = false;
        for (int i = 0; i < pieces; ++i) {
            if (hash.isFull()) {
                wasFull = true;
                const int seen = rooms;
                QTRY_VERIFY_WITH_TIMEOUT(rooms > seen, 10000);
                QVERIFY(!hash.isFull());
            }
            hash.add(piece);
        }
        QVERIFY(wasFull);
        QCryptographicHash whole(QCryptographicHash::Sha256);
        for (int i = 0; i < pieces; ++i) {
            whole.addData(piece);
        }
        QCOMPARE(hash.result().toHex(), whole.result().toHex());
    }
};

QTEST_GUILESS_MAIN(VerifiedDownloadTest)
#include "VerifiedDownloadTest.moc"
