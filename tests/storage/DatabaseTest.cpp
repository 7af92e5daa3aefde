/*
 * Exercises the database layer on real bank files, each test in a temporary program folder of its
 * own, so no rows pass from one test to another. A test opens one or more connections, usually
 * adds courses to ma_id, and judges the result by reading the rows back. Where locking or
 * visibility matters, two connections share the file, since one connection always sees its own
 * uncommitted work. Blocks close a connection, statement or transaction at a chosen moment, and
 * the checks after them depend on that order. Failures are expected as DbError.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <optional>
#include <thread>

#include "TempProgramFolder.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

class DatabaseTest : public QObject {
    Q_OBJECT

    static void overwrite(const QString& path, qint64 offset, const QByteArray& bytes) {
        // ReadWrite keeps the rest of the file, where WriteOnly alone would truncate it. A failed
        // check here returns from this helper only, not from the calling test.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(offset));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    static QByteArray readAll(const QString& path) {
        QFile file(path);
        // A file that cannot be opened gives the same empty result as an empty one, so callers
        // that must tell them apart test for existence first.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void addCourse(zr::Database& db, const QString& id) {
        // The id is used twice, as the key and at the end of the name: M1 is stored with the name
        // 课程M1.
        db.exec(u"insert into ma_id (m_id, m_name) values (?, ?)"_s, {id, QString(u"课程"_s + id)});
    }

private Q_SLOTS:
    void passwords_data() {
        QTest::addColumn<QByteArray>("created");
        QTest::addColumn<QByteArray>("opened");
        QTest::addColumn<bool>("opens");
        // An empty password means a plain, unencrypted file. The last row covers the reverse
        // mistake: a password given for a plain file must fail too, not be ignored.
        QTest::newRow("right password") << QByteArray("pw-题库") << QByteArray("pw-题库") << true;
        QTest::newRow("wrong password") << QByteArray("pw-题库") << QByteArray("pw") << false;
        QTest::newRow("password missing") << QByteArray("pw-题库") << QByteArray() << false;
        QTest::newRow("no password") << QByteArray() << QByteArray() << true;
        QTest::newRow("password on a plain file") << QByteArray() << QByteArray("pw") << false;
    }
    void passwords() {
        QFETCH(QByteArray, created);
        QFETCH(QByteArray, opened);
        QFETCH(bool, opens);
        zr::test::TempProgramFolder folder(created);
        {
            // The block closes this connection before the file is opened again, so what is read
            // below comes from a fresh opening.
            zr::Database db = folder.open();
            addCourse(db, u"M1"_s);
        }
        if (opens) {
            zr::Database db = zr::openBank(folder.bankPath(), opened);
            QCOMPARE(db.scalar(u"select m_name from ma_id"_s).toString(), u"课程M1"_s);
        } else {
            // A wrong password, a missing one and a needless one must all end in the same engine
            // message, because the content does not read as a database under that key.
            try {
                zr::openBank(folder.bankPath(), opened);
                QFAIL("opened with the wrong key");
            } catch (const zr::DbError& error) {
                QVERIFY2(error.message().contains(u"not a database"_s), error.what());
            }
        }
    }

    void unusableFilesFailAtOpen_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("missing") << u"missing"_s;
        QTest::newRow("text file") << u"text"_s;
        QTest::newRow("damaged header") << u"header"_s;
        QTest::newRow("empty file") << u"empty"_s;
        QTest::newRow("other database") << u"other"_s;
    }
    void unusableFilesFailAtOpen() {
        QFETCH(QString, damage);
        zr::test::TempProgramFolder folder;
        const QString path = folder.bankPath();
        if (damage == u"missing"_s) {
            QVERIFY(QFile::remove(path));
        } else if (damage == u"text"_s || damage == u"empty"_s) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (damage == u"text"_s) {
                file.write(QByteArray(4096, 'x'));
            }
        } else if (damage == u"header"_s) {
            // Only the first 100 bytes, the length of the SQLite file header, are spoilt; the rest
            // of the bank stays as it was.
            overwrite(path, 0, QByteArray(100, '\x5a'));
        } else {
            QVERIFY(QFile::remove(path));
            // This file is a sound database that merely lacks the bank's tables, so opening it as
            // such is not enough to accept it. The connection closes at the end of this branch,
            // before the content is recorded.
            zr::Database other(path, {}, zr::Database::Mode::CreateIfMissing);
            other.exec(u"create table notes (text)"_s);
        }
        // The word stands in for an absent file, so the comparison below also catches a failed
        // opening that creates one.
        const QByteArray before = QFile::exists(path) ? readAll(path) : QByteArray("missing");
        QVERIFY_THROWS_EXCEPTION(zr::DbError, zr::openBank(path));
        // Nothing is written to a file that is not known to be a bank.
        QCOMPARE(QFile::exists(path) ? readAll(path) : QByteArray("missing"), before);
        QVERIFY(!QFile::exists(path + u"-wal"_s));
    }

    void twoConnectionsShareTheFile() {
        zr::test::TempProgramFolder folder("shared");
        zr::Database writer = folder.open();
        zr::Database reader = folder.open();
        // Reading before the write as well makes sure that the reader picks up a commit made after
        // it first looked at the file.
        QCOMPARE(reader.scalar(u"select count(*) from ma_id"_s).toInt(), 0);
        addCourse(writer, u"M1"_s);
        QCOMPARE(reader.scalar(u"select count(*) from ma_id"_s).toInt(), 1);
        {
            // A reader in the middle of a statement does not block the writer (WAL).
            zr::Statement open = reader.prepare(u"select m_id from ma_id"_s);
            QVERIFY(open.next());
            // The statement still stands on a row and holds its older view of the data. The block
            // then destroys it, so the next count starts a new read and finds both courses.
            addCourse(writer, u"M2"_s);
        }
        QCOMPARE(reader.scalar(u"select count(*) from ma_id"_s).toInt(), 2);
    }

    // The program and the updater write the same file: a write while the other holds the
    // write lock waits for it instead of failing at once with "database is locked".
    void writeWaitsForAnotherWriter() {
        zr::test::TempProgramFolder folder("busy");
        zr::Database holder = folder.open();
        zr::Database waiter = folder.open();
        // Immediate takes the write lock now, not at the first write, so the other connection is
        // sure to meet it.
        holder.exec(u"begin immediate"_s);
        addCourse(holder, u"M1"_s);
        // The commit comes from a second thread because the main thread is by then blocked in its
        // own insert. Until the join the main thread leaves holder alone.
        std::thread release([&holder] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            holder.exec(u"commit"_s);
        });
        bool written = false;
        // The error is caught here so that the join is always reached: destroying a thread that is
        // still joinable ends the whole program. The check of written comes after the join for the
        // same reason, as a failed QVERIFY returns at once.
        try {
            addCourse(waiter, u"M2"_s);
            written = true;
        } catch (const zr::DbError& error) {
            qWarning() << error.message();
        }
        release.join();
        QVERIFY(written);
        QCOMPARE(waiter.scalar(u"select count(*) from ma_id"_s).toInt(), 2);
    }

    // The copy holds the bank as it was before the work: every committed row, also those still
    // in the log, and nothing of the work; also while another connection reads an older state
    // and keeps the log from being emptied. Work that fails commits nothing and keeps the
    // older copy.
    void backupBeforeWork() {
        const QByteArray key = "backup-key";
        zr::test::TempProgramFolder folder(key);
        const QString copyPath = folder.file(u"data/copy.htm"_s);
        zr::Database writer = folder.open();
        // Joins the ids into one text such as M1,M2, so a single comparison shows both which rows
        // are there and that there are no others.
        const auto coursesIn = [](zr::Database& db) {
            return db.scalar(u"select group_concat(m_id) from ma_id"_s).toString();
        };
        // Opens the copy with the bank's own key and closes it again before returning, so it is
        // not held open when the next backup replaces it.
        const auto copied = [&] {
            zr::Database copy(copyPath, key);
            return coursesIn(copy);
        };
        addCourse(writer, u"M1"_s);
        // A log with content shows that M1 may not have reached the main file yet, so copying that
        // file alone could lose it.
        QVERIFY(QFileInfo(writer.path() + u"-wal"_s).size() > 0);
        // The copy is taken before the callback runs: it holds M1, while the bank ends with M1 and
        // M2.
        writer.writeWithBackup(copyPath, key, [&] { addCourse(writer, u"M2"_s); });
        QCOMPARE(copied(), u"M1"_s);
        QCOMPARE(coursesIn(writer), u"M1,M2"_s);

        zr::Database reader = folder.open();
        zr::Statement open = reader.prepare(u"select m_id from ma_id"_s);
        // Stepping once pins the reader to the state with M1 and M2. M3 is committed after that,
        // so it must reach the copy from the log.
        QVERIFY(open.next());
        addCourse(writer, u"M3"_s);
        writer.writeWithBackup(copyPath, key, [&] { addCourse(writer, u"M4"_s); });
        QCOMPARE(copied(), u"M1,M2,M3"_s);
        // Ends the pinned read, so the failing case below runs without it.
        open.reset();

        // The insert of M5 succeeds before the second statement fails, so its absence afterwards
        // proves a rollback. A copy made for this run would have held M4 as well; the three ids
        // show that the older one was kept.
        QVERIFY_THROWS_EXCEPTION(zr::DbError, writer.writeWithBackup(copyPath, key, [&] {
            addCourse(writer, u"M5"_s);
            writer.exec(u"insert into no_such_table values (1)"_s);
        }));
        QCOMPARE(coursesIn(writer), u"M1,M2,M3,M4"_s);
        QCOMPARE(copied(), u"M1,M2,M3"_s);
        QVERIFY(!QFile::exists(copyPath + u".draft"_s));
    }

    void transactionRollsBackUnlessCommitted() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        try {
            // The failing insert leaves the block before commit(), and the destructor then undoes
            // M1. Had nothing been thrown, M1 would be committed and the count of 0 below would
            // fail.
            zr::Transaction transaction(db);
            addCourse(db, u"M1"_s);
            db.exec(u"insert into no_such_table values (1)"_s);
            transaction.commit();
        } catch (const zr::DbError& error) {
            QVERIFY(error.message().contains(u"no_such_table"_s));
        }
        QCOMPARE(db.scalar(u"select count(*) from ma_id"_s).toInt(), 0);
        {
            // Using the same connection again shows that the rollback left no transaction open.
            // The count of 1 is M2 alone.
            zr::Transaction transaction(db);
            addCourse(db, u"M2"_s);
            transaction.commit();
        }
        QCOMPARE(db.scalar(u"select count(*) from ma_id"_s).toInt(), 1);
    }

    // A write that need not wait for the device is committed like any other, alone or with the
    // caller's transaction, and every commit after it waits for the device again, also when
    // the statement fails.
    void unflushedWriteLeavesLaterCommitsFlushed_data() {
        QTest::addColumn<bool>("inTransaction");
        QTest::addColumn<bool>("committed");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("courses");
        // The column committed may be true only together with inTransaction, since the test
        // commits through an optional that is otherwise empty. The last column is the number of
        // rows another connection sees at the end.
        QTest::newRow("alone") << false << false << false << 1;
        QTest::newRow("alone, failing") << false << false << true << 0;
        QTest::newRow("in a committed transaction") << true << true << false << 1;
        QTest::newRow("in a transaction rolled back") << true << false << false << 0;
    }

    void unflushedWriteLeavesLaterCommitsFlushed() {
        QFETCH(bool, inTransaction);
        QFETCH(bool, committed);
        QFETCH(bool, fails);
        QFETCH(int, courses);
        zr::test::TempProgramFolder folder("unflushed");
        zr::Database writer = folder.open();
        zr::Database reader = folder.open();
        QCOMPARE(writer.scalar(u"pragma journal_mode"_s).toString(), u"wal"_s);
        // Full is the level that waits for the device at every commit in WAL mode. It is set
        // before any transaction begins, as SQLite does not change it inside one.
        writer.execScript(u"pragma synchronous=full"_s);
        const QString sql = fails ? u"insert into ma_id (no_such_column) values (?)"_s
                                  : u"insert into ma_id (m_id, m_name) values (?, 'x')"_s;
        {
            // The optional allows a transaction in some rows only. Its end at the close of the
            // block rolls back what was not committed, before the reader counts.
            std::optional<zr::Transaction> transaction;
            if (inTransaction) {
                transaction.emplace(writer);
            }
            if (fails) {
                QVERIFY_THROWS_EXCEPTION(zr::DbError, writer.execUnflushed(sql, {u"M1"_s}));
            } else {
                // The result is the number of rows changed.
                QCOMPARE(writer.execUnflushed(sql, {u"M1"_s}), 1);
            }
            if (committed) {
                transaction->commit();
            }
        }
        // Counted by the other connection, because the writer would also see rows it has not
        // committed.
        QCOMPARE(reader.scalar(u"select count(*) from ma_id"_s).toInt(), courses);
        // SQLite reports full as 2, so the level set above is back in force after each of the four
        // rows, the failing one included.
        QCOMPARE(writer.scalar(u"pragma synchronous"_s).toInt(), 2);
    }

    void valuesAreBoundNeverSpliced() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        // Spliced into the statement, this text would close the string and the value list and
        // begin a delete. Bound, it is an ordinary id: it is found by equality, and M1 survives
        // beside it.
        const QString hostile = u"x'); delete from ma_id; --"_s;
        addCourse(db, u"M1"_s);
        addCourse(db, hostile);
        QCOMPARE(db.scalar(u"select count(*) from ma_id where m_id=?"_s, {hostile}).toInt(), 1);
        QCOMPARE(db.scalar(u"select count(*) from ma_id"_s).toInt(), 2);
    }

    void rowsByPositionAndName() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        // No columns are named, so the eight values must follow the table's own order. The score
        // is passed as a number, the others as text.
        db.exec(u"insert into page_total values (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {u"20261215093000"_s, u"9"_s, u"11"_s, u"8"_s, u"12"_s, u"2分5秒"_s, u"章节练习"_s,
                 4.5});
        zr::Statement row =
            db.prepare(u"select * from page_total where page_id=?"_s, {u"20261215093000"_s});
        QVERIFY_THROWS_EXCEPTION(zr::DbError, row.text(0));  // no current row yet
        QVERIFY(row.next());
        QCOMPARE(row.columnCount(), 8);
        QCOMPARE(row.text(1), u"9"_s);
        // Names match in any letter case; P_TIME finds the value inserted at position 5.
        QCOMPARE(row.text(u"P_TIME"_s), u"2分5秒"_s);
        QCOMPARE(row.real(u"p_score"_s), 4.5);
        QCOMPARE(row.value(6).toString(), u"章节练习"_s);
        QVERIFY_THROWS_EXCEPTION(zr::DbError, row.value(u"no_column"_s));
        // Positions run from 0 to 7, so 8 is the first one out of range. It must throw, not give
        // an empty value.
        QVERIFY_THROWS_EXCEPTION(zr::DbError, row.value(8));
        QVERIFY(!row.next());
    }

    void badStatementCarriesTheEngineText() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        try {
            db.exec(u"select nothing from ma_id"_s);
            QFAIL("a bad statement ran");
        } catch (const zr::DbError& error) {
            // Compared whole, so the message must be the engine's own text with nothing put before
            // or after it.
            QCOMPARE(error.message(), u"no such column: nothing"_s);
        }
    }

    void rekeyChangesThePassword() {
        zr::test::TempProgramFolder folder("old");
        {
            // The course is added under the old password and the connection closed, so the count
            // at the end shows that the rows survive the change and can be read with the new one.
            zr::Database db = folder.open();
            addCourse(db, u"M1"_s);
            db.rekey("new");
        }
        QVERIFY_THROWS_EXCEPTION(zr::DbError, zr::openBank(folder.bankPath(), "old"));
        zr::Database db = zr::openBank(folder.bankPath(), "new");
        QCOMPARE(db.scalar(u"select count(*) from ma_id"_s).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "DatabaseTest.moc"
