#include <QTest>

#include "quiz/MemoryModel.h"

using zr::DatedAnswer;
using zr::MemoryState;

namespace {

QDate day(int month, int dayOfMonth) {
    return QDate(2024, month, dayOfMonth);
}

}  // namespace

class MemoryModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A month of answers, each on the day given, checked after every step against values
    // worked out from the published formulas with w = default weights, F = 19/81, decay -0.5:
    //  03-01 wrong: S = w0 = 0.4872, D = w4 + 2 w5 = 7.6214; wrong comes back next day 03-02.
    //  03-02 right: t = 1, R = (1 + F/0.4872)^-0.5 = 0.8216;
    //        S = 0.4872 (e^w8 (11 - 7.6214) 0.4872^-w9 (e^(w10 (1 - R)) - 1) + 1) = 2.4225,
    //        D = w7 w4 + (1 - w7) 7.6214 = 7.5452; interval round(S) = 2 -> 03-04.
    //  03-04 right on time: t = 2, R = 0.9153, S = 5.9911, D = 7.4713 -> 6 days, 03-10.
    //  03-12 right, two days late: t = 8, R = 0.8726, S = 18.2425, D = 7.3997 -> 18 days,
    //        03-30 (the lower R grows S more than an answer on time would).
    //  03-20 wrong, early: t = 8, R = 0.9522;
    //        S = w11 D^-w12 ((S + 1)^w13 - 1) e^(w14 (1 - R)) = 3.1254, D = 9.0697 -> 03-21.
    //  03-21 right: t = 1, R = 0.9645, S = 4.1410, D = 8.9485 -> 4 days, 03-25.
    //  03-23 right, early: t = 2, R = 0.9478, S = 6.1818, D = 8.8311 -> 6 days, 03-29.
    //  03-31 right, late: t = 8, R = 0.8759, S = 13.7094, D = 8.7174 -> 14 days, 04-14.
    void monthOfAnswers_data() {
        QTest::addColumn<QDate>("answered");
        QTest::addColumn<bool>("right");
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<QDate>("due");
        QTest::newRow("03-01 wrong") << day(3, 1) << false << 0.4872 << 7.6214 << day(3, 2);
        QTest::newRow("03-02 right") << day(3, 2) << true << 2.4225 << 7.5452 << day(3, 4);
        QTest::newRow("03-04 right") << day(3, 4) << true << 5.9911 << 7.4713 << day(3, 10);
        QTest::newRow("03-12 late") << day(3, 12) << true << 18.2425 << 7.3997 << day(3, 30);
        QTest::newRow("03-20 wrong") << day(3, 20) << false << 3.1254 << 9.0697 << day(3, 21);
        QTest::newRow("03-21 right") << day(3, 21) << true << 4.1410 << 8.9485 << day(3, 25);
        QTest::newRow("03-23 early") << day(3, 23) << true << 6.1818 << 8.8311 << day(3, 29);
        QTest::newRow("03-31 late") << day(3, 31) << true << 13.7094 << 8.7174 << day(4, 14);
    }

    // Each row takes the answers of every row before it: the state after step n is the
    // schedule of the first n answers, and stepping one answer at a time gives the same.
    void monthOfAnswers() {
        QFETCH(QDate, answered);
        QFETCH(bool, right);
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        QFETCH(QDate, due);
        static QList<DatedAnswer> answers;
        static MemoryState stepped;
        answers.append({answered, right});
        stepped = answers.size() == 1 ? zr::firstAnswer(answers.back())
                                      : zr::nextAnswer(stepped, answers.back());
        const MemoryState state = zr::scheduleAnswers(answers);
        QCOMPARE(state, stepped);
        QVERIFY2(qAbs(state.stability - stability) < 5e-4,
                 qPrintable(QString::number(state.stability)));
        QVERIFY2(qAbs(state.difficulty - difficulty) < 5e-4,
                 qPrintable(QString::number(state.difficulty)));
        QCOMPARE(state.reviewed, answered);
        QCOMPARE(state.due, due);
    }

    // The chance of recall is 90% exactly when the elapsed days equal the stability, and 1 on
    // the day of the answer.
    void recallAtStability() {
        QCOMPARE(zr::recallChance(0, 3.7), 1.0);
        QVERIFY(qAbs(zr::recallChance(12.5, 12.5) - 0.9) < 1e-12);
        QVERIFY(zr::recallChance(20, 12.5) < 0.9);
    }

    // Two answers on the same day: the second one sees full recall, so a right answer leaves
    // the stability as it was and the question waits the same number of days; an answer
    // dated before the last one counts as given that day.
    void answersOnOneDay() {
        const MemoryState first = zr::firstAnswer({day(5, 1), true});
        QCOMPARE(first.due, day(5, 5));  // S = w2 = 3.7145, four days
        const MemoryState again = zr::nextAnswer(first, {day(5, 1), true});
        QCOMPARE(again.stability, first.stability);
        QCOMPARE(again.due, day(5, 5));
        const MemoryState earlier = zr::nextAnswer(first, {day(4, 28), false});
        QCOMPARE(earlier.reviewed, day(5, 1));
        QCOMPARE(earlier.due, day(5, 2));
    }

    void noAnswers() { QCOMPARE(zr::scheduleAnswers({}), MemoryState{}); }
};

QTEST_GUILESS_MAIN(MemoryModelTest)
#include "MemoryModelTest.moc"
