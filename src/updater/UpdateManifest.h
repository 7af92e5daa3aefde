#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

namespace zr {

/// The name of the signed manifest a server publishes beside up.txt.
inline const QString kManifestName = QStringLiteral("up.txt.sig");

/// What the manifest vouches for about one file of the list.
struct ManifestFile {
    QByteArray sha256;  ///< 32 raw bytes
    qint64 size = 0;
};

/// The signed statement about one publication: the exact bytes of up.txt, every file it
/// lists, when it was published and until when it may be installed. A list that differs by
/// one byte, a file that is not the one signed, an older publication replayed and a stale
/// one are all refused by what this holds.
struct UpdateManifest {
    ManifestFile list;    ///< up.txt itself
    QDateTime published;  ///< UTC, to the second
    QDateTime expires;    ///< UTC, to the second
    /// By entry: the bank under "sys.htm", a linked file under its line exactly as written.
    QMap<QString, ManifestFile> files;
};

/// The manifest's text with its Ed25519 signature appended, made with the 64-byte secret
/// key. The text is line based and documented in docs/update-signing.md.
QByteArray signManifest(const UpdateManifest& manifest, const QByteArray& secretKey);

/// How far a publication may be dated after the local clock: clocks that are a little off
/// on either side still agree.
inline constexpr qint64 kPublicationClockSkewSeconds = 60 * 60;

/// Checks the manifest text `signedText` against the list bytes `list` with the trusted
/// 32-byte `publicKey`: the signature, the list's size and hash, a publication dated no later
/// than `now` plus kPublicationClockSkewSeconds ("not valid yet") and later than
/// `lastPublished` (when valid and not itself beyond that bound), and an expiry after `now`.
/// Returns what it vouches for; throws CryptoError with a text that names the file and which
/// check failed.
UpdateManifest verifyManifest(const QByteArray& signedText, const QByteArray& list,
                              const QByteArray& publicKey, const QDateTime& now,
                              const QDateTime& lastPublished);

/// The entry of the manifest that vouches for `entry` of the list; throws CryptoError naming
/// the entry when the manifest does not list it.
ManifestFile manifestFileFor(const UpdateManifest& manifest, const QString& entry);

/// The SHA-256 of `bytes`, raw.
QByteArray sha256Of(const QByteArray& bytes);

/// Times in the manifest and in main.ini: ISO 8601 in UTC, to the second.
QString manifestTimeText(const QDateTime& time);
QDateTime readManifestTime(const QString& text);

}  // namespace zr
