#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace zr::bankio {

/// File names keygen writes into its folder.
inline const QString kSecretKeyFile = QStringLiteral("update.key");
inline const QString kPublicKeyFile = QStringLiteral("update.pub");

/// Makes an Ed25519 key pair in `folder`: the secret key (base64) in update.key, readable by
/// its owner only, and the public key (base64) in update.pub. Refuses to replace an existing
/// key, which would orphan every program that trusts it. Returns the public key's base64, the
/// value of update_public_key in [zarudava] of main.ini. Throws FileError or CryptoError.
QString generateKeyPair(const QString& folder);

/// The secret key in the file `path` that keygen wrote. Read before anything is published,
/// so a wrong key file leaves no unsigned publication behind. Throws FileError or CryptoError.
QByteArray readSecretKey(const QString& path);

/// Signs what publish laid out in `folder`: writes up.txt.sig holding the bytes' hash of
/// up.txt, the hash and size of every file it lists, `published` and `expires`, signed with
/// `secretKey`. Throws FileError or CryptoError.
void signPublication(const QString& folder, const QByteArray& secretKey, const QDateTime& published,
                     const QDateTime& expires);

}  // namespace zr::bankio
