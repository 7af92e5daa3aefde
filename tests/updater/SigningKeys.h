/*
 * Makes fresh Ed25519 key pairs, UTC times and filled-in manifests for updater tests. The
 * manifest's sizes and SHA-256 digests are computed from the very bytes the caller passes in, so a
 * test signs it with a pair's secret key and then presents those bytes, or altered ones, for
 * checking.
 */
#pragma once

#include <sodium.h>

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QTimeZone>

#include "updater/UpdateManifest.h"

namespace zr::test {

/// An Ed25519 key pair made for one test.
struct KeyPair {
    QByteArray publicKey;
    QByteArray secretKey;
};

inline KeyPair makeKeyPair() {
    // sodium_init returns 1 when the library is already started, so only a negative value is a
    // failure.
    if (sodium_init() < 0) {
        qFatal("libsodium cannot start");
    }
    // crypto_sign_keypair writes both full key lengths without knowing the array sizes, so the
    // buffers must have their size first.
    KeyPair pair{QByteArray(crypto_sign_PUBLICKEYBYTES, '\0'),
                 QByteArray(crypto_sign_SECRETKEYBYTES, '\0')};
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

inline QDateTime utc(int year, int month, int day, int hour = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, 0), QTimeZone::utc());
}

/// What a publisher states about `list` and the files it names (entry to bytes).
inline UpdateManifest manifestOf(const QByteArray& list, const QMap<QString, QByteArray>& files,
                                 const QDateTime& published, const QDateTime& expires) {
    UpdateManifest manifest;
    manifest.list = ManifestFile{sha256Of(list), list.size()};
    manifest.published = published;
    manifest.expires = expires;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        manifest.files.insert(it.key(), ManifestFile{sha256Of(it.value()), it.value().size()});
    }
    return manifest;
}

}  // namespace zr::test
