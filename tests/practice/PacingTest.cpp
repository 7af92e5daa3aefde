/*
 * Drives a question pace, an elapsed-time clock and the texts of a question's mark by hand,
 * without a window. Time passes by calling tick() in a loop, so an hour on the clock needs no
 * waiting. The _data slots supply rows that QFETCH reads by column name, and no object is shared
 * between cases.
 */
#include <QTest>

#include "practice/ForcedPace.h"
#include "quiz/ElapsedClock.h"
#include "quiz/MarkDisplay.h"

using namespace Qt::StringLiterals;

class PacingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The schedule of moves, the beeps and the restart on the last question are tested on the
    // real practice window (practice_window_timing_test); here the pace on its own.
    void paceOff_data() {
        QTest::addColumn<int>("pace");
        QTest::addColumn<bool>("timerOn");
        QTest::newRow("timer off") << 30 << false;
        QTest::newRow("zero pace") << 0 << true;
        QTest::newRow("negative pace") << -4 << true;
    }
    void paceOff() {
        QFETCH(int, pace);
        QFETCH(bool, timerOn);
        zr::ForcedPace forced(pace, timerOn, true);
        QVERIFY(!forced.running());
        int moves = 0;
        // A hundred ticks are over three times the 30 of the first row, so a countdown that ran
        // with the timer off would reach its end here.
        for (int i = 0; i < 100; ++i) {
            const zr::PaceTick tick = forced.tick(false, [&] { ++moves; });
            QVERIFY(!tick.beep);
        }
        QCOMPARE(moves, 0);
        // The countdown still holds the pace it was given, even -4.
        QCOMPARE(forced.countdown(), pace);
    }

    void clockText_data() {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("text");
        // Before the first tick the text is a bare 0 without a unit. Once a larger unit is
        // reached, the smaller ones stay even at zero, as in the 3600 row.
        QTest::newRow("not started") << 0 << u"0"_s;
        QTest::newRow("1 s") << 1 << u"1秒"_s;
        QTest::newRow("59 s") << 59 << u"59秒"_s;
        QTest::newRow("60 s") << 60 << u"1分0秒"_s;
        QTest::newRow("61 s") << 61 << u"1分1秒"_s;
        QTest::newRow("3599 s") << 3599 << u"59分59秒"_s;
        QTest::newRow("3600 s") << 3600 << u"1小时0分0秒"_s;
        QTest::newRow("3725 s") << 3725 << u"1小时2分5秒"_s;
        QTest::newRow("4350 s") << 4350 << u"1小时12分30秒"_s;
    }
    void clockText() {
        QFETCH(int, ticks);
        QFETCH(QString, text);
        zr::ElapsedClock clock;
        for (int i = 0; i < ticks; ++i) {
            clock.tick();
        }
        QCOMPARE(clock.text(), text);
        // The parts must add up to the ticks again: 3725 splits into 1, 2 and 5, and 3600 + 120 +
        // 5 is 3725.
        QCOMPARE(clock.hours() * 3600 + clock.minutes() * 60 + clock.seconds(), ticks);
    }

    void stoppedClockKeepsItsText() {
        zr::ElapsedClock clock;
        for (int i = 0; i < 75; ++i) {
            clock.tick();
        }
        clock.stop();
        // A tick after stop() returns the text reached so far and must not add a 76th second.
        QCOMPARE(clock.tick(), u"1分15秒"_s);
        QCOMPARE(clock.text(), u"1分15秒"_s);
    }

    void markTexts_data() {
        QTest::addColumn<bool>("essence");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("button");
        QTest::newRow("marked") << false << true << u"已标记"_s << int(zr::TextColour::Red)
                                << u"已标记"_s;
        QTest::newRow("not marked")
            << false << false << u"未标记"_s << int(zr::TextColour::Black) << u"标记本题"_s;
        QTest::newRow("essence") << true << true << u"精华类"_s << int(zr::TextColour::Red)
                                 << u"已精华标记"_s;
        QTest::newRow("ordinary") << true << false << u"普通类"_s << int(zr::TextColour::Black)
                                  << u"设为精华题目"_s;
    }
    void markTexts() {
        QFETCH(bool, essence);
        QFETCH(bool, marked);
        QFETCH(QString, state);
        QFETCH(int, colour);
        QFETCH(QString, button);
        const zr::MarkView view =
            essence ? zr::MarkDisplay::essence(marked) : zr::MarkDisplay::plain(marked);
        QCOMPARE(view.stateText, state);
        QCOMPARE(int(view.colour), colour);
        QCOMPARE(view.buttonCaption, button);
        // A click on the button shown flips the mark.
        const bool after = essence ? zr::MarkDisplay::essenceAfterClick(button)
                                   : zr::MarkDisplay::plainAfterClick(button);
        // The caption is the input here, so it alone must tell the current state: 标记本题 gives true,
        // 已标记 gives false.
        QCOMPARE(after, !marked);
    }
};

QTEST_GUILESS_MAIN(PacingTest)
#include "PacingTest.moc"
