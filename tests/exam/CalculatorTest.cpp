/*
 * Feeds key sequences to the exam calculator and compares its display. run() splits a written
 * sequence into keys and presses them one after another; a table of sequences covers arithmetic,
 * rounding, limits, errors and memory, and a last test covers the memory sign. Operations are
 * worked from left to right, and results are shown with at most twelve decimal places.
 */
#include <QTest>

#include "exam/Calculator.h"

using namespace Qt::StringLiterals;

namespace {

// Presses the keys of `sequence` in order: the two-letter keys CE, MC, MR, MS, M+ and M− as
// one key, every other character as a key of its own; blanks only separate.
QString run(zr::Calculator& calculator, const QString& sequence) {
    // The minus in M− and in the sequences is the mathematical sign, not the hyphen found in the
    // displayed negative numbers.
    static const QStringList kLongKeys{u"CE"_s, u"MC"_s, u"MR"_s, u"MS"_s, u"M+"_s, u"M−"_s};
    for (qsizetype i = 0; i < sequence.size();) {
        if (sequence[i] == u' ') {
            ++i;
            continue;
        }
        const QString two = sequence.mid(i, 2);
        // The longer key wins: in 5+9CE2 the C and E make one key, while in C2+2 the C stands
        // alone.
        const QString key = kLongKeys.contains(two) ? two : sequence.mid(i, 1);
        if (!calculator.press(key)) {
            qWarning("unknown key %s", qPrintable(key));
            // No row expects a question mark, so an unknown key fails its row.
            return u"?"_s;
        }
        i += key.size();
    }
    return calculator.display();
}

}  // namespace

class CalculatorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sequences_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        // Plain binary floating point would give 0.30000000000000004 here.
        QTest::newRow("decimal sum without noise") << u"0.1+0.2="_s << u"0.3"_s;
        QTest::newRow("tenths times three") << u"0.1×3="_s << u"0.3"_s;
        QTest::newRow("difference of decimals") << u"1.1−0.9="_s << u"0.2"_s;
        QTest::newRow("product of decimals") << u"1.5*1.5="_s << u"2.25"_s;
        QTest::newRow("a third") << u"1÷3="_s << u"0.333333333333"_s;
        QTest::newRow("two thirds round half up") << u"2/3="_s << u"0.666666666667"_s;
        // A half at the last place goes away from zero, as on a desk calculator: the even
        // neighbour would turn a tiny quotient into 0 and 0.0000000000025 into ...2.
        QTest::newRow("half of the last place") << u"0.000000000001÷2="_s << u"0.000000000001"_s;
        // The half is 0.0000000000005 below zero, and away from zero means down to the next place.
        QTest::newRow("half of a negative last place")
            << u"0.000000000001±÷2="_s << u"-0.000000000001"_s;
        QTest::newRow("half above an even digit") << u"0.000000000025÷10="_s << u"0.000000000003"_s;
        QTest::newRow("product ending in a half")
            << u"0.000000000005×0.1="_s << u"0.000000000001"_s;
        QTest::newRow("percent ending in a half") << u"0.00000000005%"_s << u"0.000000000001"_s;
        QTest::newRow("less than a half drops") << u"0.000000000001÷3="_s << u"0"_s;
        // No precedence: 2+3 is 5, and 5×4 is 20.
        QTest::newRow("left to right") << u"2+3×4="_s << u"20"_s;
        QTest::newRow("running total shown") << u"2+3×"_s << u"5"_s;
        // With no number typed in between, the second operation takes the place of the first: 6×2.
        QTest::newRow("operation replaced") << u"6+×2="_s << u"12"_s;
        QTest::newRow("entry as typed") << u"0.50"_s << u"0.50"_s;
        QTest::newRow("point first") << u".5+1="_s << u"1.5"_s;
        QTest::newRow("one point only") << u"1..2"_s << u"1.2"_s;
        QTest::newRow("leading zeros") << u"007"_s << u"7"_s;
        QTest::newRow("square root") << u"2√"_s << u"1.414213562373"_s;
        QTest::newRow("root of a square") << u"144√"_s << u"12"_s;
        QTest::newRow("root of a negative") << u"4±√"_s << u"无效输入"_s;
        QTest::newRow("sign of the entry") << u"5±"_s << u"-5"_s;
        QTest::newRow("sign twice") << u"5±±"_s << u"5"_s;
        QTest::newRow("negative result") << u"3−5="_s << u"-2"_s;
        QTest::newRow("sign of a result") << u"3−5=±"_s << u"2"_s;
        // After plus, the percentage is taken of the running total: 10% of 50 is 5, and 50+5 is
        // 55. After × it is just 0.1.
        QTest::newRow("percent of the sum") << u"50+10%="_s << u"55"_s;
        QTest::newRow("percent as hundredths") << u"50×10%="_s << u"5"_s;
        QTest::newRow("percent alone") << u"7%"_s << u"0.07"_s;
        QTest::newRow("division by zero") << u"7÷0="_s << u"除数不能为零"_s;
        QTest::newRow("digit after an error starts afresh") << u"7÷0=8"_s << u"8"_s;
        // Thirteen nines times ten needs fourteen digits, one more than an entry may have.
        QTest::newRow("overflow") << u"9999999999999×10="_s << u"溢出"_s;
        QTest::newRow("thirteen digits at most") << u"12345678901234"_s << u"1234567890123"_s;
        QTest::newRow("twelve places at most") << u"0.1234567890123"_s << u"0.123456789012"_s;
        QTest::newRow("clear") << u"5+5C"_s << u"0"_s;
        QTest::newRow("clear after an error") << u"1÷0=C2+2="_s << u"4"_s;
        // CE drops only the 9, so the pending 5+ goes on with 2.
        QTest::newRow("clear the entry keeps the sum") << u"5+9CE2="_s << u"7"_s;
        QTest::newRow("backspace") << u"123←"_s << u"12"_s;
        QTest::newRow("backspace to nothing") << u"1←"_s << u"0"_s;
        // C clears the sum but leaves the memory alone.
        QTest::newRow("memory store and recall") << u"2.5MS C 4+MR="_s << u"6.5"_s;
        // 10+3−1. The digit after a memory key starts a new entry instead of adding to the 10.
        QTest::newRow("memory add and subtract") << u"10MS 3M+ 1M− C MR"_s << u"12"_s;
        QTest::newRow("memory clear") << u"9MS MC MR"_s << u"0"_s;
        QTest::newRow("equals alone") << u"8="_s << u"8"_s;
        QTest::newRow("no keys") << u""_s << u"0"_s;
    }
    void sequences() {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        // A new calculator for each row, so no memory or error carries over.
        zr::Calculator calculator;
        QCOMPARE(run(calculator, keys), display);
    }

    void memorySign() {
        zr::Calculator calculator;
        QVERIFY(!calculator.hasMemory());
        run(calculator, u"3MS"_s);
        QVERIFY(calculator.hasMemory());
        run(calculator, u"MC"_s);
        QVERIFY(!calculator.hasMemory());
        // run() relies on this false to notice a key it does not know.
        QVERIFY(!calculator.press(u"x"_s));
    }
};

QTEST_GUILESS_MAIN(CalculatorTest)
#include "CalculatorTest.moc"
