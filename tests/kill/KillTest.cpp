#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <random>

#include "BankAudit.h"
#include "OperationLog.h"
#include "ResumeKillCheck.h"

using namespace Qt::StringLiterals;

namespace zr::test {

/// Kills a process that practises on a real bank at random moments of each of its
/// operations, and after every kill checks the bank as the program would find it.
class KillTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killsLoseNothing_data();
    void killsLoseNothing();
    void resumeAfterKill_data();
    void resumeAfterKill();
};

namespace {

const QStringList kPhases{u"build"_s, u"answer"_s, u"mark"_s, u"essence"_s, u"finish"_s};

int killCount() {
    bool ok = false;
    const int set = qEnvironmentVariableIntValue("ZR_KILLS", &ok);
    return ok && set > 0 ? set : 40;
}

}  // namespace

void KillTest::killsLoseNothing_data() {
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("plain bank") << QByteArray();
    QTest::newRow("bank with a password") << QByteArrayLiteral("kill-test");
}

void KillTest::killsLoseNothing() {
    QFETCH(QByteArray, password);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bank = dir.filePath(u"sys.htm"_s);
    const QString logPath = dir.filePath(u"operations.log"_s);
    makeKillTestBank(bank, password);
    const QString lastOldKey =
        Database(bank, password).scalar(u"select max(page_id) from page_total"_s).toString();

    std::mt19937 random(QTest::currentDataTag()[0]);
    std::array<int, 5> inFlight{};
    // How long after its start a phase is killed at the latest, in microseconds. Operations
    // take from a fraction of a millisecond to a few; the reach shrinks after a kill that
    // came too late and grows after one that landed, so kills fall inside each phase.
    std::array<unsigned, 5> reach{};
    reach.fill(3000);
    const int kills = killCount();
    for (int k = 0; k < kills; ++k) {
        const int phase = k % int(kPhases.size());
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Append));
        log.seek(log.size());
        QProcess driver;
        QStringList args{bank, logPath, QString::number(random())};
        if (!password.isEmpty()) {
            args << QString::fromUtf8(password);
        }
        driver.setProcessChannelMode(QProcess::ForwardedChannels);
        driver.start(QStringLiteral(ZR_KILL_DRIVER), args);
        QVERIFY(driver.waitForStarted());
        QVERIFY2(waitForLoggedStart(driver, log, kPhases[phase]),
                 qPrintable(u"the driver never began "_s + kPhases[phase]));
        QThread::usleep(std::uniform_int_distribution<unsigned>(0, reach[size_t(phase)])(random));
        ::kill(pid_t(driver.processId()), SIGKILL);
        QVERIFY(driver.waitForFinished());
        QCOMPARE(driver.exitStatus(), QProcess::CrashExit);

        const QList<LoggedOperation> operations = readOperationLog(logPath);
        QVERIFY(!operations.isEmpty());
        unsigned& phaseReach = reach[size_t(phase)];
        if (!operations.last().done && operations.last().kind == kPhases[phase]) {
            ++inFlight[size_t(phase)];
            phaseReach = qMin(phaseReach * 3 / 2, 20000u);
        } else {
            phaseReach = qMax(phaseReach / 2, 50u);
        }
        const QStringList faults =
            BankAudit(bank, password, lastOldKey, {7, 5, 4}).faults(operations);
        QVERIFY2(faults.isEmpty(),
                 qPrintable(u"after kill %1 in %2:\n"_s.arg(k + 1).arg(kPhases[phase]) +
                            faults.join(u'\n')));
    }
    QString landed;
    for (qsizetype p = 0; p < kPhases.size(); ++p) {
        landed += u" %1 %2"_s.arg(kPhases[p]).arg(inFlight[size_t(p)]);
    }
    qInfo("%d kills, in flight:%s", kills, qPrintable(landed));
    // Kills that all came after their operation had ended would test nothing.
    if (kills >= 40) {
        for (qsizetype p = 0; p < kPhases.size(); ++p) {
            QVERIFY2(inFlight[size_t(p)] > 0, qPrintable(u"no kill landed inside "_s + kPhases[p]));
        }
    }
}

void KillTest::resumeAfterKill_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("practice") << u"practice"_s << QByteArray();
    QTest::newRow("exam") << u"exam"_s << QByteArray();
    QTest::newRow("exam in a bank with a password") << u"exam"_s << QByteArrayLiteral("kill");
}

void KillTest::resumeAfterKill() {
    QFETCH(QString, room);
    QFETCH(QByteArray, password);
    killAndResume(room, password, qMax(6, killCount() / 3));
}

}  // namespace zr::test

int main(int argc, char** argv) {
    // Qt Test stops a test function after five minutes; a long run of kills needs longer.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number(300000 + zr::test::killCount() * 2000));
    }
    QCoreApplication app(argc, argv);
    zr::test::KillTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "KillTest.moc"
