/*
 * Makes a signing key pair, reads its secret half back and signs a published folder.
 * generateKeyPair stores each half as a line of Base64, and readSecretKey turns the secret one
 * back into the raw bytes that signPublication passes on for signing. signPublication hashes
 * up.txt and the files it lists as they are on disk, so the folder must be complete before it
 * runs, and a later change to any of them needs a new signature.
 */
#include "BankSigning.h"

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/Sha256.h"
#include "storage/Errors.h"
#include "updater/UpdateList.h"
#include "updater/UpdateManifest.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(path + u": "_s + file.errorString());
    }
    return file.readAll();
}

// The bank may be large: hashed as it is read.
ManifestFile describe(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileError(path + u": "_s + file.errorString());
    }
    Sha256 hash;
    while (!file.atEnd()) {
        const QByteArray block = file.read(1024 * 1024);
        // Inside this loop the file is not at its end, so an empty block means a failed read;
        // going on could loop forever. An empty file skips the loop and gets the hash of no bytes.
        if (block.isEmpty()) {
            throw FileError(path + u": "_s + file.errorString());
        }
        hash.add(block);
    }
    return ManifestFile{hash.result(), file.size()};
}

void writeNew(const QString& path, const QByteArray& bytes, QFileDevice::Permissions access) {
    QFile file(path);
    if (file.exists()) {
        throw FileError(path + u": already exists; remove it first to make a new key"_s);
    }
    // NewOnly makes the open itself fail if the file appeared after the check above, so an
    // existing key is never overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, access) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        throw FileError(path + u": "_s + file.errorString());
    }
}

}  // namespace

QString generateKeyPair(const QString& folder) {
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure.
    if (sodium_init() < 0) {
        throw CryptoError(u"libsodium cannot start"_s);
    }
    if (!QDir().mkpath(folder)) {
        throw FileError(folder + u": cannot create the folder"_s);
    }
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
    const QString secretPath = folder + u'/' + kSecretKeyFile;
    const QString publicPath = folder + u'/' + kPublicKeyFile;
    // Checked before the secret is written, so a leftover public key does not end in a new secret
    // without its partner.
    if (QFile::exists(publicPath)) {
        throw FileError(publicPath + u": already exists; remove it first to make a new key"_s);
    }
    // Created with the owner's rights only, so the secret is never readable by others.
    writeNew(secretPath, secretKey.toBase64() + '\n', QFile::ReadOwner | QFile::WriteOwner);
    sodium_memzero(secretKey.data(), size_t(secretKey.size()));
    writeNew(publicPath, publicKey.toBase64() + '\n',
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return QString::fromLatin1(publicKey.toBase64());
}

QByteArray readSecretKey(const QString& path) {
    // The strict decoding rejects a line break, so the one generateKeyPair appends is trimmed
    // first.
    const auto secret = QByteArray::fromBase64Encoding(readFile(path).trimmed(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    // A public key file also decodes, but to 32 bytes instead of 64, and is refused here.
    if (!secret || secret.decoded.size() != crypto_sign_SECRETKEYBYTES) {
        throw CryptoError(path + u": not a secret key made by bankcli keygen"_s);
    }
    return secret.decoded;
}

void signPublication(const QString& folder, const QByteArray& secretKey, const QDateTime& published,
                     const QDateTime& expires) {
    // Read once, so the hash and the entries come from the same bytes.
    const QByteArray list = readFile(folder + u"/up.txt"_s);
    UpdateManifest manifest;
    manifest.list = ManifestFile{sha256Of(list), list.size()};
    manifest.published = published;
    manifest.expires = expires;
    for (const QString& entry : parseUpdateList(list).entries) {
        if (isBankEntry(entry)) {
            manifest.files.insert(kBankEntry, describe(folder + u'/' + kBankEntry));
        } else if (!isBlankEntry(entry)) {
            manifest.files.insert(entry, describe(folder + u'/' + entry));
        }
    }
    const QByteArray text = signManifest(manifest, secretKey);
    QSaveFile file(folder + u'/' + kManifestName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        throw FileError(file.fileName() + u": "_s + file.errorString());
    }
}

}  // namespace zr::bankio
