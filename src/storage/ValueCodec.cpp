/*
 * Converts settings between plain text and their scrambled hexadecimal form. XOR with the same
 * byte undoes itself, so both directions share kScramble. Decoding gathers all bytes before
 * textFromBytes chooses an encoding, since one character may span several bytes.
 */
#include "storage/ValueCodec.h"

#include <QStringDecoder>

#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr unsigned char kScramble = 0x6B;

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QString textFromBytes(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        return text;
    }
    // Tried second, because valid UTF-8 can often be read as GB18030 too, only with the wrong
    // characters.
    QStringDecoder gb18030("GB18030");
    if (gb18030.isValid()) {
        text = gb18030.decode(bytes);
        if (!gb18030.hasError()) {
            return text;
        }
    }
    // Latin-1 maps each byte to one character and so cannot fail.
    return QString::fromLatin1(bytes);
}

}  // namespace

QString encodeValue(const QString& plain) {
    QByteArray bytes = plain.toUtf8();
    for (char& byte : bytes) {
        // "A" is 0x41, and 0x41 ^ 0x6B is 0x2A, so it is written as "2A".
        byte = char(static_cast<unsigned char>(byte) ^ kScramble);
    }
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString decodeValue(const QString& scrambled) {
    QByteArray bytes;
    const qsizetype pairs = scrambled.size() / 2;
    bytes.reserve(pairs);
    for (qsizetype i = 0; i < pairs; ++i) {
        const int high = hexDigit(scrambled[2 * i]);
        const int low = hexDigit(scrambled[2 * i + 1]);
        if (high < 0 || low < 0) {
            throw InputError(u"'"_s + scrambled.mid(2 * i, 2) +
                             u"' is not a valid hexadecimal value"_s);
        }
        bytes.append(char((high * 16 + low) ^ kScramble));
    }
    return textFromBytes(bytes);
}

}  // namespace zr
