/*
 * Checks that encodeValue and decodeValue undo each other. Encoding writes each UTF-8 byte, XORed
 * with one fixed byte, as two upper-case hex digits. Decoding also takes lower case, skips an odd
 * last character, throws InputError at a pair that is not hex, and accepts values made from
 * GB18030 bytes.
 */
#include <QStringEncoder>
#include <QTest>

#include "storage/Errors.h"
#include "storage/ValueCodec.h"

using namespace Qt::StringLiterals;
using zr::decodeValue;
using zr::encodeValue;

class ValueCodecTest : public QObject {
    Q_OBJECT

    // The scramble byte, read back from the codec itself so the tests do not restate it.
    static int scrambleByte() { return encodeValue(u"A"_s).toInt(nullptr, 16) ^ 'A'; }

    // Scrambles raw bytes directly, because encodeValue takes text and would turn it into UTF-8.
    // The digits come out in lower case, which decodeValue accepts.
    static QString scrambleBytes(const QByteArray& bytes) {
        QByteArray out;
        for (const char byte : bytes) {
            out.append(char(static_cast<unsigned char>(byte) ^ scrambleByte()));
        }
        return QString::fromLatin1(out.toHex());
    }

private Q_SLOTS:
    void roundTrip_data() {
        QTest::addColumn<QString>("plain");
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << u"http://example.com/notice/"_s;
        QTest::newRow("chinese") << u"题库密码"_s;
        QTest::newRow("mixed") << u"pw 2026 口令!"_s;
    }
    void roundTrip() {
        QFETCH(QString, plain);
        const QString scrambled = encodeValue(plain);
        QCOMPARE(scrambled.size(), plain.toUtf8().size() * 2);
        QCOMPARE(scrambled, scrambled.toUpper());
        // An empty text is contained in every string, so that row is left out of the check.
        QVERIFY(plain.isEmpty() || !scrambled.contains(plain));
        QCOMPARE(decodeValue(scrambled), plain);
        QCOMPARE(decodeValue(scrambled.toLower()), plain);
    }

    void oddLengthIgnoresLastCharacter() {
        const QString scrambled = encodeValue(u"no"_s);
        QCOMPARE(decodeValue(scrambled + u"7"_s), u"no"_s);
        QCOMPARE(decodeValue(scrambled + u"Z"_s), u"no"_s);
        QCOMPARE(decodeValue(u"F"_s), QString());
    }

    void badPairThrows_data() {
        QTest::addColumn<QString>("scrambled");
        QTest::newRow("letters") << u"ZZ"_s;
        // The first pair is good, so this shows that a later bad pair refuses the whole value.
        QTest::newRow("second pair") << encodeValue(u"a"_s) + u"G1"_s;
        // Number parsing that skips leading blanks would read this as 1.
        QTest::newRow("blank") << u" 1"_s;
    }
    void badPairThrows() {
        QFETCH(QString, scrambled);
        QVERIFY_THROWS_EXCEPTION(zr::InputError, decodeValue(scrambled));
    }

    void acceptsOlderDoubleByteValues() {
        const QString plain = u"信息安全题库"_s;
        QStringEncoder gb18030("GB18030");
        QVERIFY(gb18030.isValid());
        const QByteArray bytes = gb18030.encode(plain);
        // Two bytes for each of the six characters; UTF-8 would need 18.
        QCOMPARE(bytes.size(), 12);
        QCOMPARE(decodeValue(scrambleBytes(bytes)), plain);
    }
};

QTEST_GUILESS_MAIN(ValueCodecTest)
#include "ValueCodecTest.moc"
