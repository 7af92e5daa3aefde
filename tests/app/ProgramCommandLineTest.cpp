/*
 * Starts the two built executables as child processes without a display and checks what a shell
 * user would get from them: exit code, first line of stdout and the text on the right stream. A
 * data row names the program, its arguments and the expected answer; the test function passes them
 * to runWithoutDisplay and compares the returned Run. The programs must therefore answer help,
 * version and bad options before they need a window system.
 */
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Run {
    int code = -1;  ///< -1 when the program crashed (an abort for want of a display) or hung
    QString out;
    QString err;
};

// Runs the real executable in the environment of a terminal that has no display.
Run runWithoutDisplay(const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a test runner that sets it to offscreen would let a program start
    // its GUI without a display and hide the abort this test looks for.
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s}) {
        environment.remove(name);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Also false when the program could not be started, so a wrong path ends as code -1 just like
    // a hang.
    if (!process.waitForFinished(30000)) {
        process.kill();
        // Reaps the killed child; QProcess complains when it is destroyed while its process still
        // runs.
        process.waitForFinished();
        return {};
    }
    // exitCode() means something only after a normal exit, hence the check before it is read.
    Run run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
    return run;
}

// QStringLiteral takes only string literals, so the build must define these three macros with
// their quotes.
const QString kProgram = QStringLiteral(ZR_PROGRAM);
const QString kUpdater = QStringLiteral(ZR_UPDATER);
const QString kVersion = QStringLiteral(ZR_VERSION);

}  // namespace

class ProgramCommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // `firstLine` is the whole first line of stdout, empty where nothing may be printed there;
    // `mention` is a text stdout (on success) or stderr (on failure) must hold.
    void answersOnTheTerminal_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("mention");
        const QString version = u"Displays the version and exits."_s;
        // `%1` stays open for the rows to fill, which gives "Try 'zarudava --help'" for one
        // program and "Try 'zarudava-update --help'" for the other.
        const QString unknown = u"Unknown option 'frobnicate'.\nTry '%1 --help'"_s;

        QTest::newRow("help") << kProgram << QStringList{u"--help"_s} << 0
                              << u"Usage: %1 [options]"_s.arg(kProgram) << version;
        QTest::newRow("-h") << kProgram << QStringList{u"-h"_s} << 0
                            << u"Usage: %1 [options]"_s.arg(kProgram) << version;
        // An empty `mention` is contained in every text, so for the version rows the first line
        // decides.
        QTest::newRow("version") << kProgram << QStringList{u"--version"_s} << 0
                                 << u"zarudava "_s + kVersion << QString();
        QTest::newRow("-v") << kProgram << QStringList{u"-v"_s} << 0 << u"zarudava "_s + kVersion
                            << QString();
        // `-style` belongs to Qt's GUI options; it must neither be reported as unknown nor keep
        // `--version` from being answered.
        QTest::newRow("window-system option beside")
            << kProgram << QStringList{u"-style"_s, u"fusion"_s, u"--version"_s} << 0
            << u"zarudava "_s + kVersion << QString();
        QTest::newRow("unknown option") << kProgram << QStringList{u"--frobnicate"_s} << 2
                                        << QString() << unknown.arg(u"zarudava"_s);
        QTest::newRow("unknown single-dash option")
            << kProgram << QStringList{u"-x"_s} << 2 << QString() << u"Unknown option 'x'."_s;

        QTest::newRow("updater help")
            << kUpdater << QStringList{u"--help"_s} << 0
            << u"Usage: %1 [options] address list-time"_s.arg(kUpdater) << version;
        // Help wins over valid parameters: usage and exit 0.
        QTest::newRow("updater help beside its parameters")
            << kUpdater << QStringList{u"http://h/u/"_s, u"2024-03-15"_s, u"--help"_s} << 0
            << u"Usage: %1 [options] address list-time"_s.arg(kUpdater) << u"list-time"_s;
        QTest::newRow("updater version") << kUpdater << QStringList{u"--version"_s} << 0
                                         << u"zarudava-update "_s + kVersion << QString();
        QTest::newRow("updater unknown option before an address")
            << kUpdater << QStringList{u"--frobnicate"_s, u"http://h/u/"_s, u"2024-03-15"_s} << 2
            << QString() << unknown.arg(u"zarudava-update"_s);
    }
    void answersOnTheTerminal() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, firstLine);
        QFETCH(QString, mention);

        const Run run = runWithoutDisplay(program, arguments);
        QVERIFY2(run.code == code, qPrintable(u"exit %1, stderr: %2"_s.arg(run.code).arg(run.err)));
        // Text before the first line break: "a\nb\n" gives "a", and no output gives an empty
        // string.
        QCOMPARE(run.out.section(u'\n', 0, 0), firstLine);
        if (code == 0) {
            QVERIFY2(run.out.endsWith(u'\n'), qPrintable(run.out));
            QVERIFY2(run.out.contains(mention), qPrintable(run.out));
            // Even a stray Qt warning on stderr fails a successful row.
            QCOMPARE(run.err, QString());
        } else {
            QVERIFY2(run.err.contains(mention), qPrintable(run.err));
        }
    }
};

// Creates a QCoreApplication only, so the test itself runs without a display as well.
QTEST_GUILESS_MAIN(ProgramCommandLineTest)
#include "ProgramCommandLineTest.moc"
