/*
 * Checks a practice window's per-question countdown, its beeps and its elapsed-time clock by
 * firing the timer slots by hand, so that expected values are counts of ticks rather than real
 * seconds. Each test opens its own fixture and then reads labels: Label39 for the question,
 * Label24 for the countdown, Label43 for the clock. Timer1Timer drives the countdown and
 * Timer2Timer the clock, independently of each other.
 */
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "PracticeWindowFixture.h"

using namespace Qt::StringLiterals;
using zr::test::AttemptRequest;
using zr::test::PracticeWindowFixture;

namespace {

// Ten questions leave room for several moves in a row; tests that need the last question, or only
// the clock, pass 2 or 1.
AttemptRequest paced(int seconds, int questions = 10) {
    AttemptRequest request;
    request.single = QString::number(questions);
    request.pace = QString::number(seconds);
    return request;
}

// Ticks the forced pace until the question changes; -1 when it has not after `limit` ticks.
int ticksUntilMove(PracticeWindowFixture& f, int limit = 200) {
    const QString start = f.text(u"Label39"_s);
    // The default limit is well above the longest cycle used here, 31 ticks at pace 30. The count
    // returned includes the tick that made the move.
    for (int ticks = 1; ticks <= limit; ++ticks) {
        f.fire("Timer1Timer");
        if (f.text(u"Label39"_s) != start) {
            return ticks;
        }
    }
    return -1;
}

}  // namespace

class PracticeWindowTimingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paceMovesOnSchedule_data() {
        QTest::addColumn<int>("pace");
        QTest::newRow("3 seconds") << 3;
        QTest::newRow("30 seconds") << 30;
    }
    void paceMovesOnSchedule() {
        QFETCH(int, pace);
        PracticeWindowFixture f;
        f.open(paced(pace));
        QCOMPARE(f.text(u"Label24"_s), QString::number(pace));
        // From the opening the countdown starts at the pace itself, between automatic moves
        // at one less, and after a move by the user at the pace again.
        QCOMPARE(ticksUntilMove(f), pace + 1);
        QCOMPARE(f.text(u"Label39"_s), u"第2题"_s);
        QCOMPARE(f.text(u"Label24"_s), QString::number(pace - 1));
        QCOMPARE(ticksUntilMove(f), pace);
        QCOMPARE(ticksUntilMove(f), pace);
        QCOMPARE(f.text(u"Label39"_s), u"第4题"_s);
        // Stops partway through a cycle, so that the full pace read after the press can only come
        // from a restart.
        f.fire("Timer1Timer", 2);
        f.press(u"SpeedButton3"_s);
        QCOMPARE(f.text(u"Label24"_s), QString::number(pace));
        QCOMPARE(ticksUntilMove(f), pace + 1);
        QVERIFY(f.dialogs.calls().isEmpty());
    }

    void automaticMoveRecordsTheAnswer() {
        PracticeWindowFixture f;
        f.open(paced(3));
        f.tick(u'C');
        QCOMPARE(ticksUntilMove(f), 4);
        zr::Statement record = f.record(u"S10"_s);
        QCOMPARE(record.text(0), u"C"_s);
        QVERIFY(record.flag(3));
    }

    void lastQuestionRestartsTheCountdown() {
        const int pace = 3;
        PracticeWindowFixture f;
        f.open(paced(pace, 2));
        f.press(u"SpeedButton3"_s);
        QCOMPARE(f.text(u"Label39"_s), u"第2题"_s);
        int previous = f.text(u"Label24"_s).toInt();
        // At pace 3 the twelve ticks read 2, 1, 0 four times over, so the restart from 0 is seen
        // three times.
        for (int i = 0; i < 4 * pace; ++i) {
            f.fire("Timer1Timer");
            const int now = f.text(u"Label24"_s).toInt();
            QCOMPARE(now, previous == 0 ? pace - 1 : previous - 1);
            previous = now;
        }
        QCOMPARE(f.text(u"Label39"_s), u"第2题"_s);
        QVERIFY(f.dialogs.calls().isEmpty());
    }

    void paceOffNeverMoves() {
        PracticeWindowFixture f;
        AttemptRequest request = paced(3);
        request.paceOn = false;
        f.open(request);
        QVERIFY(!f.find<QTimer>(u"Timer1"_s)->isActive());
        // Calls the slot although the timer is stopped: the slot itself must ignore the ticks, and
        // ten are more than the four that would move at pace 3.
        f.fire("Timer1Timer", 10);
        QCOMPARE(f.text(u"Label39"_s), u"第1题"_s);
        QCOMPARE(f.text(u"Label24"_s), u"3"_s);
    }

    void beepsBeforeEachMove_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("pace");
        QTest::addColumn<int>("beeps");
        QTest::newRow("on, 7 seconds") << u"1"_s << 7 << 5;
        QTest::newRow("on, 30 seconds") << u"1"_s << 30 << 5;
        // A cycle between automatic moves shows 2, 1, 0 here, and just two of these lie in the
        // beeping range 1 to 5; at pace 7 it shows 6 down to 0, with five in range.
        QTest::newRow("on, 3 seconds") << u"1"_s << 3 << 2;
        QTest::newRow("off") << u"0"_s << 7 << 0;
        QTest::newRow("other text") << u"yes"_s << 7 << 0;
    }
    void beepsBeforeEachMove() {
        QFETCH(QString, setting);
        QFETCH(int, pace);
        QFETCH(int, beeps);
        PracticeWindowFixture f({}, setting);
        f.open(paced(pace));
        QStringList beepedAt;
        f.window->setBeepSound([&] { beepedAt << f.text(u"Label24"_s); });
        QCOMPARE(ticksUntilMove(f), pace + 1);
        // Drops the beeps of the opening cycle, which is one tick longer and at pace 3 would pass
        // 3, 2 and 1.
        beepedAt.clear();
        // One whole cycle between two automatic moves.
        QCOMPARE(ticksUntilMove(f), pace);
        QCOMPARE(beepedAt.size(), beeps);
        for (const QString& at : beepedAt) {
            QVERIFY2(at.toInt() >= 1 && at.toInt() <= 5, qPrintable(at));
        }
    }

    void clockText_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("text");
        QTest::newRow("1 s") << 1 << u"1秒"_s;
        QTest::newRow("59 s") << 59 << u"59秒"_s;
        QTest::newRow("60 s") << 60 << u"1分0秒"_s;
        QTest::newRow("61 s") << 61 << u"1分1秒"_s;
        QTest::newRow("3599 s") << 3599 << u"59分59秒"_s;
        // Minutes and seconds stay in the text at zero once a larger unit appears.
        QTest::newRow("3600 s") << 3600 << u"1小时0分0秒"_s;
        QTest::newRow("3725 s") << 3725 << u"1小时2分5秒"_s;
    }
    void clockText() {
        QFETCH(int, ticks);
        QFETCH(QString, text);
        PracticeWindowFixture f;
        f.open(paced(30, 1));
        QCOMPARE(f.text(u"Label43"_s), u"0"_s);
        f.fire("Timer2Timer", ticks);
        QCOMPARE(f.text(u"Label43"_s), text);
    }

    void clockOffStaysAtZero() {
        PracticeWindowFixture f;
        zr::PracticeOpening opening = f.build(paced(30, 1));
        opening.clockTimerOn = false;
        f.open(opening);
        f.fire("Timer2Timer", 5);
        QCOMPARE(f.text(u"Label43"_s), u"0"_s);
    }

    void pendingClickRunsBeforeTheTick() {
        const int pace = 5;
        PracticeWindowFixture f;
        f.open(paced(pace));
        f.fire("Timer1Timer", 3);
        auto* next = f.find<QPushButton>(u"SpeedButton3"_s);
        // Queued, so the click is still pending when the tick arrives. The countdown stands at 2:
        // click first gives 5, then 4, whereas tick first would give 1, then 5.
        QMetaObject::invokeMethod(next, &QPushButton::click, Qt::QueuedConnection);
        f.fire("Timer1Timer");
        // The click moved on and restarted the countdown; the tick then counted it down.
        QCOMPARE(f.text(u"Label39"_s), u"第2题"_s);
        QCOMPARE(f.text(u"Label24"_s), QString::number(pace - 1));
    }

    void tickStopsWhenPendingInputClosedTheWindow() {
        PracticeWindowFixture f;
        f.open(paced(3));
        f.fire("Timer2Timer", 2);
        zr::Tch_page* window = f.window;
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        // Both answers must be in place before the tick, because the queued close asks its
        // questions while that tick runs.
        f.dialogs.expectYes();
        f.dialogs.expectNo();
        const QString countdown = f.text(u"Label24"_s);
        f.fire("Timer1Timer");
        QVERIFY(!window->isVisible());
        QCOMPARE(f.text(u"Label24"_s), countdown);
        QCOMPARE(f.text(u"Label39"_s), u"第1题"_s);
        // The clock slot, too, must do nothing once the window is closed, so the text keeps the
        // two seconds counted earlier.
        QMetaObject::invokeMethod(window, "Timer2Timer", Qt::DirectConnection);
        QCOMPARE(f.text(u"Label43"_s), u"2秒"_s);
    }
};

QTEST_MAIN(PracticeWindowTimingTest)
#include "PracticeWindowTimingTest.moc"
