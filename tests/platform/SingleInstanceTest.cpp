/*
 * Tests the lock that keeps a second copy of the program from starting, both within one process
 * and between processes. For the latter the test executable starts itself again with a mode and a
 * folder, and main sends that copy to runAsOtherCopy instead of the tests. The copy reports
 * through its exit code, or through a line on standard output once it holds the lock. Each test
 * uses a temporary folder of its own, so locks do not meet across tests.
 */
#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstring>

#include "platform/SingleInstance.h"

using namespace Qt::StringLiterals;

namespace {

// The test program doubles as the other copy of the program: started with one of these
// arguments and a folder it takes the lock there, as a second process would.
constexpr const char* kHoldArgument = "--hold-lock";
// The copy takes the lock, lets it go by ending and reports success or refusal as its exit code.
constexpr const char* kTryArgument = "--try-lock";
// Differs from 0, which otherCopyGetsLock takes as the sign that the copy got the lock.
constexpr int kRefusedExit = 3;

// Runs before any QCoreApplication exists, so taking the lock has to work without one. In the try
// mode the lock object is destroyed on return; in the hold mode the function never returns.
int runAsOtherCopy(const char* mode, const char* folder) {
    zr::SingleInstance lock(QString::fromLocal8Bit(folder));
    if (!lock.tryAcquire()) {
        return kRefusedExit;
    }
    if (std::strcmp(mode, kHoldArgument) == 0) {
        // Tell the test the lock is held, then wait to be killed.
        QFile out;
        out.open(stdout, QIODevice::WriteOnly);
        out.write("held\n");
        // Without the flush the line could stay in the buffer, as this process never closes the
        // file, and the test would wait in vain.
        out.flush();
        // The lock object's destructor is never reached from here, so the lock ends only with the
        // process, as in a crash.
        for (;;) {
            QThread::sleep(60);
        }
    }
    return 0;
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

    static QProcess* startOtherCopy(const char* mode, const QString& folder, QObject* parent) {
        // Returns without waiting: the caller has to wait for the start and then for the "held"
        // line before it may count on the lock. The parent owns the process object.
        auto* process = new QProcess(parent);
        // Passes the copy's error output on to the test's own, while its standard output stays
        // readable for the "held" line.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(mode), folder});
        return process;
    }

    // Runs another copy that only tries the lock; true when that copy got it.
    static bool otherCopyGetsLock(const QString& folder) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(kTryArgument), folder});
        // A copy that hangs or crashes also yields false; the warning is what tells this from a
        // refusal.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
            qWarning("the other copy did not end normally");
            return false;
        }
        return process.exitCode() == 0;
    }

private Q_SLOTS:
    void lockFileIsNamedAfterTheInstanceName() {
        const QString name = zr::SingleInstance::instanceName();
        // Pins the length and the trailing space, which belongs to the name and must not be
        // trimmed away.
        QCOMPARE(name.size(), 28);
        QVERIFY(name.endsWith(u' '));
        QVERIFY2(QRegularExpression(u"^zr-[0-9a-f]{16}\\.lock$"_s)
                     .match(zr::SingleInstance::lockFileName())
                     .hasMatch(),
                 qPrintable(zr::SingleInstance::lockFileName()));
        QVERIFY(!zr::SingleInstance::defaultFolder().isEmpty());

        QTemporaryDir dir;
        // The path is known from construction on, without tryAcquire.
        const zr::SingleInstance lock(dir.path());
        QCOMPARE(lock.lockFilePath(), dir.filePath(zr::SingleInstance::lockFileName()));
    }

    void secondHolderIsRefusedUntilTheFirstReleases() {
        QTemporaryDir dir;
        auto first = std::make_unique<zr::SingleInstance>(dir.path());
        QVERIFY(first->tryAcquire());
        QVERIFY(first->isHeld());
        QVERIFY(QFile::exists(first->lockFilePath()));

        zr::SingleInstance second(dir.path());
        // The lock also holds between two objects of the same process, not just between processes.
        QVERIFY(!second.tryAcquire());
        QVERIFY(!second.isHeld());
        QVERIFY(!second.lastError().isEmpty());
        QVERIFY2(first->tryAcquire(), "taking a held lock again must keep it");

        // Destroying the holder releases the lock and removes its file.
        first.reset();
        QVERIFY(!QFile::exists(second.lockFilePath()));
        QVERIFY(second.tryAcquire());
        // Success has to clear the error that the refused attempt left behind.
        QVERIFY(second.lastError().isEmpty());
    }

    void otherProcessIsRefusedWhileHeld() {
        QTemporaryDir dir;
        {
            // The inner block ends this lock's life before the second copy is started.
            zr::SingleInstance lock(dir.path());
            QVERIFY(lock.tryAcquire());
            QVERIFY(!otherCopyGetsLock(dir.path()));
        }
        QVERIFY(otherCopyGetsLock(dir.path()));
    }

    void killedHolderDoesNotBlockLaterStarts() {
        QTemporaryDir dir;
        QProcess* holder = startOtherCopy(kHoldArgument, dir.path(), this);
        QVERIFY(holder->waitForStarted(60000));
        // Output may already have arrived during the wait for the start, and may come in pieces,
        // so the loop asks for a whole line first and waits only if there is none.
        while (!holder->canReadLine()) {
            QVERIFY2(holder->waitForReadyRead(60000), "the holder never took the lock");
        }
        QCOMPARE(holder->readLine(), QByteArray("held\n"));

        zr::SingleInstance lock(dir.path());
        QVERIFY(!lock.tryAcquire());

        holder->kill();  // SIGKILL: the holder gets no chance to clean up
        // Until the process has really ended, the system may still count the lock as held.
        QVERIFY(holder->waitForFinished(60000));
        QCOMPARE(holder->exitStatus(), QProcess::CrashExit);
        QVERIFY2(QFile::exists(lock.lockFilePath()), "the killed holder's lock file is left");

        // The file still lies there, yet the lock can be taken: a leftover file alone must not
        // refuse a start.
        QVERIFY(lock.tryAcquire());
        QVERIFY(lock.isHeld());
    }

    // An earlier version of the program took the lock with QLockFile, which reads the holder
    // from the file: it must be refused while a copy runs, and take the lock after a kill.
    void earlierVersionSeesTheHolder() {
        QTemporaryDir dir;
        QProcess* holder = startOtherCopy(kHoldArgument, dir.path(), this);
        QVERIFY(holder->waitForStarted(60000));
        while (!holder->canReadLine()) {
            QVERIFY2(holder->waitForReadyRead(60000), "the holder never took the lock");
        }
        // The temporary object only supplies the path; it never takes the lock.
        const QString path = zr::SingleInstance(dir.path()).lockFilePath();
        QLockFile earlier(path);
        // With 0, QLockFile does not treat a lock as stale because of its age, so only the
        // recorded process can decide.
        earlier.setStaleLockTime(0);
        QVERIFY(!earlier.tryLock(0));
        // LockFailedError means that somebody else holds the lock, as opposed to missing rights or
        // another failure.
        QCOMPARE(earlier.error(), QLockFile::LockFailedError);
        qint64 pid = 0;
        QString host;
        QString program;
        QVERIFY(earlier.getLockInfo(&pid, &host, &program));
        // The number in the file has to be that of the running copy, because QLockFile uses it to
        // find out whether the holder is still alive.
        QCOMPARE(pid, holder->processId());

        holder->kill();
        QVERIFY(holder->waitForFinished(60000));
        // The recorded process is gone now, so QLockFile regards the file as stale and replaces
        // it.
        QVERIFY(earlier.tryLock(0));
        zr::SingleInstance later(dir.path());
        // The other direction: a lock taken with QLockFile must refuse SingleInstance until it is
        // released.
        QVERIFY(!later.tryAcquire());
        earlier.unlock();
        QVERIFY(later.tryAcquire());
    }

    void unwritableFolderDoesNotRefuseTheStart() {
        QTemporaryDir dir;
        // A folder cannot be made below a plain file, whatever the user's rights.
        QFile blocker(dir.filePath(u"plain-file"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        zr::SingleInstance lock(blocker.fileName() + u"/runtime"_s);
        // True here means that the program may start, not that the lock was taken. Only isHeld()
        // tells the two apart, and lastError() gives the reason.
        QVERIFY(lock.tryAcquire());
        QVERIFY(!lock.isHeld());
        QVERIFY(!lock.lastError().isEmpty());
    }
};

// Written out instead of using a QTEST macro, because the other copy's arguments have to be caught
// before Qt Test would read them as its own.
int main(int argc, char** argv) {
    if (argc == 3 &&
        (std::strcmp(argv[1], kHoldArgument) == 0 || std::strcmp(argv[1], kTryArgument) == 0)) {
        return runAsOtherCopy(argv[1], argv[2]);
    }
    // The tests need the application object for applicationFilePath(), with which they start the
    // other copy.
    QCoreApplication app(argc, argv);
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SingleInstanceTest.moc"
