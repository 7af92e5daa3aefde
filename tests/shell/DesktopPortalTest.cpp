// The windows follow the desktop's colour scheme while they are open, as the real desktop
// portal with its GTK back end reports it. The test starts its own X server and session bus,
// so the scheme it flips with gsettings is never the user's; the portal, its back end and the
// settings store are started by that bus on demand and end with it.

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "MainWindowHarness.h"
#include "PracticeBank.h"
#include "platform/ui/ThemeStart.h"
#include "updater/ui/Tupdate_tools.h"

using namespace Qt::StringLiterals;

namespace {

const QString kPortal = u"/usr/libexec/xdg-desktop-portal"_s;
const QString kGtkBackEnd = u"/usr/libexec/xdg-desktop-portal-gtk"_s;

// The mean grey of what `window` draws, 0 for black to 1 for white.
double meanGrey(QWidget* window) {
    const QImage image = window->grab().toImage();
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    }
    return count == 0 ? 0.5 : sum / count / 255;
}

// An X server for the GTK back end and a session bus, started before the application object:
// Qt opens its session bus connection as the application starts, and that must be this one.
struct PrivateDesktop {
    QTemporaryDir home;
    QProcess x;
    QProcess bus;
    QByteArray address;
    QString missing;  // why the portal cannot start here, or empty

    PrivateDesktop() {
        for (const QString& program : {kPortal, kGtkBackEnd}) {
            if (!QFile::exists(program)) {
                missing = program + u" is not installed (scripts/setup.sh installs it)"_s;
                return;
            }
        }
        for (const QString& program : {u"Xvfb"_s, u"dbus-daemon"_s, u"gsettings"_s, u"gdbus"_s}) {
            if (QStandardPaths::findExecutable(program).isEmpty()) {
                missing = program + u" is not installed (scripts/setup.sh installs it)"_s;
                return;
            }
        }
        // -displayfd has the server pick a free display and say it.
        x.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s});
        if (!x.waitForStarted() || !x.waitForReadyRead(20000)) {
            missing = u"Xvfb did not start"_s;
            return;
        }
        const QString display = u':' + QString::fromLatin1(x.readLine()).trimmed();
        // What the bus gives the services it starts: the desktop the portal serves, and the
        // settings store in a folder of this test.
        const QList<std::pair<QByteArray, QString>> environment{
            {"DISPLAY", display},
            {"XDG_CURRENT_DESKTOP", u"GNOME"_s},
            {"GSETTINGS_BACKEND", u"dconf"_s},
            {"XDG_CONFIG_HOME", home.filePath(u"config"_s)},
            {"XDG_CACHE_HOME", home.filePath(u"cache"_s)},
            {"XDG_RUNTIME_DIR", home.path()},
        };
        for (const auto& [name, value] : environment) {
            qputenv(name.constData(), value.toLocal8Bit());
        }
        bus.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address"_s});
        if (!bus.waitForStarted() || !bus.waitForReadyRead(20000)) {
            missing = u"dbus-daemon did not start"_s;
            return;
        }
        address = bus.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    }

    // The portal, its back end and the settings store leave with the bus.
    ~PrivateDesktop() {
        for (QProcess* process : {&bus, &x}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(10000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
        }
    }
};

}  // namespace

class DesktopPortalTest : public QObject {
    Q_OBJECT
public:
    explicit DesktopPortalTest(const PrivateDesktop& desktop) : m_desktop(desktop) {}

private Q_SLOTS:
    void initTestCase() {
        if (!m_desktop.missing.isEmpty()) {
            QSKIP(qPrintable(m_desktop.missing));
        }
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.isConnected());
        // The program's connection and one made to the test's address reach the same daemon.
        const auto idOf = [](const QDBusConnection& connection) {
            return connection.interface()->call(u"GetId"_s).arguments().value(0).toString();
        };
        const QDBusConnection ours =
            QDBusConnection::connectToBus(QString::fromLatin1(m_desktop.address), u"ours"_s);
        QVERIFY2(!idOf(ours).isEmpty() && idOf(bus) == idOf(ours),
                 "the program is not on the test's own bus");
        QDBusConnection::disconnectFromBus(u"ours"_s);

        setScheme(u"prefer-dark"_s);
        // Asked from another process: an answer read here would register the variant type
        // the program's own reading must not rely on.
        QProcess read;
        read.start(u"gdbus"_s,
                   {u"call"_s, u"--session"_s, u"--dest"_s, u"org.freedesktop.portal.Desktop"_s,
                    u"--object-path"_s, u"/org/freedesktop/portal/desktop"_s, u"--method"_s,
                    u"org.freedesktop.portal.Settings.Read"_s, u"org.freedesktop.appearance"_s,
                    u"color-scheme"_s});
        QVERIFY(read.waitForFinished(30000));
        if (read.exitCode() != 0) {
            QSKIP(qPrintable(u"the desktop portal did not start: "_s +
                             QString::fromLocal8Bit(read.readAllStandardError())));
        }
    }

    // Dark at the start, then light and dark again as the desktop changes, in the main
    // window and the updater's window alike.
    void windowsFollowTheDesktop() {
        zr::test::MainWindowHarness run;
        run.fill<zr::test::PracticeBank>([](zr::test::PracticeBank& bank) { bank.fillStandard(); });
        QObject owner;
        zr::startTheme(run.folder.iniPath(), &owner);
        QVERIFY(run.start({}));
        zr::Tupdate_tools updater(zr::UpdaterContext{run.folder.path(),
                                                     u"http://127.0.0.1:9/"_s,
                                                     u"2026-12-01"_s,
                                                     {},
                                                     &run.clock,
                                                     [] { return false; }},
                                  run.dialogs);
        updater.show();
        QVERIFY(QTest::qWaitForWindowExposed(&updater));
        QWidget* windows[] = {&run.window(), &updater};

        // Fails the test when a window does not come out as `dark` in time.
        const auto expect = [&windows](bool dark) {
            for (QWidget* window : windows) {
                QTRY_VERIFY2_WITH_TIMEOUT(dark ? meanGrey(window) < 0.3 : meanGrey(window) > 0.6,
                                          qPrintable(window->objectName() + u" grey "_s +
                                                     QString::number(meanGrey(window))),
                                          20000);
            }
        };
        expect(true);
        if (QTest::currentTestFailed()) {
            return;
        }
        setScheme(u"default"_s);
        expect(false);
        if (QTest::currentTestFailed()) {
            return;
        }
        setScheme(u"prefer-dark"_s);
        expect(true);
    }

private:
    static void setScheme(const QString& scheme) {
        QProcess gsettings;
        gsettings.start(u"gsettings"_s,
                        {u"set"_s, u"org.gnome.desktop.interface"_s, u"color-scheme"_s, scheme});
        QVERIFY(gsettings.waitForFinished(30000));
        QVERIFY2(gsettings.exitCode() == 0, gsettings.readAllStandardError().constData());
    }

    const PrivateDesktop& m_desktop;
};

int main(int argc, char** argv) {
    PrivateDesktop desktop;
    QApplication app(argc, argv);
    DesktopPortalTest test(desktop);
    return QTest::qExec(&test, argc, argv);
}
#include "DesktopPortalTest.moc"
