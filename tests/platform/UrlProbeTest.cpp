/*
 * Checks which addresses probeUrl() counts as answering, using a local server with fixed replies.
 * The routes are set once before the first slot, and the table of addresses is built from the port
 * that server got. Two slots use a bare QTcpServer instead, for a port where nobody listens and
 * for a peer that connects but stays silent.
 */
#include <QTcpServer>
#include <QTest>

#include "LocalHttpServer.h"
#include "platform/UrlProbe.h"

using namespace Qt::StringLiterals;

class UrlProbeTest : public QObject {
    Q_OBJECT

    zr::test::LocalHttpServer m_server;

private Q_SLOTS:
    void initTestCase() {
        m_server.route("/ok", {200, "fine"});
        m_server.route("/found", {302, ""});
        m_server.route("/moved", {301, ""});
        m_server.route("/Case", {200, "case kept"});
        m_server.route("/error", {500, "broken"});
    }

    void statuses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("answers");
        const QString base = u"127.0.0.1:%1"_s.arg(m_server.port());
        QTest::newRow("200") << u"http://"_s + base + u"/ok"_s << true;
        // The two redirects differ: 302 counts as an answer, 301 does not.
        QTest::newRow("302") << u"http://"_s + base + u"/found"_s << true;
        QTest::newRow("301") << u"http://"_s + base + u"/moved"_s << false;
        QTest::newRow("404") << u"http://"_s + base + u"/missing"_s << false;
        QTest::newRow("500") << u"http://"_s + base + u"/error"_s << false;
        QTest::newRow("no scheme") << base + u"/ok"_s << true;
        // Only this spelling has a route, so an address put into lower case as a whole would miss
        // it.
        QTest::newRow("no scheme, case kept") << base + u"/Case"_s << true;
        QTest::newRow("upper-case scheme kept") << u"HTTP://"_s + base + u"/ok"_s << true;
        QTest::newRow("garbage") << u"http://[::bad"_s << false;
    }
    void statuses() {
        QFETCH(QString, address);
        QFETCH(bool, answers);
        QCOMPARE(zr::probeUrl(address), answers);
    }

    void asksTheServerNotACache() {
        QVERIFY(zr::probeUrl(m_server.url("/ok")));
        const QByteArray head = m_server.lastRequestHeaders().toLower();
        QVERIFY2(head.contains("user-agent: ineturl:/1.0"), head.constData());
        QVERIFY2(head.contains("cache-control: no-cache"), head.constData());
    }

    void closedPortIsFalse() {
        QTcpServer probe;
        // Port 0 lets the system pick a free port; once the server is closed, nothing should be
        // listening there.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        QVERIFY(!zr::probeUrl(u"http://127.0.0.1:%1/ok"_s.arg(port)));
    }

    void silentServerTimesOut() {
        QTcpServer silent;  // accepts and never answers
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        QElapsedTimer timer;
        timer.start();
        // The system completes the connection for a listening socket, so only the 500 ms limit
        // ends this probe. The bound of 5000 below leaves room for a slow machine.
        QVERIFY(!zr::probeUrl(u"http://127.0.0.1:%1/"_s.arg(silent.serverPort()), 500));
        QVERIFY(timer.elapsed() < 5000);
    }
};

QTEST_GUILESS_MAIN(UrlProbeTest)
#include "UrlProbeTest.moc"
