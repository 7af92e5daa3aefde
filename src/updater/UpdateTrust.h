#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace zr {

class IniFile;

/// The section of main.ini that holds the program's own settings.
inline const QString kOwnSection = QStringLiteral("zarudava");
/// Its key for the trusted public key (base64 of 32 bytes).
inline const QString kPublicKeyKey = QStringLiteral("update_public_key");
/// Its key for the publication time of the signed list accepted last.
inline const QString kPublishedKey = QStringLiteral("update_published");

/// What the program folder trusts for updates.
struct UpdateTrust {
    QByteArray publicKey;     ///< 32 raw bytes
    QDateTime lastPublished;  ///< invalid before the first signed update
};

/// The trust set in main.ini of `programFolder`; nullopt when no key is set, and updates
/// then run unverified as before. A key that is set but unreadable throws CryptoError: a
/// typo must never switch the checks off.
std::optional<UpdateTrust> readUpdateTrust(const QString& programFolder);

/// Records `published` as the last accepted publication in `ini` (saved by the caller).
void rememberPublication(IniFile& ini, const QDateTime& published);

}  // namespace zr
