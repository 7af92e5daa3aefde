/*
 * Checks the folder that publishUpdate lays out for the updater: the bank as sys.htm, the linked
 * files under their relative paths, and the list up.txt. initTestCase() makes one author's bank
 * and two linked files in a temporary folder that all tests share, and each test publishes to a
 * folder of its own. The results are read back with the updater's own list parser and by opening
 * the published bank. Refused calls must leave no list, and an update already in place must stay
 * as it was.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "BankPublish.h"
#include "storage/Errors.h"
#include "storage/ListTime.h"
#include "storage/Schema.h"
#include "updater/UpdateList.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A marker instead of an empty result, so a missing file is not taken for an empty one when
    // compared with expected text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // Creates the parent folder first; "media" does not exist when the video is written, and
    // opening a file does not create folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class BankPublishTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Linked files are given as relative paths such as "guide.htm" and are found from the
        // current folder, which holds for the whole process. The tests after this one depend on
        // it.
        QDir::setCurrent(m_dir.path());
        // The bank is closed when this function returns, before a test publishes it.
        zr::Database bank = zr::createBank(m_dir.filePath(u"author.htm"_s), "pw");
        bank.exec(u"insert into ma_id (m_id, m_name) values ('M1', '课程')"_s);
        writeFile(m_dir.filePath(u"guide.htm"_s), "guide");
        writeFile(m_dir.filePath(u"media/第 1 课.mp4"_s), "video");
    }

    void laysOutWhatTheUpdaterReads() {
        const QString folder = m_dir.filePath(u"server"_s);
        // A fixed time makes the list's text predictable; the hour, minute and second 22, 5 and 9
        // must come out as 22:05:09.
        const QDateTime now(QDate(2026, 12, 15), QTime(22, 5, 9));
        QCOMPARE(zr::bankio::publishUpdate(folder, u"author.htm"_s, "pw",
                                           {u"guide.htm"_s, u"media/第 1 课.mp4"_s}, now),
                 u"2026-12-15 22:05:09"_s);

        const zr::UpdateList list = zr::parseUpdateList(readFile(folder + u"/up.txt"_s));
        // An unreadable time becomes an invalid QDateTime, which differs from now and fails the
        // comparison.
        QCOMPARE(zr::readListTime(list.listTime).value_or(QDateTime()), now);
        // The bank comes first and is called sys.htm, although the author's file is author.htm;
        // the linked files follow in the order given.
        QCOMPARE(list.entries, (QStringList{u"sys.htm"_s, u"guide.htm"_s, u"media/第 1 课.mp4"_s}));
        QCOMPARE(readFile(folder + u"/guide.htm"_s), "guide");
        QCOMPARE(readFile(folder + u"/media/第 1 课.mp4"_s), "video");
        // One file a static server can hand out as it is, with no journal beside it.
        QVERIFY(!QFile::exists(folder + u"/sys.htm-wal"_s));
        // Opened after the check for sys.htm-wal, because opening a bank in WAL mode could itself
        // create that file.
        zr::Database published(folder + u"/sys.htm"_s, "pw");
        QCOMPARE(published.scalar(u"pragma journal_mode"_s).toString(), u"delete"_s);
        QCOMPARE(published.scalar(u"select m_name from ma_id"_s).toString(), u"课程"_s);
    }

    // A missing linked file is found before anything is written: a folder already serving an
    // update keeps serving it whole.
    void missingLinkedFileChangesNothing() {
        const QString folder = m_dir.filePath(u"serving"_s);
        zr::bankio::publishUpdate(folder, u"author.htm"_s, "pw", {u"guide.htm"_s}, {});
        const QByteArray list = readFile(folder + u"/up.txt"_s);
        const QByteArray bank = readFile(folder + u"/sys.htm"_s);
        {
            // Changes the author's bank between the two calls. Without the new row, a sys.htm
            // written again could equal the old one and go unnoticed. The braces close the bank
            // before it is published.
            zr::Database author = zr::openBank(u"author.htm"_s, "pw");
            author.exec(u"insert into ma_id (m_id, m_name) values ('M2', '新课程')"_s);
        }
        QVERIFY_THROWS_EXCEPTION(zr::FileError,
                                 zr::bankio::publishUpdate(folder, u"author.htm"_s, "pw",
                                                           {u"guide.htm"_s, u"none.htm"_s}, {}));
        QCOMPARE(readFile(folder + u"/up.txt"_s), list);
        QVERIFY(readFile(folder + u"/sys.htm"_s) == bank);

        // A folder that did not exist before the refused call must not exist after it either.
        const QString fresh = m_dir.filePath(u"never"_s);
        QVERIFY_THROWS_EXCEPTION(
            zr::FileError,
            zr::bankio::publishUpdate(fresh, u"author.htm"_s, "pw", {u"none.htm"_s}, {}));
        QVERIFY(!QFile::exists(fresh));
    }

    // Publishing reads the author's bank; it does not switch it to another journal mode.
    void authorsBankKeepsItsJournalMode() {
        const QString path = m_dir.filePath(u"rollback.htm"_s);
        {
            zr::Database bank = zr::createBank(path, "pw");
            QCOMPARE(bank.scalar(u"pragma journal_mode = delete"_s).toString(), u"delete"_s);
        }
        zr::bankio::publishUpdate(m_dir.filePath(u"from-rollback"_s), path, "pw", {}, {});
        zr::Database bank(path, "pw");
        QCOMPARE(bank.scalar(u"pragma journal_mode"_s).toString(), u"delete"_s);
        QVERIFY(!QFile::exists(path + u"-wal"_s));
    }

    void refusesWhatTheUpdaterWouldRefuse() {
        const QString folder = m_dir.filePath(u"refused"_s);
        // A path that leads out of the folder is an InputError, not the FileError of a missing
        // file, and is refused before the folder is created.
        QVERIFY_THROWS_EXCEPTION(
            zr::InputError,
            zr::bankio::publishUpdate(folder, u"author.htm"_s, "pw", {u"../guide.htm"_s}, {}));
        QVERIFY(!QFile::exists(folder));
        // With a wrong password just the list is checked: without up.txt there is no update to
        // announce.
        QVERIFY_THROWS_EXCEPTION(
            zr::DbError, zr::bankio::publishUpdate(folder, u"author.htm"_s, "wrong", {}, {}));
        QVERIFY(!QFile::exists(folder + u"/up.txt"_s));
    }
};

QTEST_GUILESS_MAIN(BankPublishTest)
#include "BankPublishTest.moc"
