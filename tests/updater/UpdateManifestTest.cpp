/*
 * Checks that an update list is accepted only with a manifest signed by the expected key, matching
 * in size and digest, published in the permitted time span and not expired. One key pair serves
 * the whole run; each case signs a manifest for kList, alters one thing, and expects either the
 * accepted manifest or a CryptoError with a telling text. Later tests take the same rules through
 * the settings in main.ini and through the main program's own check of the list files. The last
 * table covers the progress line shown during a transfer.
 */
#include <QFile>
#include <QTest>

#include "SigningKeys.h"
#include "TempProgramFolder.h"
#include "notices/UpdateCheck.h"
#include "storage/Errors.h"
#include "updater/TransferText.h"
#include "updater/UpdateManifest.h"
#include "updater/UpdateTrust.h"

using namespace Qt::StringLiterals;
using zr::test::utc;

namespace {

// These 40 bytes are spelt out in an expected message below (41 against 40), and the first line is
// the time updateCheckVerifiesTheList expects, so a change here must be carried to both.
const QByteArray kList = "2026-12-10 08:00\nnotes\nsys.htm\npage.htm\n";

// Signs a manifest over kList and two files of four bytes each; only the key and the two dates
// vary between cases.
QByteArray signedManifest(const zr::test::KeyPair& keys, const QDateTime& published,
                          const QDateTime& expires) {
    return zr::signManifest(
        zr::test::manifestOf(kList, {{u"sys.htm"_s, "bank"}, {u"page.htm"_s, "page"}}, published,
                             expires),
        keys.secretKey);
}

// Verifies with the clock at 2026-12-12 and the last accepted publication on 2026-12-01.
zr::UpdateManifest verify(const QByteArray& manifest, const QByteArray& list,
                          const QByteArray& publicKey) {
    return zr::verifyManifest(manifest, list, publicKey, utc(2026, 12, 12), utc(2026, 12, 1));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed QVERIFY returns from this helper only: the calling test is marked as failed but
    // runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes are flushed when `file` is destroyed on return, so callers can read the file
    // straight afterwards.
    file.write(bytes);
}

}  // namespace

class UpdateManifestTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the other slots, data slots included, so refused_data can
    // already sign with these keys.
    void initTestCase() { m_keys = zr::test::makeKeyPair(); }

    void goodManifestVouchesForEveryFile() {
        const zr::UpdateManifest manifest =
            verify(signedManifest(m_keys, utc(2026, 12, 10, 8), utc(2027, 1, 10)), kList,
                   m_keys.publicKey);
        QCOMPARE(manifest.published, utc(2026, 12, 10, 8));
        QCOMPARE(manifest.expires, utc(2027, 1, 10));
        const zr::ManifestFile page = zr::manifestFileFor(manifest, u"page.htm"_s);
        QCOMPARE(page.size, 4);
        // The digest is written out because the manifest was built with sha256Of too; comparing
        // with another sha256Of call would hide an error common to both.
        QCOMPARE(page.sha256.toHex(),
                 QByteArray("3660315a9af3df255d8f19ab077e4797822b41488a0e2a04bc6af71213c23274"));
        QCOMPARE(zr::manifestFileFor(manifest, u"sys.htm"_s).size, 4);
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("says");
        // Signs just the first row. The check in refused() uses the public key of m_keys for all
        // rows.
        const zr::test::KeyPair other = zr::test::makeKeyPair();
        const zr::test::KeyPair& keys = m_keys;
        // Accepted as it stands, so a row built from it is refused for its one alteration alone.
        const QByteArray good = signedManifest(keys, utc(2026, 12, 10, 8), utc(2027, 1, 10));

        QTest::newRow("signed by another key")
            << signedManifest(other, utc(2026, 12, 10, 8), utc(2027, 1, 10)) << kList
            << u"签名不对"_s;
        // Both names have eight letters, so the list keeps its 40 bytes and only the digest can
        // tell the difference. The replacement works on a copy because QByteArray::replace changes
        // its object in place.
        QTest::newRow("list changed after signing, same size")
            << good << QByteArray(kList).replace("page.htm", "evil.htm")
            << u"up.txt 的 SHA-256 与签名清单不符 (大小相符): "_s;
        QTest::newRow("list one byte longer")
            << good << kList + "\n"
            << u"up.txt 的大小与签名清单不符: 41 字节, 清单为 40 字节"_s;
        // The clock stands at 2026-12-12 00:00 and may lag by one hour, so 01:00:00 would pass and
        // 01:00:01 is the first second refused.
        QTest::newRow("dated beyond the clock's hour of leeway")
            << signedManifest(keys, utc(2026, 12, 12, 1).addSecs(1), utc(2027, 1, 10)) << kList
            << u"签名清单尚未生效: 发布时间 2026-12-12T01:00:01Z 晚于本机时间 "
               u"2026-12-12T00:00:00Z"_s;
        // A size in the manifest raised by hand, its signature kept.
        QTest::newRow("manifest changed after signing")
            << QByteArray(good).replace(" 4 page.htm", " 5 page.htm") << kList << u"签名不对"_s;
        // verify() gives 2026-12-01 as the last accepted publication; 2026-11-20 lies before it,
        // although signature and expiry are in order.
        QTest::newRow("older publication replayed")
            << signedManifest(keys, utc(2026, 11, 20), utc(2027, 1, 10)) << kList
            << u"不晚于上次接受的 2026-12-01T00:00:00Z"_s;
        // An equal time is refused as well: a publication must be strictly later than the last one
        // accepted.
        QTest::newRow("the publication accepted last")
            << signedManifest(keys, utc(2026, 12, 1), utc(2027, 1, 10)) << kList
            << u"拒绝退回旧的更新"_s;
        // Published in time but valid until 2026-12-11 only, one day before the clock.
        QTest::newRow("expired") << signedManifest(keys, utc(2026, 12, 10), utc(2026, 12, 11))
                                 << kList << u"已过期: 有效期至 2026-12-11T00:00:00Z"_s;
        // Cutting at the signature line leaves the manifest's text whole, so the missing signature
        // is the one thing wrong.
        QTest::newRow("signature line missing")
            << good.left(good.indexOf("signature ")) << kList << u"没有签名行"_s;
        // A signature that cannot be decoded gives the same message as one that does not match.
        QTest::newRow("signature not base64")
            << good.left(good.indexOf("signature ")) + "signature ###\n"
            << kList << u"签名不对"_s;
        QTest::newRow("empty") << QByteArray() << kList << u"没有签名行"_s;
    }
    void refused() {
        QFETCH(QByteArray, manifest);
        QFETCH(QByteArray, list);
        QFETCH(QString, says);
        try {
            // The returned manifest is of no interest here; only the exception counts, and getting
            // past this call fails the row.
            verify(manifest, list, m_keys.publicKey);
            QFAIL("accepted");
        } catch (const zr::CryptoError& error) {
            QVERIFY2(error.message().contains(says), qPrintable(error.message()));
        }
    }

    // The last accepted time guards against older publications only while it is one this
    // check could have let through: one beyond the clock's leeway came from a publication
    // dated in the future and would refuse every genuine one after it.
    void lastAcceptedTime_data() {
        QTest::addColumn<QDateTime>("published");
        QTest::addColumn<QDateTime>("lastAccepted");
        QTest::addColumn<bool>("taken");
        QTest::newRow("later than the last") << utc(2026, 12, 10) << utc(2026, 12, 1) << true;
        QTest::newRow("within the hour ahead of the clock")
            << utc(2026, 12, 12, 1) << utc(2026, 12, 1) << true;
        // The last accepted time is exactly the clock plus one hour, the latest this check lets
        // through, so it still counts and the publication of 2026-12-10 is too old for it.
        QTest::newRow("last within the leeway still guards")
            << utc(2026, 12, 10) << utc(2026, 12, 12, 1) << false;
        // One second later than the row above, the last accepted time is disregarded and the same
        // publication is taken.
        QTest::newRow("last beyond the leeway guards nothing")
            << utc(2026, 12, 10) << utc(2026, 12, 12, 1).addSecs(1) << true;
        QTest::newRow("last years ahead guards nothing")
            << utc(2026, 12, 10) << utc(2030, 1, 1) << true;
    }
    void lastAcceptedTime() {
        QFETCH(QDateTime, published);
        QFETCH(QDateTime, lastAccepted);
        QFETCH(bool, taken);
        const QByteArray manifest = signedManifest(m_keys, published, utc(2027, 1, 10));
        try {
            // Called directly because the verify() helper ties the last accepted time to
            // 2026-12-01, which is the value varied here.
            const zr::UpdateManifest accepted = zr::verifyManifest(
                manifest, kList, m_keys.publicKey, utc(2026, 12, 12), lastAccepted);
            QVERIFY(taken);
            QCOMPARE(accepted.published, published);
        } catch (const zr::CryptoError& error) {
            QVERIFY2(!taken, qPrintable(error.message()));
            // The expiry stays at 2027-01-10 for all rows, so a refusal must come from the order
            // of publications and say so.
            QVERIFY2(error.message().contains(u"拒绝退回旧的更新"_s), qPrintable(error.message()));
        }
    }

    void unlistedEntryIsNamed() {
        const zr::UpdateManifest manifest =
            verify(signedManifest(m_keys, utc(2026, 12, 10, 8), utc(2027, 1, 10)), kList,
                   m_keys.publicKey);
        try {
            // A file without a manifest entry raises an error instead of returning an empty
            // record, so a caller cannot go on without a digest to compare with.
            zr::manifestFileFor(manifest, u"media/other.mp3"_s);
            QFAIL("accepted");
        } catch (const zr::CryptoError& error) {
            QVERIFY2(error.message().contains(u"\"media/other.mp3\" 不在签名清单"_s),
                     qPrintable(error.message()));
        }
    }

    // The trust read from main.ini: none, a usable key, a broken one that must not switch the
    // checks off.
    void trustFromSettings() {
        zr::test::TempProgramFolder folder;
        // Without a key in the settings the result is empty and not an error, which is how an
        // installation without signature checks looks.
        QVERIFY(!zr::readUpdateTrust(folder.path()));
        folder.writeIni("[zarudava]\nupdate_public_key=" + m_keys.publicKey.toBase64() +
                        "\nupdate_published=2026-12-01T00:00:00Z\n");
        const std::optional<zr::UpdateTrust> trust = zr::readUpdateTrust(folder.path());
        QVERIFY(trust);
        QCOMPARE(trust->publicKey, m_keys.publicKey);
        QCOMPARE(trust->lastPublished, utc(2026, 12, 1));
        // The first value is proper base64 but decodes to 31 bytes, one short of an Ed25519 public
        // key; the second is not base64 at all. Both must throw, because an empty result would
        // read as "no key set".
        for (const QByteArray& broken :
             {m_keys.publicKey.left(31).toBase64(), QByteArray("not*base64")}) {
            folder.writeIni("[zarudava]\nupdate_public_key=" + broken + '\n');
            QVERIFY_THROWS_EXCEPTION(zr::CryptoError, zr::readUpdateTrust(folder.path()));
        }
        // An unreadable last publication throws even with a good key; treating it as absent would
        // drop the guard against older lists.
        folder.writeIni("[zarudava]\nupdate_public_key=" + m_keys.publicKey.toBase64() +
                        "\nupdate_published=yesterday\n");
        QVERIFY_THROWS_EXCEPTION(zr::CryptoError, zr::readUpdateTrust(folder.path()));
    }

    // The main program's check reads the same files the updater does.
    void updateCheckVerifiesTheList() {
        zr::test::TempProgramFolder folder;
        // No update_published is written, so no earlier publication limits the dates here.
        folder.writeIni("[zarudava]\nupdate_public_key=" + m_keys.publicKey.toBase64() + '\n');
        writeFile(folder.file(u"update/up.txt"_s), kList);
        writeFile(folder.file(u"update/up.txt.sig"_s),
                  signedManifest(m_keys, utc(2026, 12, 10, 8), utc(2027, 1, 10)));
        // The files are read anew on each call, so the second call sees the altered list.
        const auto check = [&] {
            return zr::verifiedListTime(folder.path(), folder.file(u"update/up.txt"_s),
                                        folder.file(u"update/up.txt.sig"_s), utc(2026, 12, 12));
        };
        // The result is the time on the list's own first line, as spelt there, not the manifest's
        // publication time.
        QCOMPARE(check(), u"2026-12-10 08:00"_s);
        // The signature file stays as it was, so the list is now nine bytes longer than the
        // manifest states.
        writeFile(folder.file(u"update/up.txt"_s), kList + "evil.htm\n");
        QVERIFY_THROWS_EXCEPTION(zr::CryptoError, check());
    }

    // The rate is sessionBytes over elapsedMs, and the time left is the bytes still missing (size
    // less received) divided by that rate. Received bytes may include an earlier, interrupted
    // transfer, which is why the two counts are separate columns.
    void transferLine_data() {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("sessionBytes");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        QTest::newRow("just begun")
            << 0LL << 10LL * 1024 * 1024 << 0LL << 0LL << u"sys.htm: 0 B / 10.0 MB"_s;
        // After 500 ms neither rate nor time left is shown; the row with 1000 ms below already has
        // both.
        QTest::newRow("half a second is no fair rate")
            << 512LL * 1024 << 10LL * 1024 * 1024 << 512LL * 1024 << 500LL
            << u"sys.htm: 512.0 KB / 10.0 MB"_s;
        // 2 MB in 4 s gives 512 KB/s, and the missing 8 MB at that rate take 16 s.
        QTest::newRow("rate and time left")
            << 2LL * 1024 * 1024 << 10LL * 1024 * 1024 << 2LL * 1024 * 1024 << 4000LL
            << u"sys.htm: 2.0 MB / 10.0 MB, 512.0 KB/s, 剩余 16秒"_s;
        // Resumed at 8 MB: only the bytes of this transfer make the rate.
        QTest::newRow("resumed") << 9LL * 1024 * 1024 << 10LL * 1024 * 1024 << 1LL * 1024 * 1024
                                 << 2000LL << u"sys.htm: 9.0 MB / 10.0 MB, 512.0 KB/s, 剩余 2秒"_s;
        // 1073740824 bytes are missing at 1000 B/s, or 1073740.824 s: 298 hours, 15 minutes and
        // 40.824 s, shown as 41. Values below 1024 stay in plain bytes.
        QTest::newRow("hours left")
            << 1000LL << 1024LL * 1024 * 1024 << 1000LL << 1000LL
            << u"sys.htm: 1000 B / 1.00 GB, 1000 B/s, 剩余 298小时15分41秒"_s;
        // A size of -1 means the server gave none: the total and the time left drop out, while the
        // rate (3000 bytes in 3 s) remains.
        QTest::newRow("size unknown")
            << 3000LL << -1LL << 3000LL << 3000LL << u"sys.htm: 2.9 KB, 1000 B/s"_s;
    }
    void transferLine() {
        QFETCH(qint64, received);
        QFETCH(qint64, size);
        QFETCH(qint64, sessionBytes);
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        QCOMPARE(zr::transferText(u"sys.htm"_s, {received, size, sessionBytes, elapsedMs}), text);
    }

private:
    // Filled by initTestCase and only read afterwards.
    zr::test::KeyPair m_keys;
};

QTEST_MAIN(UpdateManifestTest)
#include "UpdateManifestTest.moc"
