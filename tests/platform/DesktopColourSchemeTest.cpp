// The desktop's colour scheme read over a private session bus, from a small stand-in for the
// desktop portal that this test registers on it: the stand-in offers what the real portal on
// this system cannot (the later ReadOne, values no desktop sets). desktop_portal_test follows
// the real portal's changes.

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "platform/ui/DesktopColourScheme.h"

using namespace Qt::StringLiterals;
using Scheme = zr::DesktopColourScheme::Scheme;

namespace {

const QString kPath = u"/org/freedesktop/portal/desktop"_s;

// The settings interface as a portal of its second version offers it, with ReadOne.
class PortalSettings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint scheme = 0;

public Q_SLOTS:
    QDBusVariant ReadOne(const QString& group, const QString& key) {
        return QDBusVariant(valueOf(group, key));
    }

private:
    QVariant valueOf(const QString& group, const QString& key) const {
        if (group == u"org.freedesktop.appearance"_s && key == u"color-scheme"_s) {
            return QVariant::fromValue(scheme);
        }
        return {};
    }
};

}  // namespace

class DesktopColourSchemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_daemon.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address"_s});
        QVERIFY2(m_daemon.waitForStarted(), "dbus-daemon is not installed");
        QVERIFY(m_daemon.waitForReadyRead(10000));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
    }

    void cleanupTestCase() {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

    // The scheme at start, as each portal value reads.
    void readsTheSchemeAtStart_data() {
        QTest::addColumn<uint>("stored");
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<bool>("dark");
        QTest::newRow("prefer dark") << 1u << Scheme::PreferDark << true;
        QTest::newRow("prefer light") << 2u << Scheme::PreferLight << false;
        QTest::newRow("no preference") << 0u << Scheme::NoPreference << false;
        QTest::newRow("a value of a later portal") << 7u << Scheme::NoPreference << false;
    }
    void readsTheSchemeAtStart() {
        QFETCH(uint, stored);
        QFETCH(Scheme, scheme);
        QFETCH(bool, dark);
        PortalSettings portal;
        portal.scheme = stored;
        const QString name = offer(&portal, u"start"_s);
        zr::DesktopColourScheme desktop(QDBusConnection(name + u"-client"_s));
        QSignalSpy changed(&desktop, &zr::DesktopColourScheme::changed);
        desktop.start();
        QVERIFY(changed.wait(5000));
        QCOMPARE(desktop.scheme(), scheme);
        QCOMPARE(changed.takeFirst().at(0).toBool(), dark);
        withdraw(name);
    }

    // Without a portal on the bus, or without a bus, nothing is said and nothing changes.
    void withoutAPortalStaysQuiet() {
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        const QString name = u"none-client"_s;
        QDBusConnection client = QDBusConnection::connectToBus(m_address, name);
        QVERIFY(client.isConnected());
        zr::DesktopColourScheme desktop(client);
        QSignalSpy changed(&desktop, &zr::DesktopColourScheme::changed);
        desktop.start();
        // A ping through the bus and back: the portal call, sent before it, has its answer.
        QVERIFY(client
                    .call(QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s,
                                                         u"/org/freedesktop/DBus"_s,
                                                         u"org.freedesktop.DBus.Peer"_s, u"Ping"_s))
                    .type() == QDBusMessage::ReplyMessage);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(changed.size(), 0);
        QCOMPARE(desktop.scheme(), Scheme::NoPreference);
        QDBusConnection::disconnectFromBus(name);

        zr::DesktopColourScheme unconnected(QDBusConnection(u"no such bus"_s));
        unconnected.start();
        QCOMPARE(unconnected.scheme(), Scheme::NoPreference);
    }

private:
    // Puts `settings` on the bus as the portal, under a connection of its own, and opens the
    // program's connection beside it (named with "-client").
    QString offer(QObject* settings, const QString& name) {
        QDBusConnection portal = QDBusConnection::connectToBus(m_address, name);
        [&] {
            QVERIFY(portal.isConnected());
            QVERIFY(portal.registerService(u"org.freedesktop.portal.Desktop"_s));
            QVERIFY(portal.registerObject(
                kPath, settings,
                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
            QVERIFY(QDBusConnection::connectToBus(m_address, name + u"-client"_s).isConnected());
        }();
        return name;
    }

    void withdraw(const QString& name) {
        QDBusConnection(name).unregisterService(u"org.freedesktop.portal.Desktop"_s);
        QDBusConnection::disconnectFromBus(name + u"-client"_s);
        QDBusConnection::disconnectFromBus(name);
    }

    QProcess m_daemon;
    QString m_address;
};

QTEST_GUILESS_MAIN(DesktopColourSchemeTest)
#include "DesktopColourSchemeTest.moc"
