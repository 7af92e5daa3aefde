/*
 * Checks the tables of a question bank against column names, widths and table names written out by
 * hand, then how rows behave in them: default flags, the insert that fills tmp from four tables,
 * and unique keys. The last tests turn to files: creating a bank over an existing one, and opening
 * something that is not a bank. Each test makes its own temporary folder and database, so no rows
 * or files pass from one test to another and their order does not matter.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "TempProgramFolder.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace {

// Splits at each single blank, so a double blank would put an empty name in the list. Where a list
// runs over several literals, each piece but the last therefore ends in exactly one blank.
QStringList words(const char* list) {
    return QString::fromLatin1(list).split(u' ');
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data runs before the one it is named
// after, which is then called once for each row and gets the row's values through QFETCH.
class SchemaTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The order of the columns matters as much as their names: statements such as "insert into
    // ma_id values (...)" name no columns, so a swapped pair would put values in the wrong fields
    // without an error.
    void columnsInStoredOrder_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("ma_id") << u"ma_id"_s << words("m_id m_name m_speaker m_down");
        QTest::newRow("cap_id") << u"cap_id"_s << words("c_id c_name m_id m_type");
        QTest::newRow("ex_page_id")
            << u"ex_page_id"_s
            << words(
                   "c_id p_id p_type p_subject_name p_a p_b p_c p_d p_e p_f p_anwser "
                   "p_anwser_memo p_mask p_ok_mask p_score");
        QTest::newRow("test_page")
            << u"test_page"_s
            << words(
                   "page_id p_id p_a p_b p_c p_d p_e p_f p_answer p_do_yn p_real_yn p_mask "
                   "p_ok_mask p_first_answer p_score");
        QTest::newRow("page_total")
            << u"page_total"_s
            << words("page_id p_true p_false p_nothing p_doing p_time p_type p_score");
        QTest::newRow("tmp_id") << u"tmp_id"_s << words("p_id p_score");
        // The columns of ma_id, cap_id, ex_page_id and test_page side by side, 4 + 4 + 15 + 15 =
        // 38. A name that occurs in two of them gets a prefix for its table, a_ to d_ in that
        // order: m_id becomes a_m_id and b_m_id. p_anwser and p_answer differ in spelling, so both
        // stay bare.
        QTest::newRow("tmp")
            << u"tmp"_s
            << words(
                   "a_m_id m_name m_speaker m_down b_c_id c_name b_m_id m_type c_c_id c_p_id "
                   "p_type p_subject_name c_p_a c_p_b c_p_c c_p_d c_p_e c_p_f p_anwser "
                   "p_anwser_memo c_p_mask c_p_ok_mask c_p_score page_id d_p_id d_p_a d_p_b "
                   "d_p_c d_p_d d_p_e d_p_f p_answer p_do_yn p_real_yn d_p_mask d_p_ok_mask "
                   "p_first_answer d_p_score");
        QTest::newRow("user_logon") << u"user_logon"_s << words("user_name user_pass");
        QTest::newRow("soft_text") << u"soft_text"_s << words("name s_left s_top");
        QTest::newRow("ks_ad") << u"ks_ad"_s << words("ks_way ks_url ks_type");
        QTest::newRow("ks_dg") << u"ks_dg"_s << words("ks_name ks_url ks_type");
        QTest::newRow("ks_net") << u"ks_net"_s << words("c_id n_id n_name n_speaker n_url n_file");
    }
    void columnsInStoredOrder() {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        // The same list is held against the database on disk and against the program's own
        // description of the table, so neither can change without the other.
        QCOMPARE(db.columnNames(table), columns);
        QCOMPARE(zr::bankTable(table).columnNames(), columns);
    }

    void noOtherTables() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        // SQLite lists its own helper tables here too, so a column declared autoincrement would
        // add sqlite_sequence and fail the test. The query sorts by name, so the expected list has
        // to stay in alphabetical order.
        zr::Statement tables =
            db.prepare(u"select name from sqlite_master where type='table' order by name"_s);
        QStringList names;
        while (tables.next()) {
            names << tables.text(0);
        }
        QCOMPARE(names, words("cap_id ex_page_id ks_ad ks_dg ks_net ma_id page_total soft_text "
                              "test_page tmp tmp_id user_logon"));
    }

    void declaredWidths() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        zr::Statement info = db.prepare(u"pragma table_info(page_total)"_s);
        QHash<QString, QString> types;
        while (info.next()) {
            types.insert(info.text(u"name"_s), info.text(u"type"_s));
        }
        QCOMPARE(types[u"page_id"_s], u"varchar(14)"_s);
        QCOMPARE(types[u"p_true"_s], u"varchar(4)"_s);
        QCOMPARE(types[u"p_type"_s], u"varchar(8)"_s);
        // The sample time has 10 characters, well inside the declared 20.
        QVERIFY(u"12小时30分45秒"_s.size() <= 20);
        QCOMPARE(types[u"p_time"_s], u"varchar(20)"_s);
        QCOMPARE(types[u"p_score"_s], u"double"_s);
    }

    void yesNoColumnsStartFalse() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        // Names only five of the fifteen columns; the ten flags read below must get their values
        // from the table's defaults.
        db.exec(
            u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_score) "
            u"values (?, ?, ?, ?, ?)"_s,
            {u"20261215101010"_s, u"q1"_s, u"您还未做.."_s, u"您还未做.."_s, 0.5});
        zr::Statement row = db.prepare(u"select * from test_page"_s);
        QVERIFY(row.next());
        for (const char* flag : {"p_a", "p_b", "p_c", "p_d", "p_e", "p_f", "p_do_yn", "p_real_yn",
                                 "p_mask", "p_ok_mask"}) {
            // Null is tested separately because a null QVariant also gives 0 from toInt(), so the
            // number alone would not show that a default was stored.
            const QVariant value = row.value(QString::fromLatin1(flag));
            QVERIFY2(!value.isNull() && value.toInt() == 0, flag);
        }
        QCOMPARE(row.text(u"p_answer"_s), u"您还未做.."_s);
    }

    void fourTableInsertFillsTmpByName() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        db.exec(u"insert into ma_id values ('M1', '信息安全基础', '0', 'http://dl/x.zip')"_s);
        db.exec(u"insert into cap_id values ('C1', '第一章', 'M1', '1')"_s);
        db.exec(u"insert into cap_id values ('C2', '第二章', 'M1', '1')"_s);
        // Fifteen values by position. The fixed 1 and 0 near the end are p_mask and p_ok_mask;
        // test_page starts both at 0, so the checks below can tell which table a mask came from.
        const QString question =
            u"insert into ex_page_id values (?, ?, ?, ?, 'A1', 'B1', '-', '-', '-', '-', ?, "
            u"'memo', 1, 0, ?)"_s;
        db.exec(question, {u"C1"_s, u"P1"_s, u"1"_s, u"题一"_s, u"A"_s, 0.5});
        db.exec(question, {u"C2"_s, u"P2"_s, u"3"_s, u"题二"_s, u"B"_s, 0.5});
        db.exec(question, {u"C1"_s, u"P3"_s, u"2"_s, u"题三"_s, u"AB"_s, 1.0});
        const QString record =
            u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_score) "
            u"values (?, ?, '您还未做..', '您还未做..', ?)"_s;
        // Written in an order that differs from the questions' own, as a random draw would.
        db.exec(record, {u"K1"_s, u"P3"_s, 1.0});
        db.exec(record, {u"K1"_s, u"P1"_s, 0.5});
        // P2 is also in another record, K2. This row must stay out of tmp when K1 is asked for,
        // although its question matches.
        db.exec(record, {u"K2"_s, u"P2"_s, 0.5});
        db.exec(record, {u"K1"_s, u"P2"_s, 0.5});
        // Sets the flag on one row of K1 only, so a join that paired records with the wrong
        // questions would show it on P2 or P3.
        db.exec(u"update test_page set p_ok_mask=1 where p_id='P1' and page_id='K1'"_s);

        // Four records are stored, three of them under K1, and the insert must report just those
        // three.
        QCOMPARE(db.exec(zr::kFillTmpSql, {u"K1"_s}), 3);

        // The order clause is appended to the query because SQL promises no order without one. The
        // expected result is P3, P1, P2, the order the K1 records were inserted in, not the order
        // of the questions or their ids.
        zr::Statement rows = db.prepare(u"select * from tmp"_s + zr::kWrittenOrder);
        QStringList order;
        while (rows.next()) {
            order << rows.text(u"c_p_id"_s);
            QCOMPARE(rows.text(u"d_p_id"_s), rows.text(u"c_p_id"_s));
            QCOMPARE(rows.text(u"a_m_id"_s), u"M1"_s);
            QCOMPARE(rows.text(u"b_m_id"_s), u"M1"_s);
            QCOMPARE(rows.text(u"b_c_id"_s), rows.text(u"c_c_id"_s));
            QCOMPARE(rows.text(u"page_id"_s), u"K1"_s);
            QCOMPARE(rows.text(u"m_down"_s), u"http://dl/x.zip"_s);
            // The question holds 1 and its record holds the default 0, so a 1 here must have come
            // from ex_page_id.
            QCOMPARE(rows.integer(u"c_p_mask"_s), 1);
            QCOMPARE(rows.text(u"p_answer"_s), u"您还未做.."_s);
            // Only P1 was marked in K1. The questions' own p_ok_mask is 0 throughout, so the 1 can
            // come only from test_page.
            QCOMPARE(rows.integer(u"d_p_ok_mask"_s), rows.text(u"c_p_id"_s) == u"P1"_s ? 1 : 0);
            QCOMPARE(rows.real(u"d_p_score"_s), rows.real(u"c_p_score"_s));
        }
        QCOMPARE(order, (QStringList{u"P3"_s, u"P1"_s, u"P2"_s}));
    }

    void keysAreUnique_data() {
        QTest::addColumn<QString>("insert");
        QTest::newRow("course") << u"insert into ma_id (m_id, m_name) values ('M1', 'x')"_s;
        // This row names course M1 and the question row names chapter C1, neither of which is in
        // the bank. The first insert must still succeed, so a parent row is not required.
        QTest::newRow("chapter") << u"insert into cap_id (c_id, m_id) values ('C1', 'M1')"_s;
        QTest::newRow("question")
            << u"insert into ex_page_id (c_id, p_id, p_type) values ('C1', 'P1', '1')"_s;
        QTest::newRow("summary") << u"insert into page_total (page_id) values ('K1')"_s;
    }
    void keysAreUnique() {
        QFETCH(QString, insert);
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        // The first insert stands outside the macro on purpose: if it failed for a reason other
        // than a duplicate key, the exception would fail the test rather than satisfy it.
        db.exec(insert);
        QVERIFY_THROWS_EXCEPTION(zr::DbError, db.exec(insert));
    }

    void newBankRefusesAnExistingFile() {
        zr::test::TempProgramFolder folder;
        // Relies on the folder having put a bank at this path when it was constructed, as open()
        // is not called here.
        QVERIFY_THROWS_EXCEPTION(zr::DbError, zr::createBank(folder.bankPath()));
    }

    // A file that is not a bank is refused and left byte for byte as it was: opening must not
    // switch it to write-ahead logging (a 0-byte file became a 4 kB database that way).
    void notABankIsLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty file") << u"empty"_s;
        QTest::newRow("another program's database") << u"foreign"_s;
    }
    void notABankIsLeftAlone() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"sys.htm"_s);
        // Opening for writing creates the file with 0 bytes, and the temporary QFile closes it at
        // the end of the statement.
        QFile(path).open(QIODevice::WriteOnly);
        if (kind == u"foreign"_s) {
            // SQLite takes a 0-byte file for an empty database, so the table can be created in it
            // directly. The block ends the connection's life before the bytes are read for
            // comparison.
            zr::Database db(path);
            db.exec(u"create table notes (text text)"_s);
            db.exec(u"insert into notes values (?)"_s, {u"hello"_s});
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        try {
            zr::openBank(path);
            QFAIL("a file that is not a bank was opened");
        } catch (const zr::DbError& error) {
            // The text is checked as well as the type, since a DbError for another reason, such as
            // a file that cannot be opened, would not show that the contents were recognised.
            QVERIFY2(error.message().contains(u"not a question bank"_s), error.what());
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // The folder must hold this one file only: a -wal, -shm or -journal file beside it would
        // show that SQLite had begun to work on it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"sys.htm"_s});
    }
};

QTEST_GUILESS_MAIN(SchemaTest)
#include "SchemaTest.moc"
