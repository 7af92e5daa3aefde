/*
 * Writes and checks the signed text that vouches for an update list and its files. signManifest
 * builds a line-based body and appends an Ed25519 signature line; verifyManifest cuts that line
 * off, checks it against the remaining bytes, and only then lets parseBody read them. The list's
 * bytes and the times are compared with the parsed values last. Writer and parser share the
 * header, the line kinds and the time format, so a change on one side needs the same change on the
 * other.
 */
#include "updater/UpdateManifest.h"

#include <sodium.h>

#include <QList>
#include <QTimeZone>

#include "platform/Sha256.h"
#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QByteArray kHeader = "zarudava update manifest 1";
const QByteArray kSignature = "signature ";

// sodium_init returns 1 when the library is already set up, so calling this before each use is
// harmless.
void ensureSodium() {
    if (sodium_init() < 0) {
        throw CryptoError(u"libsodium 无法初始化"_s);
    }
}

CryptoError unreadable(const QString& why) {
    return CryptoError(u"签名清单 "_s + kManifestName + u" 无法读取: "_s + why);
}

QByteArray fileLine(const QByteArray& kind, const ManifestFile& file) {
    return kind + ' ' + file.sha256.toHex() + ' ' + QByteArray::number(file.size);
}

// "<hex> <size>" at the start of `fields`; the rest, after one blank, goes to `rest`.
ManifestFile readFileFields(const QByteArray& fields, QByteArray* rest) {
    // Without a blank, first is -1 and left() and mid() both take the whole text; the test below
    // throws before such half-read values can be returned.
    const qsizetype first = fields.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : fields.indexOf(' ', first + 1);
    const QByteArray hex = fields.left(first);
    // Without rest, the size runs to the end of the text, so "12 x" fails as a number. With rest
    // it stops at the second blank: "12 a b.txt" after the hash gives size 12 and entry "a b.txt".
    const QByteArray size =
        rest ? fields.mid(first + 1, second - first - 1) : fields.mid(first + 1);
    ManifestFile file;
    file.sha256 = QByteArray::fromHex(hex);
    bool ok = false;
    file.size = size.toLongLong(&ok);
    if (first < 0 || hex.size() != 64 || file.sha256.size() != 32 || !ok || file.size < 0 ||
        (rest && second < 0)) {
        throw unreadable(u"行 \""_s + QString::fromUtf8(fields) + u"\" 不是 <SHA-256> <大小>"_s);
    }
    if (rest) {
        *rest = fields.mid(second + 1);
    }
    return file;
}

QDateTime timeField(const QByteArray& text) {
    const QDateTime time = readManifestTime(QString::fromUtf8(text));
    if (!time.isValid()) {
        throw unreadable(u"时间 \""_s + QString::fromUtf8(text) + u"\" 无法识别"_s);
    }
    return time;
}

// Lines after the header may come in any order, and a repeated list, published, expires or file
// entry replaces the earlier one. An unknown kind is an error, so a new kind must be added here
// before signManifest writes it.
UpdateManifest parseBody(const QByteArray& body) {
    QList<QByteArray> lines = body.split('\n');
    lines.removeLast();  // the body ends with a line end
    if (lines.isEmpty() || lines.first() != kHeader) {
        throw unreadable(u"不是本程序的签名清单格式"_s);
    }
    UpdateManifest manifest;
    bool hasList = false;
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray kind = line.left(blank);
        const QByteArray rest = blank < 0 ? QByteArray() : line.mid(blank + 1);
        if (kind == "list") {
            manifest.list = readFileFields(rest, nullptr);
            hasList = true;
        } else if (kind == "published") {
            manifest.published = timeField(rest);
        } else if (kind == "expires") {
            manifest.expires = timeField(rest);
        } else if (kind == "file") {
            QByteArray entry;
            const ManifestFile file = readFileFields(rest, &entry);
            manifest.files.insert(QString::fromUtf8(entry), file);
        } else {
            throw unreadable(u"未知的行 \""_s + QString::fromUtf8(line) + u'"');
        }
    }
    if (!hasList || !manifest.published.isValid() || !manifest.expires.isValid()) {
        throw unreadable(u"缺少 list, published 或 expires 行"_s);
    }
    return manifest;
}

}  // namespace

// The Z is a plain letter in the format, so the conversion to UTC must come first: 20:00 at UTC+8
// becomes 12:00:00Z.
QString manifestTimeText(const QDateTime& time) {
    return time.toUTC().toString(u"yyyy-MM-ddTHH:mm:ssZ"_s);
}

QDateTime readManifestTime(const QString& text) {
    QDateTime time = QDateTime::fromString(text.trimmed(), u"yyyy-MM-ddTHH:mm:ssZ"_s);
    // The Z was only matched as text, so the digits were taken as local time. Setting the zone
    // keeps the digits: 12:00:00Z stays 12:00 UTC on a machine at UTC+8. An invalid time stays
    // invalid.
    time.setTimeZone(QTimeZone::utc());
    return time;
}

QByteArray sha256Of(const QByteArray& bytes) {
    return Sha256::of(bytes);
}

QByteArray signManifest(const UpdateManifest& manifest, const QByteArray& secretKey) {
    ensureSodium();
    // libsodium reads a fixed number of bytes through the pointer and is told no length, so the
    // size is tested first.
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES) {
        throw CryptoError(u"签名密钥的长度不对: "_s + QString::number(secretKey.size()) +
                          u" 字节"_s);
    }
    QByteArray body = kHeader + '\n';
    body += fileLine("list", manifest.list) + '\n';
    body += "published " + manifestTimeText(manifest.published).toUtf8() + '\n';
    body += "expires " + manifestTimeText(manifest.expires).toUtf8() + '\n';
    for (auto it = manifest.files.cbegin(); it != manifest.files.cend(); ++it) {
        // A line break in a name would end its line early and start another that parseBody reads
        // as a separate statement.
        if (it.key().contains(u'\n') || it.key().contains(u'\r')) {
            throw CryptoError(u"文件名不能含有换行: "_s + it.key());
        }
        body += fileLine("file", it.value()) + ' ' + it.key().toUtf8() + '\n';
    }
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(body.constData()),
                         static_cast<unsigned long long>(body.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return body + kSignature + signature.toBase64() + '\n';
}

UpdateManifest verifyManifest(const QByteArray& signedText, const QByteArray& list,
                              const QByteArray& publicKey, const QDateTime& now,
                              const QDateTime& lastPublished) {
    ensureSodium();
    QByteArray text = signedText;
    if (text.endsWith('\n')) {
        text.chop(1);
    }
    const qsizetype at = text.lastIndexOf(QByteArray("\n" + kSignature));
    if (at < 0) {
        throw unreadable(u"没有签名行"_s);
    }
    // The body keeps the line end before the signature line, because signManifest signed it too;
    // cutting one byte earlier would make each signature fail.
    const QByteArray body = text.left(at + 1);
    const auto decoded = QByteArray::fromBase64Encoding(text.mid(at + 1 + kSignature.size()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Both lengths are tested before the call, which reads fixed sizes through its pointers.
    // Strict decoding refuses stray characters instead of skipping them.
    if (!decoded || decoded.decoded.size() != crypto_sign_BYTES ||
        publicKey.size() != crypto_sign_PUBLICKEYBYTES ||
        crypto_sign_verify_detached(
            reinterpret_cast<const unsigned char*>(decoded.decoded.constData()),
            reinterpret_cast<const unsigned char*>(body.constData()),
            static_cast<unsigned long long>(body.size()),
            reinterpret_cast<const unsigned char*>(publicKey.constData())) != 0) {
        throw CryptoError(u"签名清单 "_s + kManifestName +
                          u" 的签名不对: 不是受信任的密钥所签, 或清单在签名后被改动"_s);
    }
    const UpdateManifest manifest = parseBody(body);
    // The size goes first: a wrong length needs no hashing, and the hash message below states that
    // the sizes agree.
    if (list.size() != manifest.list.size) {
        throw CryptoError(u"更新列表 up.txt 的大小与签名清单不符: "_s +
                          QString::number(list.size()) + u" 字节, 清单为 "_s +
                          QString::number(manifest.list.size) + u" 字节"_s);
    }
    if (const QByteArray hash = sha256Of(list); hash != manifest.list.sha256) {
        throw CryptoError(u"更新列表 up.txt 的 SHA-256 与签名清单不符 (大小相符): "_s +
                          QString::fromLatin1(hash.toHex()) + u", 清单为 "_s +
                          QString::fromLatin1(manifest.list.sha256.toHex()));
    }
    // With one hour of skew, at 12:00 a publication dated 13:00:00 passes and one dated 13:00:01
    // is refused.
    const QDateTime latest = now.addSecs(kPublicationClockSkewSeconds);
    if (manifest.published > latest) {
        throw CryptoError(u"签名清单尚未生效: 发布时间 "_s + manifestTimeText(manifest.published) +
                          u" 晚于本机时间 "_s + manifestTimeText(now) +
                          u"; 发布者或本机的时钟有误"_s);
    }
    // A time later than any this check lets through was not stored from a valid publication
    // (see docs/update-signing.md): it guards nothing and would refuse every genuine one.
    if (lastPublished.isValid() && lastPublished <= latest && manifest.published <= lastPublished) {
        // Equal times land here too, so the manifest accepted last is not accepted a second time.
        throw CryptoError(u"签名清单的发布时间 "_s + manifestTimeText(manifest.published) +
                          u" 不晚于上次接受的 "_s + manifestTimeText(lastPublished) +
                          u": 拒绝退回旧的更新"_s);
    }
    // No skew applies here: an expiry equal to now already counts as expired.
    if (manifest.expires <= now) {
        throw CryptoError(u"签名清单已过期: 有效期至 "_s + manifestTimeText(manifest.expires));
    }
    return manifest;
}

// Entries match character for character, case included, and a miss throws rather than returning an
// empty ManifestFile.
ManifestFile manifestFileFor(const UpdateManifest& manifest, const QString& entry) {
    const auto found = manifest.files.constFind(entry);
    if (found == manifest.files.cend()) {
        throw CryptoError(u"更新列表中的文件 \""_s + entry + u"\" 不在签名清单 "_s + kManifestName +
                          u" 中"_s);
    }
    return *found;
}

}  // namespace zr
