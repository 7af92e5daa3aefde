/*
 * Exercises the scripted dialogs, random numbers and clock. Most slots build a fixture, queue
 * answers or numbers in it, ask in a fixed order and compare what came back, and what was
 * recorded, with the script. Where a question or draw finds nothing fitting in the queue, the
 * fixture itself reports the failure, and a QEXPECT_FAIL set just before the call turns it into
 * the expected outcome.
 */
#include <QTest>

#include "FixedClock.h"
#include "ScriptedDialogs.h"
#include "ScriptedRandom.h"

using namespace Qt::StringLiterals;
using zr::test::ScriptedDialogs;

// The fixtures other tests rely on to catch unexpected questions and draws must themselves
// fail the running test; those failures are declared expected here.
class TestFixturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dialogsAnswerInQueueOrderAndRecordEverything() {
        ScriptedDialogs dialogs;
        dialogs.expectYes();
        dialogs.expectCancel();
        dialogs.expectNo();
        dialogs.expectOk();

        // inform() takes nothing from the queue: two notices are mixed with four questions here,
        // and the four queued answers still come out even.
        dialogs.inform(u"当前章节记录为零...."_s, u"信息提醒"_s);
        QVERIFY(dialogs.askYesNo(u"确定进行结束练习吗?"_s, QString()));
        QVERIFY(!dialogs.askOkCancel(u"a"_s, u"b"_s));
        dialogs.inform(u"disk full"_s, u"ruz题库软件"_s, zr::Severity::Error);
        QVERIFY(!dialogs.askYesNo(u"确定退出程序吗..."_s, u"提示信息"_s));
        QVERIFY(dialogs.askOkCancel(u"c"_s, u"d"_s));
        QCOMPARE(dialogs.remaining(), 0);

        QCOMPARE(dialogs.texts(),
                 QStringList({u"当前章节记录为零...."_s, u"确定进行结束练习吗?"_s, u"a"_s,
                              u"disk full"_s, u"确定退出程序吗..."_s, u"c"_s}));
        // Notices and questions share one index, so calls[3] is the error notice although only two
        // questions came before it. A notice given without a severity is recorded as Information.
        const QList<ScriptedDialogs::Call>& calls = dialogs.calls();
        QCOMPARE(calls[0].kind, ScriptedDialogs::Kind::Inform);
        QCOMPARE(calls[0].caption, u"信息提醒"_s);
        QCOMPARE(calls[0].severity, zr::Severity::Information);
        QCOMPARE(calls[2].kind, ScriptedDialogs::Kind::OkCancel);
        QCOMPARE(calls[3].severity, zr::Severity::Error);
        QCOMPARE(calls[3].caption, u"ruz题库软件"_s);
        QCOMPARE(calls[4].kind, ScriptedDialogs::Kind::YesNo);
        QCOMPARE(calls[4].caption, u"提示信息"_s);

        dialogs.clear();
        QVERIFY(dialogs.calls().isEmpty());
    }

    void unexpectedQuestionFailsTheTest() {
        ScriptedDialogs dialogs;
        // The expectation falls on the next check that runs, which is the fixture's own inside
        // askYesNo(). If the fixture stayed silent, it would fall on QVERIFY(!answer), whose pass
        // would then be reported as unexpected. Continue lets the checks below still run.
        QEXPECT_FAIL("", "no answer was queued", Continue);
        const bool answer = dialogs.askYesNo(u"确定进行结束练习吗?"_s, QString());
        QVERIFY(!answer);
        QCOMPARE(dialogs.calls().size(), 1);
    }

    void answerForTheOtherKindFailsTheTest() {
        ScriptedDialogs dialogs;
        dialogs.expectOk();
        QEXPECT_FAIL("", "an OK was queued for a Yes/No question", Continue);
        const bool answer = dialogs.askYesNo(u"确定退出程序吗..."_s, u"提示信息"_s);
        QVERIFY(!answer);
        // The OK that did not fit is used up all the same.
        QCOMPARE(dialogs.remaining(), 0);
    }

    void randomGivesQueuedNumbersAndRecordsRanges() {
        zr::test::ScriptedRandom random({3, 0});
        // push() adds behind the constructor's numbers, giving 3, 0, 9; each lies below the bound
        // it is drawn with.
        random.push(9);
        QCOMPARE(random.bounded(5), 3);
        QCOMPARE(random.bounded(1), 0);
        QCOMPARE(random.bounded(10), 9);
        QCOMPARE(random.remaining(), 0);
        QCOMPARE(random.askedRanges(), QList<int>({5, 1, 10}));
    }

    void randomWithNothingQueuedFailsTheTest() {
        zr::test::ScriptedRandom random;
        QEXPECT_FAIL("", "nothing was queued", Continue);
        QCOMPARE(random.bounded(4), 0);
    }

    void randomOutsideTheRangeFailsTheTest() {
        zr::test::ScriptedRandom random({4});
        QEXPECT_FAIL("", "4 is outside 0..3", Continue);
        // The queued 4 is not handed out: after its failure the fixture returns 0, which this
        // comparison then checks.
        QCOMPARE(random.bounded(4), 0);
    }

    void clockShowsWhatItWasSetTo() {
        const QDateTime start(QDate(2023, 12, 31), QTime(23, 59, 30));
        zr::test::FixedClock clock(start);
        QCOMPARE(clock.now(), start);
        QCOMPARE(clock.now(), start);
        clock.advanceSeconds(45);
        // 23:59:30 plus 45 seconds crosses both midnight and the year's end.
        QCOMPARE(clock.now(), QDateTime(QDate(2024, 1, 1), QTime(0, 0, 15)));
        clock.set(start.addDays(3));
        QCOMPARE(clock.now().date(), QDate(2024, 1, 3));
    }
};

QTEST_GUILESS_MAIN(TestFixturesTest)
#include "TestFixturesTest.moc"
