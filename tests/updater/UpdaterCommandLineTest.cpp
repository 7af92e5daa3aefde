#include <QTest>

#include "platform/CommandLine.h"
#include "updater/UpdaterStart.h"

using namespace Qt::StringLiterals;

namespace {

// The updater's command line as its main() reads it; nullopt when it ended the program.
std::optional<QStringList> parameters(const QStringList& arguments) {
    QCommandLineParser parser;
    zr::describeUpdaterCommandLine(parser);
    const zr::CommandLineAnswer answer =
        zr::answerCommandLine(parser, QStringList{u"zarudava-update"_s} + arguments);
    if (answer.exitCode) {
        return std::nullopt;
    }
    return parser.positionalArguments();
}

}  // namespace

class UpdaterCommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The main program passes the address and the list time as two parameters; options of
    // the window system may stand anywhere around them.
    void parametersAreTheAddressAndTheListTime_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("listTime");
        QTest::newRow("as the program starts it")
            << QStringList{u"http://h/u/"_s, u"2024-03-15 10:00"_s} << u"http://h/u/"_s
            << u"2024-03-15 10:00"_s;
        QTest::newRow("no address set")
            << QStringList{u"no"_s, u"2024-03-15"_s} << u"no"_s << u"2024-03-15"_s;
        QTest::newRow("no list time")
            << QStringList{u"http://h/u/"_s} << u"http://h/u/"_s << QString();
        QTest::newRow("further parameters")
            << QStringList{u"http://h/u/"_s, u"2024-03-15"_s, u"10:00"_s} << u"http://h/u/"_s
            << u"2024-03-15"_s;
        QTest::newRow("window-system options around")
            << QStringList{u"-style"_s, u"fusion"_s,     u"http://h/u/"_s, u"-platform"_s,
                           u"xcb"_s,    u"2024-03-15"_s, u"-reverse"_s}
            << u"http://h/u/"_s << u"2024-03-15"_s;
        QTest::newRow("after the end of options")
            << QStringList{u"--"_s, u"-h"_s, u"2024-03-15"_s} << u"-h"_s << u"2024-03-15"_s;
    }
    void parametersAreTheAddressAndTheListTime() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, address);
        QFETCH(QString, listTime);
        const std::optional<QStringList> read = parameters(arguments);
        QVERIFY(read);
        const std::optional<zr::UpdaterArguments> start = zr::updaterArguments(*read);
        QVERIFY(start);
        QCOMPARE(start->baseUrl, address);
        QCOMPARE(start->localListTime, listTime);
    }

    // An option is never taken for the address: it is answered or refused before any window.
    void optionsAreNoAddress_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("help") << QStringList{u"--help"_s};
        QTest::newRow("help after the address") << QStringList{u"http://h/u/"_s, u"-h"_s};
        QTest::newRow("version") << QStringList{u"--version"_s, u"2024-03-15"_s};
        QTest::newRow("unknown") << QStringList{u"--address=http://h/u/"_s};
    }
    void optionsAreNoAddress() {
        QFETCH(QStringList, arguments);
        QVERIFY(!parameters(arguments));
    }

    // Started on its own, the updater says it is not meant to be: no parameter at all.
    void onlyOptionsLeaveNoParameter() {
        const std::optional<QStringList> read = parameters({u"-style"_s, u"fusion"_s});
        QVERIFY(read);
        QVERIFY(!zr::updaterArguments(*read));
    }
};

QTEST_GUILESS_MAIN(UpdaterCommandLineTest)
#include "UpdaterCommandLineTest.moc"
