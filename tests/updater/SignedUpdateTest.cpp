// The on-line update where main.ini trusts a key, against a server that lies: every refusal
// names what failed and leaves main.ini, the bank and data/ byte for byte as they were.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "BankPublish.h"
#include "BankSigning.h"
#include "FixedClock.h"
#include "LocalHttpServer.h"
#include "ScriptedDialogs.h"
#include "SigningKeys.h"
#include "TempProgramFolder.h"
#include "storage/IniFile.h"
#include "storage/Schema.h"
#include "storage/ValueCodec.h"
#include "updater/RecordMerge.h"
#include "updater/TransferText.h"
#include "updater/UpdateTrust.h"
#include "updater/UpdaterStart.h"
#include "updater/ui/Tupdate_tools.h"

using namespace Qt::StringLiterals;
using zr::test::LocalHttpServer;
using zr::test::utc;

namespace {

// Holds non-ASCII characters on purpose of coverage: the same bytes open the program folder's bank
// and the published one, and pass through encodeValue() into main.ini.
const QByteArray kKey = "题库-pw";
// Exactly 40 bytes, a number that the "list grown" row expects in its message. The files to fetch
// start on the third line, in the order they are requested: the bank first, then page.htm.
const QByteArray kList = "2026-12-10 08:00\nnotes\nsys.htm\npage.htm\n";

// A file that cannot be opened gives a marker instead of an empty array, so a comparison can tell
// a missing file from an empty one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failure here marks the test as failed but returns only from this helper; the caller
    // carries on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray publishedBank(const QString& path) {
    {
        // The inner block ends the Database's life before the file is read, so the bytes returned
        // are those of a bank no longer in use.
        zr::Database bank = zr::createBank(path, kKey);
        bank.exec(u"insert into ma_id (m_id, m_name) values ('M1', '新课程'), ('M2', '另一门')"_s);
    }
    return readFile(path);
}

// Keys are paths relative to `folder`, hidden files and subfolders included, so an added, removed
// or renamed file makes two maps differ just as changed contents do.
QMap<QString, QByteArray> filesUnder(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

// The program folder's main.ini, bank and data/ as bytes.
struct Snapshot {
    QByteArray ini;
    QMap<QString, QByteArray> data;
    // Compares both members, so one == covers main.ini and the whole file map.
    bool operator==(const Snapshot&) const = default;
};

}  // namespace

// Most tests follow one pattern: build a Run, publish() a good update, replace single routes to
// spoil it, take a snapshot(), call start(), then compare the dialogs, the result label, the
// requests and the snapshot. Routes changed before publish() would be overwritten by it, so the
// order matters.
class SignedUpdateTest : public QObject {
    Q_OBJECT

    struct Run {
        zr::test::TempProgramFolder folder{kKey};
        LocalHttpServer server;
        zr::test::ScriptedDialogs dialogs;
        // This is local time. Tests whose outcome turns on hours set the clock again in UTC; the
        // others keep days of margin, so the machine's time zone does not matter to them.
        zr::test::FixedClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
        zr::test::KeyPair keys = zr::test::makeKeyPair();
        QByteArray bank;
        QByteArray manifest;  ///< as served
        // Declared last so that it is destroyed first: the window was given the address of the
        // clock and the dialogs, which must outlive it.
        std::unique_ptr<zr::Tupdate_tools> window;

        explicit Run(bool trusted = true) {
            folder.installProgramFiles();
            // The last update is 2026-12-01, so kList, dated 2026-12-10, counts as newer.
            QByteArray ini =
                "[config]\nuser_pid=" + zr::encodeValue(QString::fromUtf8(kKey)).toUtf8() +
                "\nupdate_before_time=2026-12-01\n";
            if (trusted) {
                // Without this section the updater has no key. The stored publication time is the
                // floor for later manifests: one published on 2026-12-04 is refused, one on
                // 2026-12-10 passes.
                ini += "[zarudava]\nupdate_public_key=" + keys.publicKey.toBase64() +
                       "\nupdate_published=2026-12-05T00:00:00Z\n";
            }
            folder.writeIni(ini);
            // Old contents to be recognised later: a refused run must leave "old page" in place,
            // and "old download" shows whether a new bank has replaced the earlier one.
            writeFile(folder.file(u"data/page.htm"_s), "old page");
            writeFile(folder.file(u"update/sys.htm"_s), "old download");
            // Written outside data/, so it is not part of a snapshot. Its two courses are what
            // courses() finds after an install.
            bank = publishedBank(folder.file(u"new.htm"_s));
        }

        // Serves kList with the bank and "new page", and a manifest of them signed by `signer`.
        void publish(const QDateTime& published, const QDateTime& expires,
                     const QByteArray& signer = {}) {
            // The list's own date stays 2026-12-10 whatever `published` is; only the manifest
            // carries the publication time. That lets a test offer a newer-looking list under an
            // older publication.
            server.route("/up.txt", {200, kList});
            server.route("/sys.htm", {200, bank});
            server.route("/page.htm", {200, "new page"});
            // Kept in a member because the byte counts in later tests include the manifest's size.
            manifest = zr::signManifest(
                zr::test::manifestOf(kList, {{u"sys.htm"_s, bank}, {u"page.htm"_s, "new page"}},
                                     published, expires),
                signer.isEmpty() ? keys.secretKey : signer);
            server.route("/up.txt.sig", {200, manifest});
        }

        void open() {
            // The last update time is a constant here, not read from main.ini, so a second run in
            // the same folder still sees kList as newer, and only the manifest's publication time
            // can hold it back.
            zr::UpdaterContext context{folder.path(), server.url("/"), u"2026-12-01"_s,
                                       kKey,          &clock,          [] { return true; }};
            // Each call replaces the window, so a second run starts fresh and carries over only
            // what lies in the program folder.
            window = std::make_unique<zr::Tupdate_tools>(std::move(context), dialogs);
            window->show();
        }
        // Presses "开始" and waits for the outcome.
        bool start() {
            open();
            // The spy belongs to the window that open() has just made and must be in place before
            // the click.
            QSignalSpy done(window.get(), &zr::Tupdate_tools::runFinished);
            window->findChild<QPushButton*>(u"SpeedButton24"_s)->click();
            // A run may finish inside click() already, and wait() would miss that signal; the
            // count covers this case.
            return done.count() == 1 || done.wait(20000);
        }
        QString result() const { return window->findChild<QLabel*>(u"Label3"_s)->text(); }
        Snapshot snapshot() const {
            return {readFile(folder.iniPath()), filesUnder(folder.file(u"data"_s))};
        }
        int courses() const {
            // Opens the program folder's own bank, not the downloaded one, so the number shows
            // what was merged.
            zr::Database db = folder.open();
            return db.scalar(u"select count(*) from ma_id"_s).toInt();
        }
        QString partial() const { return folder.file(u"update/sys.htm.part"_s); }
    };

private Q_SLOTS:
    void refused_data() {
        // `lie` picks the branch in refused() that spoils the server, `says` is a part of the
        // expected message, and `requests` is the whole request log, which shows how far the run
        // got before it was refused.
        QTest::addColumn<QString>("lie");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QList<QByteArray>>("requests");
        // With these rows the refusal comes before a single byte of the bank is asked for.
        const QList<QByteArray> listOnly{"/up.txt", "/up.txt.sig"};
        const QList<QByteArray> bankToo{"/up.txt", "/up.txt.sig", "/sys.htm"};
        QTest::newRow("list signed by another key") << u"other key"_s << u"签名不对"_s << listOnly;
        QTest::newRow("list changed after signing, same size")
            << u"list changed"_s << u"up.txt 的 SHA-256 与签名清单不符 (大小相符)"_s << listOnly;
        QTest::newRow("list grown after signing")
            << u"list grown"_s << u"up.txt 的大小与签名清单不符: 50 字节, 清单为 40 字节"_s
            << listOnly;
        QTest::newRow("publication dated beyond the clock")
            << u"future"_s << u"签名清单尚未生效: 发布时间 2026-12-15T11:01:00Z"_s << listOnly;
        QTest::newRow("manifest changed after signing")
            << u"manifest changed"_s << u"签名不对"_s << listOnly;
        // Published on 2026-12-04, a day before the time stored in main.ini.
        QTest::newRow("older signed list") << u"rollback"_s << u"拒绝退回旧的更新"_s << listOnly;
        QTest::newRow("expired manifest") << u"expired"_s << u"已过期"_s << listOnly;
        QTest::newRow("no manifest on the server") << u"no manifest"_s << u"404"_s << listOnly;
        // The list names page.htm but the manifest covers only sys.htm; this is noticed before the
        // bank is fetched.
        QTest::newRow("listed file missing from the manifest")
            << u"unlisted"_s << u"\"page.htm\" 不在签名清单"_s << listOnly;
        QTest::newRow("bank's hash does not match")
            << u"bank bytes"_s << u"SHA-256 与签名清单不符 (大小相符)"_s << bankToo;
        // A chunked body announces no length and here ends properly, so only the manifest's size
        // can show that 100 bytes are missing.
        QTest::newRow("whole chunked body shorter than the manifest")
            << u"bank shorter, chunked"_s << u"文件大小与签名清单不符"_s << bankToo;
        // The bank passes and page.htm fails after it, so this row has the longest request log.
        QTest::newRow("linked file's hash does not match")
            << u"page bytes"_s << u"SHA-256 与签名清单不符 (大小相符)"_s
            << QList<QByteArray>{"/up.txt", "/up.txt.sig", "/sys.htm", "/page.htm"};
        QTest::newRow("bank longer than the manifest, length announced")
            << u"bank longer"_s << u"大于签名清单给出的大小"_s << bankToo;
        // With no length announced, the excess shows only in the bytes as they arrive.
        QTest::newRow("bank longer than the manifest, no length")
            << u"bank longer, chunked"_s << u"大于签名清单给出的大小"_s << bankToo;
    }
    void refused() {
        QFETCH(QString, lie);
        QFETCH(QString, says);
        QFETCH(QList<QByteArray>, requests);
        Run run;
        // Fixed in UTC because the rows near the limits differ by minutes or hours: the "expired"
        // manifest ended at 01:00 on this day, nine hours earlier.
        run.clock.set(utc(2026, 12, 15, 10));
        // A good publication comes first and the branches below replace only what they lie about.
        // An empty signer means the Run's own key.
        run.publish(utc(2026, 12, 10), utc(2027, 1, 10),
                    lie == u"other key"_s ? zr::test::makeKeyPair().secretKey : QByteArray());
        if (lie == u"list changed"_s) {
            // Both names have eight letters, so the list stays at 40 bytes and only its hash can
            // differ. The copy is needed because replace() edits in place.
            run.server.route("/up.txt", {200, QByteArray(kList).replace("page.htm", "main.htm")});
        } else if (lie == u"list grown"_s) {
            run.server.route("/up.txt", {200, kList + "extra.htm\n"});
        } else if (lie == u"future"_s) {
            // One minute beyond the hour a clock may be off.
            run.publish(utc(2026, 12, 15, 11).addSecs(60), utc(2027, 1, 10));
        } else if (lie == u"manifest changed"_s) {
            // Signed with the one-byte "x" as page.htm so that the text " 1 page.htm" is there to
            // be changed. After the edit it gives 8, the true size of "new page", but the
            // signature was made over the old text.
            QByteArray manifest = zr::signManifest(
                zr::test::manifestOf(kList, {{u"sys.htm"_s, run.bank}, {u"page.htm"_s, "x"}},
                                     utc(2026, 12, 10), utc(2027, 1, 10)),
                run.keys.secretKey);
            run.server.route("/up.txt.sig", {200, manifest.replace(" 1 page.htm", " 8 page.htm")});
        } else if (lie == u"rollback"_s) {
            run.publish(utc(2026, 12, 4), utc(2027, 1, 10));
        } else if (lie == u"expired"_s) {
            run.publish(utc(2026, 12, 10), utc(2026, 12, 15, 1));
        } else if (lie == u"no manifest"_s) {
            run.server.route("/up.txt.sig", {404, "none"});
        } else if (lie == u"unlisted"_s) {
            run.server.route(
                "/up.txt.sig",
                {200, zr::signManifest(zr::test::manifestOf(kList, {{u"sys.htm"_s, run.bank}},
                                                            utc(2026, 12, 10), utc(2027, 1, 10)),
                                       run.keys.secretKey)});
        } else if (lie == u"bank bytes"_s) {
            QByteArray changed = run.bank;
            // Flips one bit in the middle: the size stays right and the hash does not.
            changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 1);
            run.server.route("/sys.htm", {200, changed});
        } else if (lie == u"page bytes"_s) {
            run.server.route("/page.htm", {200, "new pagE"});
        } else if (lie == u"bank shorter, chunked"_s) {
            run.server.route("/sys.htm", {.status = 200,
                                          .body = run.bank.left(run.bank.size() - 100),
                                          .framing = LocalHttpServer::Framing::Chunked});
        } else if (lie == u"bank longer"_s) {
            run.server.route("/sys.htm", {200, run.bank + "more"});
        } else if (lie == u"bank longer, chunked"_s) {
            run.server.route("/sys.htm", {.status = 200,
                                          .body = run.bank + QByteArray(64 * 1024, 'x'),
                                          .framing = LocalHttpServer::Framing::Chunked});
        }
        // Taken after the routes are set and just before the run, so any difference later is the
        // run's doing.
        const Snapshot before = run.snapshot();
        QVERIFY(run.start());

        QCOMPARE(run.dialogs.calls().size(), 1);
        const zr::test::ScriptedDialogs::Call& box = run.dialogs.calls().first();
        QVERIFY2(box.text.contains(says), qPrintable(box.text));
        QCOMPARE(box.severity, zr::Severity::Error);
        QCOMPARE(run.result(), u"本次更新失败...."_s);
        QCOMPARE(run.server.requests(), requests);
        QVERIFY(run.snapshot() == before);
        // In the "page bytes" case the bank was verified before page.htm failed, so it has already
        // taken the old download's place.
        if (lie != u"page bytes"_s) {
            QCOMPARE(readFile(run.folder.file(u"update/sys.htm"_s)), "old download");
        }
        // Bytes known to be wrong are not kept for a later resume.
        if (lie != u"bank shorter, chunked"_s) {
            // The short body is left out because what did arrive may be a good beginning of the
            // bank; the test claims nothing about it either way.
            QVERIFY(!QFile::exists(run.partial()));
        }
    }

    // Clocks a little apart agree; a time stored from a publication dated years ahead (as an
    // earlier version took it) holds nothing back; a bank sent without a length (chunked, or
    // ended by the connection closing) is whole when its signed size and hash say so.
    void signedPublicationInstalls_data() {
        QTest::addColumn<QDateTime>("published");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("framing");
        // The framing travels through the table as an int and is cast back where the route is set.
        const int length = int(LocalHttpServer::Framing::Length);
        // The clock stands at 10:00 UTC, so 11:00 is exactly the hour allowed. The refused
        // "future" row is one minute later.
        QTest::newRow("dated within the hour ahead of the clock")
            << utc(2026, 12, 15, 11) << QByteArray("2026-12-05T00:00:00Z") << length;
        QTest::newRow("last accepted time beyond the clock")
            << utc(2026, 12, 10) << QByteArray("2030-01-01T00:00:00Z") << length;
        QTest::newRow("bank chunked") << utc(2026, 12, 10) << QByteArray("2026-12-05T00:00:00Z")
                                      << int(LocalHttpServer::Framing::Chunked);
        // Neither a length nor a last chunk marks the end here, so a closed connection looks the
        // same whether the body is whole or not; the manifest decides.
        QTest::newRow("bank ended by closing")
            << utc(2026, 12, 10) << QByteArray("2026-12-05T00:00:00Z")
            << int(LocalHttpServer::Framing::Close);
    }
    void signedPublicationInstalls() {
        QFETCH(QDateTime, published);
        QFETCH(QByteArray, stored);
        QFETCH(int, framing);
        Run run;
        run.clock.set(utc(2026, 12, 15, 10));
        QByteArray ini = readFile(run.folder.iniPath());
        // Must happen before start(), since the run compares the manifest with the time found in
        // main.ini.
        run.folder.writeIni(ini.replace("2026-12-05T00:00:00Z", stored));
        run.publish(published, utc(2027, 1, 10));
        // Comes after publish(), which sets a route of its own for the bank; the body is the same
        // and only the framing differs.
        run.server.route(
            "/sys.htm",
            {.status = 200, .body = run.bank, .framing = LocalHttpServer::Framing(framing)});
        QVERIFY(run.start());
        QCOMPARE(run.result(), u"本次更新完成...."_s);
        QCOMPARE(run.courses(), 2);
        // The accepted manifest's own time is stored, not the clock's. In the 2030 row this moves
        // the stored time back to 2026-12-10.
        QCOMPARE(zr::IniFile(run.folder.iniPath()).value(u"zarudava"_s, u"update_published"_s),
                 published.toString(u"yyyy-MM-ddTHH:mm:ssZ"_s));
    }

    // A bank that arrived whole and verified stays, with its hash, when a later file of the
    // same run fails: the next run does not fetch it again.
    void verifiedBankOutlivesAFailedRun() {
        Run run;
        run.publish(utc(2026, 12, 10), utc(2027, 1, 10));
        // The bank is requested before page.htm, so it is complete by the time this failure ends
        // the run.
        run.server.route("/page.htm", {503, "busy"});
        const Snapshot before = run.snapshot();
        QVERIFY(run.start());
        // value(0) gives an empty string if no box was shown, so the check fails with a message
        // instead of reading past the end.
        QVERIFY2(run.dialogs.texts().value(0).contains(u"HTTP 503"_s),
                 qPrintable(run.dialogs.texts().value(0)));
        QVERIFY(run.snapshot() == before);
        // The download folder is not part of the snapshot: the verified bank replaces the old
        // download although nothing was merged.
        QCOMPARE(readFile(run.folder.file(u"update/sys.htm"_s)), run.bank);

        run.server.route("/page.htm", {200, "new page"});
        // The server's counter runs on over all requests, so the second run is measured as a
        // difference.
        const qint64 sentBefore = run.server.bodyBytesSent();
        QVERIFY(run.start());
        QCOMPARE(run.result(), u"本次更新完成...."_s);
        QCOMPARE(run.courses(), 2);
        // The first run made four requests, so the second begins at index 4. The bank is missing
        // from it.
        QCOMPARE(run.server.requests().mid(4),
                 (QList<QByteArray>{"/up.txt", "/up.txt.sig", "/page.htm"}));
        // 40 bytes of list, the manifest and 8 bytes of page: there is no room for any part of the
        // bank.
        QCOMPARE(run.server.bodyBytesSent() - sentBefore,
                 kList.size() + run.manifest.size() + qint64(strlen("new page")));

        // A kept bank whose bytes changed since is not the one verified: fetched again.
        run.folder.writeIni(readFile(run.folder.iniPath())
                                .replace("update_published=2026-12-10T00:00:00Z",
                                         "update_published=2026-12-05T00:00:00Z"));
        // main.ini was set back to 2026-12-05 first, since the success above stored 2026-12-10 and
        // the same publication would be refused. One byte less is then enough to make the kept
        // bank differ from the verified one.
        QByteArray damaged = run.bank;
        damaged.chop(1);
        writeFile(run.folder.file(u"update/sys.htm"_s), damaged);
        QVERIFY(run.start());
        QCOMPARE(run.server.requests().last(), QByteArray("/page.htm"));
        // Four requests in the first run and three in the second make seven, so index 7 is where
        // the third begins.
        QVERIFY(run.server.requests().mid(7).contains("/sys.htm"));
        QCOMPARE(run.result(), u"本次更新完成...."_s);
    }

    // The publication bankcli signs installs; the same one offered again is refused.
    void publishedAndSignedInstalls() {
        Run run;
        QTemporaryDir author;
        QVERIFY(author.isValid());
        const QString keyFolder = author.filePath(u"keys"_s);
        // The generator returns the public key as base64 text and leaves the secret one in the key
        // folder, from where it is read for signing below.
        const QByteArray publicKey =
            QByteArray::fromBase64(zr::bankio::generateKeyPair(keyFolder).toLatin1());
        QByteArray ini = readFile(run.folder.iniPath());
        // Swaps the Run's key for the author's in main.ini. The Run's own key pair signs nothing
        // in this test.
        ini.replace(run.keys.publicKey.toBase64(), publicKey.toBase64());
        run.folder.writeIni(ini);

        const QString served = author.filePath(u"server"_s);
        const QString before = QDir::currentPath();
        // guide.htm is passed as a relative name, so the author's folder has to be the current one
        // during publishing. The setting holds for the whole process and is put back right after.
        QDir::setCurrent(author.path());
        writeFile(author.filePath(u"guide.htm"_s), "a guide");
        // Local time, unlike the utc() values elsewhere: the list and update_before_time show it
        // as 08:00, while update_published holds the same moment in UTC.
        const QDateTime now(QDate(2026, 12, 10), QTime(8, 0));
        zr::bankio::publishUpdate(served, run.folder.file(u"new.htm"_s), kKey, {u"guide.htm"_s},
                                  now);
        QDir::setCurrent(before);
        zr::bankio::signPublication(served, zr::bankio::readSecretKey(keyFolder + u"/update.key"_s),
                                    now, now.addDays(90));
        for (const QString& name : {u"up.txt"_s, u"up.txt.sig"_s, u"sys.htm"_s, u"guide.htm"_s}) {
            // The files are served exactly as the publishing and signing steps left them on disk,
            // so their formats are tested against the updater's own reading of them.
            run.server.route('/' + name.toUtf8(), {200, readFile(served + u'/' + name)});
        }
        QVERIFY(run.start());
        // The two courses are the only rows counted. Building the text through MergeResult keeps
        // this test free of the report's wording.
        const QString report = zr::MergeResult{{2, 0, 0, 0, 0, 0, 0}}.reportText();
        QCOMPARE(run.dialogs.texts(), QStringList{report});
        QCOMPARE(run.result(), u"本次更新完成...."_s);
        QCOMPARE(run.courses(), 2);
        QCOMPARE(readFile(run.folder.file(u"data/guide.htm"_s)), "a guide");
        const zr::IniFile accepted(run.folder.iniPath());
        QCOMPARE(accepted.value(u"config"_s, u"update_before_time"_s), u"2026-12-10 08:00:00"_s);
        QCOMPARE(accepted.value(u"zarudava"_s, u"update_published"_s),
                 now.toUTC().toString(u"yyyy-MM-ddTHH:mm:ssZ"_s));

        // Offered again (the main program passes the time it read at its start), the same
        // publication is no newer than the one accepted.
        const Snapshot installed = run.snapshot();
        // The list still looks newer than the 2026-12-01 passed by open(), so the refusal comes
        // from the stored publication time, and an equal time is enough for it.
        QVERIFY(run.start());
        QCOMPARE(run.dialogs.calls().size(), 2);
        QVERIFY2(run.dialogs.texts().last().contains(u"拒绝退回旧的更新"_s),
                 qPrintable(run.dialogs.texts().last()));
        QVERIFY(run.snapshot() == installed);
    }

    void brokenBankDownloadResumes_data() {
        QTest::addColumn<bool>("serverRanges");
        // The first column says whether the server honours a Range header on the second run, the
        // second whether the partial file is altered between the runs.
        QTest::addColumn<bool>("keptBytesDamaged");
        QTest::newRow("server continues at the range") << true << false;
        QTest::newRow("server ignores ranges") << false << false;
        QTest::newRow("kept bytes damaged meanwhile") << true << true;
    }
    void brokenBankDownloadResumes() {
        QFETCH(bool, serverRanges);
        QFETCH(bool, keptBytesDamaged);
        Run run;
        run.publish(utc(2026, 12, 10), utc(2027, 1, 10));
        // Rounds down: for a bank of 101 bytes the first run keeps 50 and 51 remain, which is why
        // the rest is later computed as size minus half.
        const qsizetype half = run.bank.size() / 2;
        run.server.route("/sys.htm",
                         {.status = 200, .body = run.bank, .cutAfter = half, .cutCleanly = true});
        const Snapshot before = run.snapshot();
        QVERIFY(run.start());
        QVERIFY2(run.dialogs.texts().value(0).contains(u"下载不完整"_s),
                 qPrintable(run.dialogs.texts().value(0)));
        QVERIFY(run.snapshot() == before);
        // The partial file holds exactly the bytes received, so its length is the offset at which
        // the next run continues.
        QCOMPARE(readFile(run.partial()), run.bank.left(half));

        if (keptBytesDamaged) {
            QByteArray kept = run.bank.left(half);
            // One flipped bit leaves the length as it was, so the second run still asks for the
            // same range.
            kept[10] = char(kept[10] ^ 1);
            writeFile(run.partial(), kept);
        }
        // Replaces the route that broke off; the whole bank is available from now on.
        run.server.route("/sys.htm", {.status = 200, .body = run.bank, .ranges = serverRanges});
        const qint64 sentBefore = run.server.bodyBytesSent();
        QVERIFY(run.start());
        // The second run asks for the bank from where the first one broke off.
        const qsizetype second = run.server.requests().lastIndexOf("/up.txt");
        QCOMPARE(run.server.requests().mid(second, 3),
                 (QList<QByteArray>{"/up.txt", "/up.txt.sig", "/sys.htm"}));
        // The header log runs parallel to the request log, so second + 2 is the bank's request.
        // The range has no end: everything from the first missing byte on.
        QVERIFY(
            run.server.requestHeaders()
                .at(second + 2)
                .contains(QByteArray("\r\nRange: bytes=" + QByteArray::number(half) + "-\r\n")));
        if (keptBytesDamaged) {
            // The whole file's hash shows the damage; nothing is merged, nothing is kept.
            QVERIFY2(run.dialogs.texts().last().contains(u"SHA-256 与签名清单不符"_s),
                     qPrintable(run.dialogs.texts().last()));
            QVERIFY(run.snapshot() == before);
            QVERIFY(!QFile::exists(run.partial()));
            return;
        }
        // Only the missing half of the bank crossed the line the second time, unless the server
        // ignores ranges.
        const qint64 bankSent = serverRanges ? run.bank.size() - half : run.bank.size();
        QCOMPARE(run.server.bodyBytesSent() - sentBefore,
                 kList.size() + run.manifest.size() + bankSent + qint64(strlen("new page")));
        QCOMPARE(run.dialogs.calls().size(), 2);  // the broken first run's box and the report
        QCOMPARE(run.result(), u"本次更新完成...."_s);
        QCOMPARE(run.courses(), 2);
        QCOMPARE(readFile(run.folder.file(u"update/sys.htm"_s)), run.bank);
        QVERIFY(!QFile::exists(run.partial()));
        // The hash file kept beside the partial download must go with it.
        QVERIFY(!QFile::exists(run.partial() + u".sha256"_s));
    }

    // "取消" in the middle of the bank: the run ends as cancelled, nothing changes, and what
    // arrived is kept for the next start.
    void cancelStopsTheTransfer() {
        Run run;
        run.publish(utc(2026, 12, 10), utc(2027, 1, 10));
        // The delay stretches the body out, so that there is a middle in which to cancel.
        run.server.route("/sys.htm", {.status = 200, .body = run.bank, .dripMs = 2});
        const Snapshot before = run.snapshot();
        // start() would wait for the end of the run, so the window is opened and the button
        // pressed by hand here.
        run.open();
        QSignalSpy done(run.window.get(), &zr::Tupdate_tools::runFinished);
        run.window->findChild<QPushButton*>(u"SpeedButton24"_s)->click();
        auto* transfer = run.window->findChild<QLabel*>(u"transferText"_s);
        const QString whole = u" / "_s + zr::byteText(run.bank.size());
        // Cancelling waits until the label names the bank with its full size and more than 140
        // body bytes have gone out. The macro keeps the event loop turning, which the transfer
        // needs to move on.
        QTRY_VERIFY_WITH_TIMEOUT(transfer->text().startsWith(u"sys.htm: "_s) &&
                                     transfer->text().contains(whole) &&
                                     run.server.bodyBytesSent() > kList.size() + 100,
                                 10000);
        auto* cancel = run.window->findChild<QPushButton*>(u"cancelButton"_s);
        QVERIFY(cancel->isVisible());
        cancel->click();
        // The cancel may end the run inside click(), before wait() could see the signal.
        QVERIFY(done.count() == 1 || done.wait(10000));
        QCOMPARE(run.result(), u"本次更新已取消...."_s);
        // Cancelling is no failure, so no box is shown.
        QVERIFY(run.dialogs.calls().isEmpty());
        QVERIFY(run.snapshot() == before);
        QCOMPARE(readFile(run.folder.file(u"update/sys.htm"_s)), "old download");
        const QByteArray kept = readFile(run.partial());
        QVERIFY(!kept.isEmpty() && kept.size() < run.bank.size());
        // How much arrived depends on timing, so only a true beginning of the bank is asked for.
        // This also catches a missing file, whose marker text would pass the size check above.
        QCOMPARE(kept, run.bank.left(kept.size()));
    }

    void windowSaysWhetherUpdatesAreVerified() {
        // Without a key the [zarudava] section is left out of main.ini. The note is read from a
        // window that was only opened, so it has to be there before anything is started.
        for (const bool trusted : {false, true}) {
            Run run(trusted);
            run.open();
            const QString note = run.window->findChild<QLabel*>(u"trustNote"_s)->text();
            QVERIFY2(note.contains(trusted ? u"须经签名验证"_s : u"未经签名验证"_s),
                     qPrintable(note));
        }
    }
};

QTEST_MAIN(SignedUpdateTest)
#include "SignedUpdateTest.moc"
