// keygen and publish --sign through the command line's own entry, as an author runs them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "CommandLine.h"
#include "storage/Errors.h"
#include "storage/Schema.h"
#include "updater/UpdateManifest.h"

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened reads as the text "<missing>", so it is not mistaken for an empty
// one. Through publicKeyIn that text decodes to 5 bytes, which the check for a 32-byte key
// rejects.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// QVERIFY leaves a function with a plain return, so this helper has to return void. A failed open
// marks the running test as failed but returns only from here, not from the caller.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What one run gave back: the exit code, with normal and error text kept apart so that a test can
// demand that a message went to the error side.
struct Outcome {
    int code;
    QString out;
    QString err;
};

Outcome bankcli(const QStringList& args) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = zr::bankio::runBankCli(args, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

// The key file holds Base64 text. White space around it is trimmed before decoding, and the result
// is the raw key that verifyManifest is given.
QByteArray publicKeyIn(const QString& folder) {
    return QByteArray::fromBase64(readFile(folder + u"/update.pub"_s).trimmed());
}

}  // namespace

// The tests share one temporary directory, filled once by initTestCase. Each test creates its keys
// and output in subfolders of its own, because keygen refuses a folder that already holds a key.
class BankSigningTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // The tests pass author.htm, guide.htm and pubkey/update.key as relative paths, which
        // resolve only while this directory is current.
        QDir::setCurrent(m_dir.path());
        // The password has to equal the one the publish calls pass with --password.
        zr::Database bank = zr::createBank(m_dir.filePath(u"author.htm"_s), "pw");
        bank.exec(u"insert into ma_id (m_id, m_name) values ('M1', '课程')"_s);
        writeFile(m_dir.filePath(u"guide.htm"_s), "guide");
    }

    void keygenKeepsTheSecretToItsOwner() {
        const QString keys = m_dir.filePath(u"keys"_s);
        const Outcome made = bankcli({u"keygen"_s, u"--out"_s, keys});
        QCOMPARE(made.code, 0);
        const QByteArray publicKey = publicKeyIn(keys);
        QCOMPARE(publicKey.size(), 32);
        // The expected text includes the line end, so nothing may follow the key on its line.
        QVERIFY2(made.out.contains(u"[zarudava]\nupdate_public_key="_s +
                                   QString::fromLatin1(publicKey.toBase64()) + u'\n'),
                 qPrintable(made.out));
        // Only group and other bits are in the mask, so the check below leaves the owner's own
        // permissions open.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(keys + u"/update.key"_s).permissions() & others, QFile::Permissions());
        QCOMPARE(QByteArray::fromBase64(readFile(keys + u"/update.key"_s).trimmed()).size(), 64);

        // A second key would orphan every program that trusts the first.
        const QByteArray secret = readFile(keys + u"/update.key"_s);
        const Outcome again = bankcli({u"keygen"_s, u"--out"_s, keys});
        QCOMPARE(again.code, 3);
        QVERIFY2(again.err.contains(u"already exists"_s), qPrintable(again.err));
        // Both files are compared, because a run that overwrote one of them and then failed could
        // still return 3.
        QCOMPARE(readFile(keys + u"/update.key"_s), secret);
        QCOMPARE(publicKeyIn(keys), publicKey);
    }

    void publishSignsEveryListedFile() {
        const QString keys = m_dir.filePath(u"signing"_s);
        QCOMPARE(bankcli({u"keygen"_s, u"--out"_s, keys}).code, 0);
        const QString server = m_dir.filePath(u"server"_s);
        const Outcome published =
            bankcli({u"publish"_s, u"--out"_s, server, u"--password"_s, u"pw"_s, u"--sign"_s,
                     keys + u"/update.key"_s, u"--expires-days"_s, u"30"_s, u"author.htm"_s,
                     u"guide.htm"_s});
        QCOMPARE(published.code, 0);

        const QDateTime now = QDateTime::currentDateTimeUtc();
        const zr::UpdateManifest manifest =
            zr::verifyManifest(readFile(server + u"/up.txt.sig"_s), readFile(server + u"/up.txt"_s),
                               publicKeyIn(keys), now, {});
        // The clock is read after publishing, so the two times differ by the length of the run;
        // two minutes leaves room for a slow machine.
        QVERIFY(qAbs(manifest.published.secsTo(now)) < 120);
        QCOMPARE(manifest.published.daysTo(manifest.expires), 30);
        // The bank given as author.htm is listed as sys.htm, while guide.htm keeps its name.
        QCOMPARE(manifest.files.keys(), (QStringList{u"guide.htm"_s, u"sys.htm"_s}));
        const zr::ManifestFile guide = manifest.files.value(u"guide.htm"_s);
        QCOMPARE(guide.size, 5);
        // The digest is written out, so this check does not lean on zr::sha256Of as the one for
        // the bank does. The size of 5 is the length of "guide".
        QCOMPARE(guide.sha256.toHex(),
                 QByteArray("83ca68be6227af2feb15f227485ed18aff8ecae99416a4bd6df3be1b5e8059b4"));
        const QByteArray bank = readFile(server + u"/sys.htm"_s);
        QCOMPARE(manifest.files.value(u"sys.htm"_s).size, bank.size());
        QCOMPARE(manifest.files.value(u"sys.htm"_s).sha256, zr::sha256Of(bank));

        // The key of another author does not vouch for it.
        const QString otherKeys = m_dir.filePath(u"other"_s);
        QCOMPARE(bankcli({u"keygen"_s, u"--out"_s, otherKeys}).code, 0);
        // List, signature and time are those accepted above; only the public key differs, so the
        // exception can come from nothing else.
        QVERIFY_THROWS_EXCEPTION(
            zr::CryptoError,
            zr::verifyManifest(readFile(server + u"/up.txt.sig"_s), readFile(server + u"/up.txt"_s),
                               publicKeyIn(otherKeys), now, {}));
    }

    // A call that cannot sign publishes nothing, so no unsigned list is left to serve.
    void refusedBeforeAnythingIsPublished_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");
        // Code 3 goes with a key file that cannot be used, code 2 with options that are wrong in
        // themselves.
        QTest::newRow("the public key given to sign")
            << QStringList{u"--sign"_s, u"pubkey/update.pub"_s} << 3 << u"not a secret key"_s;
        QTest::newRow("no such key file")
            << QStringList{u"--sign"_s, u"nowhere.key"_s} << 3 << u"nowhere.key"_s;
        // The key is a good one here, so only the zero days can cause the refusal.
        QTest::newRow("expiry of no days")
            << QStringList{u"--sign"_s, u"pubkey/update.key"_s, u"--expires-days"_s, u"0"_s} << 2
            << u"--expires-days"_s;
        QTest::newRow("expiry without signing")
            << QStringList{u"--expires-days"_s, u"5"_s} << 2 << u"--sign"_s;
    }
    void refusedBeforeAnythingIsPublished() {
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QString, says);
        // The first row to run makes the key pair and later rows reuse it, since a second keygen
        // in the same folder would return 3.
        if (!QFile::exists(m_dir.filePath(u"pubkey/update.key"_s))) {
            QCOMPARE(bankcli({u"keygen"_s, u"--out"_s, m_dir.filePath(u"pubkey"_s)}).code, 0);
        }
        const QString server = m_dir.filePath(u"refused"_s);
        const Outcome outcome =
            bankcli(QStringList{u"publish"_s, u"--out"_s, server, u"--password"_s, u"pw"_s} +
                    options + QStringList{u"author.htm"_s});
        QCOMPARE(outcome.code, code);
        QVERIFY2(outcome.err.contains(says), qPrintable(outcome.err));
        // The folder itself must be absent, not just empty. That also lets every row use the same
        // output name.
        QVERIFY(!QFile::exists(server));
    }
};

QTEST_MAIN(BankSigningTest)
#include "BankSigningTest.moc"
