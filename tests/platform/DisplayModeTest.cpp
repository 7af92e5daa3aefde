/*
 * Checks how zr::DisplayMode finds the output to change, switches it to a wanted size and puts the
 * old mode back. The prepared xrandr answers above the class describe different machines, and each
 * test hands one to a fresh FakeXrandr whose program path goes to DisplayMode. The tests then
 * compare the result, isChanged() and the logged command lines, so an unneeded call fails a test
 * just as a wrong one does. No real screen mode is changed.
 */
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "FakeXrandr.h"
#include "platform/ui/DisplayMode.h"

using namespace Qt::StringLiterals;

namespace {

// What a laptop with a 1280 x 720 panel and an unplugged monitor reports.
const QByteArray kSmallLaptop =
    "Screen 0: minimum 320 x 200, current 1280 x 720, maximum 16384 x 16384\n"
    "eDP-1 connected primary 1280x720+0+0 (normal left inverted right x axis y axis) 293mm x "
    "165mm\n"
    "   1280x720      60.00*+  59.94\n"
    "   1024x768      60.04    60.00\n"
    "   800x600       60.32    56.25\n"
    "HDMI-1 disconnected (normal left inverted right x axis y axis)\n"
    "   1024x768      60.00\n";

// A desktop whose second, non-primary output comes first and which has no 1024 x 768 mode.
const QByteArray kTwoOutputs =
    "Screen 0: minimum 320 x 200, current 3200 x 1080, maximum 16384 x 16384\n"
    "DP-2 connected 1280x1024+1920+0 (normal left inverted right x axis y axis) 376mm x 301mm\n"
    "   1280x1024     60.02*+  75.02\n"
    "   1024x768      75.03    60.00\n"
    "DP-1 connected primary 1920x1080+0+0 (normal left inverted right x axis y axis) 527mm x "
    "296mm\n"
    "   1920x1080     60.00*+\n"
    "   1280x720      60.00\n";

// A virtual screen with no primary output.
const QByteArray kNoPrimary =
    "Screen 0: minimum 1 x 1, current 800 x 600, maximum 8192 x 8192\n"
    "VGA-0 disconnected\n"
    "screen connected 800x600+0+0 0mm x 0mm\n"
    "   1024x768       0.00\n"
    "   800x600        0.00*\n";

}  // namespace

// Runs DisplayMode against a stand-in xrandr: a shell script that appends its arguments to a
// log, prints the prepared answer to --query and fails when told to.
class DisplayModeTest : public QObject {
    Q_OBJECT

    std::optional<zr::test::FakeXrandr> m_fake;

    QString fakeXrandr(const QByteArray& query, int changeExitCode = 0) {
        m_fake.emplace(query, changeExitCode);
        return m_fake->program();
    }

    // Valid only after fakeXrandr(), since the optional holds nothing before it.
    QStringList calls() const { return m_fake->calls(); }

private Q_SLOTS:
    void screenSizeIsThePrimaryScreens() {
        const zr::DisplayMode mode;
        // Checked first so that the comparison below cannot pass with two empty sizes.
        QVERIFY(!mode.screenSize().isEmpty());
        QCOMPARE(mode.screenSize(), QGuiApplication::primaryScreen()->size());
    }

    void switchesOnlyWhereItCan_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<int>("changeExit");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<QStringList>("expectedCalls");
        QTest::addColumn<QString>("messagePart");

        const QStringList queryOnly{u"--query"_s};
        // The asterisk marks 1280x720 as the mode in use, and 1024x768 is listed for eDP-1. So a
        // query and one change are expected, and the message names the size that was left.
        QTest::newRow("small laptop")
            << u"xcb"_s << true << kSmallLaptop << 0 << true
            << QStringList{u"--query"_s, u"--output eDP-1 --mode 1024x768"_s} << u"1280x720"_s;
        // DP-2 comes first and does list 1024x768, but the primary DP-1 decides. It lacks the
        // mode, so nothing follows the query.
        QTest::newRow("primary output chosen") << u"xcb"_s << true << kTwoOutputs << 0 << false
                                               << queryOnly << u"DP-1 has no mode 1024x768"_s;
        // VGA-0 is disconnected and passed over, which makes the output called "screen" the first
        // connected one.
        QTest::newRow("first output without primary")
            << u"xcb"_s << true << kNoPrimary << 0 << true
            << QStringList{u"--query"_s, u"--output screen --mode 1024x768"_s} << u"800x600"_s;
        QTest::newRow("change refused")
            << u"xcb"_s << true << kSmallLaptop << 1 << false
            << QStringList{u"--query"_s, u"--output eDP-1 --mode 1024x768"_s}
            << u"cannot change mode"_s;
        QTest::newRow("nothing connected")
            << u"xcb"_s << true << QByteArray("Screen 0: current 0 x 0\nDP-1 disconnected\n") << 0
            << false << queryOnly << u"no connected output"_s;
        QTest::newRow("xrandr missing") << u"xcb"_s << false << kSmallLaptop << 0 << false
                                        << QStringList() << u"not installed"_s;
        // A working program is handed over here and in the next row, so the empty call list shows
        // that the platform name alone rules out the switch, before any query.
        QTest::newRow("wayland") << u"wayland"_s << true << kSmallLaptop << 0 << false
                                 << QStringList() << u"wayland"_s;
        QTest::newRow("offscreen") << u"offscreen"_s << true << kSmallLaptop << 0 << false
                                   << QStringList() << u"offscreen"_s;
    }
    void switchesOnlyWhereItCan() {
        QFETCH(QString, platform);
        QFETCH(bool, installed);
        QFETCH(QByteArray, query);
        QFETCH(int, changeExit);
        QFETCH(bool, switched);
        QFETCH(QStringList, expectedCalls);
        QFETCH(QString, messagePart);

        const QString program = fakeXrandr(query, changeExit);
        QVERIFY(!program.isEmpty());
        zr::DisplayMode mode(platform, installed ? program : QString());
        QCOMPARE(mode.switchTo(QSize(1024, 768)), switched);
        // In these rows a successful switch is also a change; modeInUseNeedsNoSwitch covers the
        // case where the two differ.
        QCOMPARE(mode.isChanged(), switched);
        QCOMPARE(calls(), expectedCalls);
        QVERIFY2(mode.lastMessage().contains(messagePart), qPrintable(mode.lastMessage()));
    }

    void restorePutsBackTheOriginalMode() {
        const QString program = fakeXrandr(kSmallLaptop);
        QVERIFY(!program.isEmpty());
        zr::DisplayMode mode(u"xcb"_s, program);
        // With nothing switched, restoring succeeds without running the program at all.
        QVERIFY(mode.restore());
        QVERIFY(calls().isEmpty());

        QVERIFY(mode.switchTo(QSize(1024, 768)));
        QVERIFY(mode.restore());
        QVERIFY(!mode.isChanged());
        QCOMPARE(calls().last(), u"--output eDP-1 --mode 1280x720"_s);

        QVERIFY(mode.restore());
        // The three calls are the query, the change to 1024x768 and the change back. The second
        // restore() adds none, because the first one cleared the changed state.
        QCOMPARE(calls().size(), 3);
    }

    void failedRestoreCanBeRetried() {
        const QString program = fakeXrandr(kSmallLaptop);
        QVERIFY(!program.isEmpty());
        zr::DisplayMode mode(u"xcb"_s, program);
        QVERIFY(mode.switchTo(QSize(1024, 768)));

        QVERIFY(m_fake->setChangeExitCode(1));
        QVERIFY(!mode.restore());
        // The changed state has to survive the refusal, or the next restore() would have nothing
        // to do and the screen would keep the wrong mode.
        QVERIFY(mode.isChanged());

        QVERIFY(m_fake->setChangeExitCode(0));
        QVERIFY(mode.restore());
        // One entry is expected although the query, the switch and the refused restore ran before,
        // so the test counts on setChangeExitCode() beginning a new log.
        QCOMPARE(calls(), QStringList{u"--output eDP-1 --mode 1280x720"_s});
    }

    void modeInUseNeedsNoSwitch() {
        const QString program = fakeXrandr(kNoPrimary);
        QVERIFY(!program.isEmpty());
        zr::DisplayMode mode(u"xcb"_s, program);
        // 800x600 carries the asterisk in this answer, so the request succeeds after the query
        // alone and leaves nothing to restore.
        QVERIFY(mode.switchTo(QSize(800, 600)));
        QVERIFY(!mode.isChanged());
        QCOMPARE(calls(), QStringList{u"--query"_s});
    }
};

// A GUI application is needed because screenSizeIsThePrimaryScreens asks for the primary screen.
QTEST_MAIN(DisplayModeTest)
#include "DisplayModeTest.moc"
