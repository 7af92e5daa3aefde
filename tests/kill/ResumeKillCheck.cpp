#include "ResumeKillCheck.h"

#include <signal.h>

#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <random>

#include "LargeBank.h"
#include "OperationLog.h"
#include "exam/ExamRecordSet.h"
#include "exam/ExamResume.h"
#include "practice/PracticeResume.h"
#include "practice/QuestionSet.h"
#include "quiz/AttemptResume.h"

using namespace Qt::StringLiterals;

namespace zr::test {

namespace {

/// What the log says the attempt must hold: per question the tick patterns it may show (the
/// last done answer, and an answer in flight), the marked questions, and the points it may
/// stand at (the last done save, and a save in flight).
struct Expected {
    QString key;
    QHash<QString, QStringList> ticks;
    QSet<QString> marked;
    QSet<QString> maybeMarked;
    QList<QStringList> points;  ///< position, elapsed, seconds left, question, boxes
    QStringList resumedAt;      ///< where the driver took the attempt up, as it logged it
};

// How an unanswered question's ticks read; the driver never answers with no tick.
const QString kNoTicks = u"000000"_s;

Expected readExpected(const QList<LoggedOperation>& operations) {
    Expected e;
    for (const LoggedOperation& op : operations) {
        if (op.kind == u"start"_s || op.kind == u"resume"_s) {
            if (op.args.value(0) != e.key) {
                e = Expected{op.args.value(0), {}, {}, {}, {}, {}};
            }
            e.resumedAt = op.args.mid(1);
        } else if (op.kind == u"answer"_s && op.args.value(0) == e.key) {
            // An answer cut off before its end may have left the question as it was, and
            // before its first answer that is no ticks at all.
            const bool first = !e.ticks.contains(op.args.value(1));
            QStringList& allowed = e.ticks[op.args.value(1)];
            if (op.done) {
                allowed = {op.args.value(2)};
            } else {
                if (first) {
                    allowed.append(kNoTicks);
                }
                allowed.append(op.args.value(2));
            }
        } else if (op.kind == u"mark"_s && op.args.value(0) == e.key) {
            (op.done ? e.marked : e.maybeMarked).insert(op.args.value(1));
        } else if (op.kind == u"save"_s && op.args.value(0) == e.key) {
            if (op.done) {
                e.points = {op.args.mid(1)};
            } else {
                e.points.append(op.args.mid(1));
            }
        }
    }
    return e;
}

QString bits(const OptionTicks& ticks) {
    QString text;
    for (bool tick : ticks) {
        text += tick ? u'1' : u'0';
    }
    return text;
}

struct Shown {
    QString ticks;
    bool answered = false;
    bool marked = false;
};

// Takes the attempt up as "继续" does and reads every question as the window would show it.
QHash<QString, Shown> takeUp(Database& db, const UnfinishedAttempt& attempt, bool exam) {
    QHash<QString, Shown> shown;
    if (exam) {
        const ExamResumeOutcome outcome = prepareExamResume(db, attempt);
        ExamRecordSet set(db, outcome.opening.pageId, outcome.opening.records);
        set.open();
        for (int p = 1; p <= set.count(); ++p) {
            set.moveTo(p);
            const ExamRecord& r = set.current();
            shown[r.questionId] = {bits(r.ticks), r.answered, r.marked};
        }
        return shown;
    }
    const PracticeResumeOutcome outcome = preparePracticeResume(db, attempt);
    QuestionSet set(db, outcome.opening.questionSet);
    set.open();
    for (int p = 1; p <= set.count(); ++p) {
        set.moveTo(p);
        const QuestionRow& r = set.current();
        shown[r.questionId] = {bits(r.ticks), r.answered, r.marked};
    }
    return shown;
}

// Returns the point kept for the attempt, as the driver logs one.
void checkAttempt(const QString& bank, const QByteArray& password, bool exam,
                  const Expected& expected, QStringList& stored) {
    Database db(bank, password);
    const QList<UnfinishedAttempt> offered =
        unfinishedAttempts(db, exam ? AttemptRoom::Exam : AttemptRoom::Practice);
    QVERIFY2(!offered.isEmpty(), "the attempt is not offered");
    const UnfinishedAttempt& attempt = offered.first();
    QCOMPARE(attempt.pageId, expected.key);
    const ResumePoint& point = attempt.point;
    stored = QStringList{QString::number(point.position), QString::number(point.elapsedSeconds),
                         QString::number(point.secondsLeft), point.questionId,
                         point.ticks ? bits(*point.ticks) : u"-"_s};
    if (!expected.points.isEmpty()) {
        QVERIFY2(expected.points.contains(stored),
                 qPrintable(u"kept "_s + stored.join(u' ') + u", logged "_s +
                            expected.points.first().join(u' ')));
    }
    const QHash<QString, Shown> shown = takeUp(db, attempt, exam);
    for (auto it = expected.ticks.begin(); it != expected.ticks.end(); ++it) {
        const Shown question = shown.value(it.key());
        QVERIFY2(it.value().contains(question.ticks),
                 qPrintable(it.key() + u" shows "_s + question.ticks + u", logged "_s +
                            it.value().join(u'/')));
        QVERIFY2(question.answered || it.value().contains(kNoTicks),
                 qPrintable(it.key() + u" lost its answer"_s));
    }
    for (const QString& question : expected.marked) {
        QVERIFY2(shown.value(question).marked, qPrintable(question + u" lost its mark"_s));
    }
    for (auto it = shown.begin(); it != shown.end(); ++it) {
        if (it.value().marked) {
            QVERIFY2(expected.marked.contains(it.key()) || expected.maybeMarked.contains(it.key()),
                     qPrintable(it.key() + u" is marked, never logged"_s));
        }
    }
}

}  // namespace

void makeKillTestBank(const QString& path, const QByteArray& password) {
    bench::LargeBankParams params;
    params.chaptersPerCourse = 3;
    params.papersPerCourse = 1;
    params.questionsPerPaper = 40;
    params.questions = 2000;
    params.attempts = 30;
    params.answerRecords = 1200;
    params.lastDay = QDate(2020, 1, 1);
    params.password = password;
    bench::generateLargeBank(path, params);
}

void killAndResume(const QString& room, const QByteArray& password, int kills) {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bank = dir.filePath(u"sys.htm"_s);
    const QString logPath = dir.filePath(u"operations.log"_s);
    makeKillTestBank(bank, password);
    const bool exam = room == u"exam"_s;

    std::mt19937 random(uint(kills) + uint(password.size()) + (exam ? 7u : 0u));
    Expected before;
    QStringList kept;
    for (int k = 0; k < kills; ++k) {
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Append));
        log.seek(log.size());
        QProcess driver;
        QStringList args{bank, logPath, QString::number(random()), room};
        if (!password.isEmpty()) {
            args << QString::fromUtf8(password);
        }
        driver.setProcessChannelMode(QProcess::ForwardedChannels);
        driver.start(QStringLiteral(ZR_RESUME_DRIVER), args);
        QVERIFY(driver.waitForStarted());
        // Some steps first, so answers and marks pile up across the kills.
        const int saves = 1 + int(random() % 40);
        for (int s = 0; s < saves; ++s) {
            QVERIFY2(waitForLoggedStart(driver, log, u"save"_s), "the driver never saved");
        }
        QThread::usleep(std::uniform_int_distribution<unsigned>(0, 2000)(random));
        ::kill(pid_t(driver.processId()), SIGKILL);
        QVERIFY(driver.waitForFinished());

        const QList<LoggedOperation> operations = readOperationLog(logPath);
        const Expected expected = readExpected(operations);
        QVERIFY(!expected.key.isEmpty());
        if (k > 0) {
            // The driver took up the attempt the last check found, where it stood.
            QCOMPARE(expected.key, before.key);
            QCOMPARE(expected.resumedAt, kept);
        }
        checkAttempt(bank, password, exam, expected, kept);
        if (QTest::currentTestFailed()) {
            return;
        }
        before = expected;
    }
}

}  // namespace zr::test
