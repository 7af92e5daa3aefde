/*
 * Loads the update key and the last accepted publication time from the program's settings, and
 * puts a new time back in the same text form. An empty key means no trust is set, while a damaged
 * key or time is an error.
 */
#include "updater/UpdateTrust.h"

#include "storage/Errors.h"
#include "storage/IniFile.h"
#include "storage/Settings.h"
#include "updater/UpdateManifest.h"

using namespace Qt::StringLiterals;

namespace zr {

std::optional<UpdateTrust> readUpdateTrust(const QString& programFolder) {
    const QString path = settingsPath(programFolder);
    const IniFile ini(path);
    const QString keyText = ini.value(kOwnSection, kPublicKeyKey);
    if (keyText.isEmpty()) {
        return std::nullopt;
    }
    const auto key =
        QByteArray::fromBase64Encoding(keyText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Decoding stops at the first stray character, so a mistyped key fails here instead of being
    // shortened silently.
    if (!key || key.decoded.size() != 32) {
        throw CryptoError(u"更新公钥无法使用: "_s + path + u" ["_s + kOwnSection + u"] "_s +
                          kPublicKeyKey + u": 应为 32 字节的 base64"_s);
    }
    // The time starts out invalid, which verifyManifest takes as no earlier publication to compare
    // with.
    UpdateTrust trust{key.decoded, {}};
    const QString published = ini.value(kOwnSection, kPublishedKey);
    if (!published.isEmpty()) {
        trust.lastPublished = readManifestTime(published);
        if (!trust.lastPublished.isValid()) {
            // Unreadable, it could let any replayed list in; the run stops instead.
            throw CryptoError(u"上次接受的更新时间无法识别: "_s + path + u" ["_s + kOwnSection +
                              u"] "_s + kPublishedKey + u": \""_s + published + u'"');
        }
    }
    return trust;
}

void rememberPublication(IniFile& ini, const QDateTime& published) {
    ini.setValue(kOwnSection, kPublishedKey, manifestTimeText(published));
}

}  // namespace zr
