/*
 * Builds banks from CSV folders, exports them again and checks that rows, columns and their order
 * survive the way there and back. Each test writes its sources into a new SourceTree, runs
 * buildBank or fillBank, and then looks at the bank by SQL or at the exported files.
 * writeTrickySources() supplies the difficult input that several tests share, while rowsOf() and
 * headerOf() read CSV text with the builder's own parser. The remaining tests cover defaults,
 * accepted spellings, and what a failed build or a repeated export leaves behind.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "BankBuilder.h"
#include "BankExport.h"
#include "Csv.h"
#include "SourceError.h"
#include "SourceTree.h"
#include "storage/QuestionTextIndex.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;
using zr::test::SourceTree;

namespace {

// Rows of one CSV file as column name → text, in file order.
QList<QHash<QString, QString>> rowsOf(const QByteArray& text) {
    const QList<zr::bankio::CsvRecord> records = zr::bankio::parseCsv(text, u"t.csv"_s);
    QList<QHash<QString, QString>> rows;
    // Record 0 is the header, so rows start at 1; with no records at all the loop does not run and
    // records[0] is not touched. A row shorter than the header gets empty text for its missing
    // fields.
    for (qsizetype i = 1; i < records.size(); ++i) {
        QHash<QString, QString> row;
        for (qsizetype c = 0; c < records[0].fields.size(); ++c) {
            row.insert(records[0].fields[c], records[i].fields.value(c));
        }
        rows << row;
    }
    return rows;
}

QStringList headerOf(const QByteArray& text) {
    // value(0) gives an empty record for empty text, so the result is then an empty list.
    return zr::bankio::parseCsv(text, u"t.csv"_s).value(0).fields;
}

// Sources that exercise the CSV form: a header in its own order, quoted commas, quotes and
// line breaks (LF and CRLF), Chinese text, and rows of every table a source may hold, split
// over two folders.
void writeTrickySources(const SourceTree& tree) {
    // The header starts with p_id, while the shared question header puts c_id first. The lines end
    // in CRLF, and the quoted fields hold a CRLF, a single LF, doubled quotes and outer spaces,
    // all of which must come back unchanged.
    tree.write(u"c1/ex_page_id.csv"_s,
               "p_id,c_id,p_type,p_subject_name,p_a,p_b,p_c,p_d,p_e,p_f,p_anwser,p_score,"
               "p_anwser_memo,p_mask,p_ok_mask\r\n"
               "q1,0101,1,\"公式“=SUM(A1,B1)”的作用？\",求和,\"求\"\"平均\"\"\",-,-,-,-,A,0.5,"
               "\"第一行\r\n第二行\",0,0\r\n"
               "q2,0101,2,\"多行\n题目\",甲,乙,丙,丁,戊,己,ACEF,1,,TRUE,false\r\n"
               "q3,0191,3,判断,对,错,-,-,-,-,B,12.25,\" 留白 \",0,1\r\n");
    // The rows are out of order by chapter and by question number, so an export that sorted them
    // would be noticed. The last numbers, 0.1 and 0.3333333333333333, have no exact binary form
    // and must still come back digit for digit.
    tree.write(u"c2/ex_page_id.csv"_s,
               SourceTree::kQuestionHeader +
                   "0191,q4,1,后加的题,甲,乙,-,-,-,-,B,,0,0,0.1\n"
                   "0101,q0,1,编号小但在后,甲,乙,-,-,-,-,A,,0,0,0.3333333333333333\n");
    tree.write(u"c2/ks_net.csv"_s,
               "c_id,n_id,n_name,n_speaker,n_url,n_file\n0101,1,第一课,0,lesson.htm,1\n"
               "0191,1,\"讲解,一\",http://example.com/a.mp3,http://example.com/a.htm,0\n");
    tree.write(u"c2/soft_text.csv"_s, "name,s_left,s_top\n\"欢迎, 同学\",393,-5\n");
    tree.write(u"c2/ks_ad.csv"_s, "ks_way,ks_url,ks_type\n帮助,help.htm,1\n");
    tree.write(u"c2/ks_dg.csv"_s, "ks_name,ks_url,ks_type\n指南,http://example.com/g,0\n");
    tree.write(u"c2/test_page.csv"_s,
               "page_id,p_id,p_answer,p_first_answer,p_score,p_a\n"
               "20260101080000,q1,您还未做..,您还未做..,0.5,1\n");
    tree.write(u"c2/page_total.csv"_s,
               "page_id,p_true,p_false,p_nothing,p_doing,p_time,p_type,p_score\n"
               "20260101080000,0,1,1,0,12分30秒,章节练习,0\n");
    tree.write(u"c2/tmp_id.csv"_s, "p_id,p_score\nq2,1\n");
    tree.write(u"c2/user_logon.csv"_s, "user_name,user_pass\n考生,\n");
}

QStringList csvFiles(const QString& folder) {
    // Sorted by name, so lists from two folders can be compared directly.
    return QDir(folder).entryList({u"*.csv"_s}, QDir::Files, QDir::Name);
}

}  // namespace

class BankRoundTripTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportKeepsRowsColumnsAndOrder() {
        SourceTree tree;
        writeTrickySources(tree);
        const QString bank = tree.path(u"sys.htm"_s);
        // The order of the folders counts: the rows of c1 are stored before those of c2.
        zr::bankio::buildBank(bank, {tree.path(u"c1"_s), tree.path(u"c2"_s)});
        zr::Database db = zr::openBank(bank);
        zr::bankio::exportBank(db, tree.path(u"out"_s));

        QStringList tables;
        // The expected files come from the schema. An export has no file for an empty table, so a
        // table added to the schema also needs a row in writeTrickySources(), unless it is left
        // out here like tmp.
        for (const zr::TableDef& table : zr::bankTables()) {
            if (table.name != u"tmp"_s) {
                tables << table.name + u".csv"_s;
            }
        }
        // Schema order need not be name order, and csvFiles() sorts by name.
        tables.sort();
        QCOMPARE(csvFiles(tree.path(u"out"_s)), tables);

        // Columns in stored order whatever order the source header had.
        const QByteArray exported = tree.read(u"out/ex_page_id.csv"_s);
        QCOMPARE(headerOf(exported), zr::bankTable(u"ex_page_id"_s).columnNames());

        // Folder c1's rows first, each folder's rows in file order, every field as written.
        const auto sourceRows =
            rowsOf(tree.read(u"c1/ex_page_id.csv"_s)) + rowsOf(tree.read(u"c2/ex_page_id.csv"_s));
        const auto exportedRows = rowsOf(exported);
        // Compared first, so that index i below is valid in both lists.
        QCOMPARE(exportedRows.size(), sourceRows.size());
        for (qsizetype i = 0; i < sourceRows.size(); ++i) {
            // Fields are looked up by column name, since c1's header has another order than the
            // exported one.
            for (auto field = sourceRows[i].begin(); field != sourceRows[i].end(); ++field) {
                QString expected = field.value();
                // Flags are the one kind of field not kept as written: the export has 1 or 0. For
                // q2 the source has TRUE and false, so 1 and 0 are expected.
                if (field.key() == u"p_mask"_s || field.key() == u"p_ok_mask"_s) {
                    expected =
                        expected.compare(u"true"_s, Qt::CaseInsensitive) == 0 || expected == u"1"_s
                            ? u"1"_s
                            : u"0"_s;
                }
                QCOMPARE(exportedRows[i].value(field.key()), expected);
            }
        }
        QCOMPARE(rowsOf(tree.read(u"out/soft_text.csv"_s)).value(0).value(u"name"_s),
                 u"欢迎, 同学"_s);
        // Row 1 is the second row, the one of chapter 0191 with a comma inside its quoted name.
        QCOMPARE(rowsOf(tree.read(u"out/ks_net.csv"_s)).value(1).value(u"n_name"_s), u"讲解,一"_s);
    }

    // A built bank comes with its search index up to date, so no user waits for it.
    void builtBankHasItsSearchIndex() {
        SourceTree tree;
        writeTrickySources(tree);
        const QString bank = tree.path(u"sys.htm"_s);
        zr::bankio::buildBank(bank, {tree.path(u"c1"_s), tree.path(u"c2"_s)});
        zr::Database db = zr::openBank(bank);
        QVERIFY(!zr::questionTextIndexStale(db));
        // Both counts are 5 here: three questions from c1 and two from c2. Comparing them shows
        // that no question was left out of the index.
        QCOMPARE(db.scalar(u"select count(*) from "_s + zr::kQuestionTextIndex).toInt(),
                 db.scalar(u"select count(*) from ex_page_id"_s).toInt());
    }

    // Building from an export and exporting again gives the same files byte for byte.
    void exportBuildsTheSameBank() {
        SourceTree tree;
        writeTrickySources(tree);
        zr::bankio::buildBank(tree.path(u"a.htm"_s), {tree.path(u"c1"_s), tree.path(u"c2"_s)});
        {
            // The braces close the first bank before the second is built from its export.
            zr::Database db = zr::openBank(tree.path(u"a.htm"_s));
            zr::bankio::exportBank(db, tree.path(u"first"_s));
        }
        // One folder replaces the two first sources, so the order of rows across folders has to
        // survive inside the exported files themselves.
        zr::bankio::buildBank(tree.path(u"b.htm"_s), {tree.path(u"first"_s)});
        zr::Database db = zr::openBank(tree.path(u"b.htm"_s));
        zr::bankio::exportBank(db, tree.path(u"second"_s));
        const QStringList files = csvFiles(tree.path(u"first"_s));
        // The lists of files are compared first; otherwise a file present only in the second
        // export would go unnoticed.
        QCOMPARE(csvFiles(tree.path(u"second"_s)), files);
        for (const QString& file : files) {
            QCOMPARE(tree.read(u"second/"_s + file), tree.read(u"first/"_s + file));
        }
    }

    void missingColumnsTakeTheirDefaults() {
        SourceTree tree;
        // Leaves out p_c to p_f, p_anwser_memo and both flags. The flags are expected as 0, the
        // text columns checked below as null.
        tree.write(u"c1/ex_page_id.csv"_s,
                   "c_id,p_id,p_type,p_subject_name,p_a,p_b,p_anwser,p_score\n"
                   "0101,q1,1,题,甲,乙,B,0.5\n");
        // Two different cases in one row: p_score has a column but no text and must be null, while
        // p_do_yn has no column and takes its default 0.
        tree.write(u"c2/test_page.csv"_s, "page_id,p_id,p_score\n20260101080000,q1,\n");
        zr::bankio::buildBank(tree.path(u"sys.htm"_s), {tree.path(u"c1"_s), tree.path(u"c2"_s)});
        zr::Database db = zr::openBank(tree.path(u"sys.htm"_s));
        zr::Statement question =
            db.prepare(u"select p_mask, p_ok_mask, p_c, p_anwser_memo from ex_page_id"_s);
        // A statement has no current row until next() succeeds, so this comes before reading
        // values.
        QVERIFY(question.next());
        QCOMPARE(question.value(0), QVariant(qint64(0)));
        QCOMPARE(question.value(1), QVariant(qint64(0)));
        QVERIFY(question.value(2).isNull());
        QVERIFY(question.value(3).isNull());
        zr::Statement answer = db.prepare(u"select p_score, p_do_yn from test_page"_s);
        QVERIFY(answer.next());
        QVERIFY2(answer.value(0).isNull(), "an empty number must store no value");
        QCOMPARE(answer.value(1), QVariant(qint64(0)));
    }

    void acceptedSpellings_data() {
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("1") << QByteArray("1") << qint64(1);
        QTest::newRow("0") << QByteArray("0") << qint64(0);
        QTest::newRow("true") << QByteArray("true") << qint64(1);
        QTest::newRow("TRUE") << QByteArray("TRUE") << qint64(1);
        QTest::newRow("False") << QByteArray("False") << qint64(0);
    }
    void acceptedSpellings() {
        QFETCH(QByteArray, flag);
        QFETCH(qint64, stored);
        SourceTree tree;
        // Saved by a spreadsheet: a byte-order mark and CRLF line ends.
        tree.write(u"c2/ks_ad.csv"_s,
                   "\xEF\xBB\xBFks_way,ks_url,ks_type\r\n帮助,help.htm," + flag + "\r\n");
        zr::bankio::buildBank(tree.path(u"sys.htm"_s), {tree.path(u"c1"_s), tree.path(u"c2"_s)});
        zr::Database db = zr::openBank(tree.path(u"sys.htm"_s));
        // ks_way is the first column, right behind the byte-order mark. If the mark were kept, the
        // header would not match the column's name.
        QCOMPARE(db.scalar(u"select ks_way from ks_ad"_s).toString(), u"帮助"_s);
        // ks_type is the last field of its line, so a carriage return left in place would spoil
        // the flag.
        QCOMPARE(db.scalar(u"select ks_type from ks_ad"_s), QVariant(stored));
    }

    // A failure in a late table takes back the rows of the earlier ones.
    void fillIsOneTransaction() {
        SourceTree tree;
        tree.write(u"c2/ks_net.csv"_s,
                   "c_id,n_id,n_name,n_speaker,n_url,n_file\n0109,1,课,0,0,0\n");
        // Uses createBank and fillBank in place of buildBank, because the counts below need a bank
        // that is still open after the failure.
        zr::Database db = zr::createBank(tree.path(u"sys.htm"_s));
        QVERIFY_THROWS_EXCEPTION(
            zr::bankio::SourceError,
            zr::bankio::fillBank(db, {tree.path(u"c1"_s), tree.path(u"c2"_s)}));
        QCOMPARE(db.scalar(u"select count(*) from ma_id"_s).toInt(), 0);
        QCOMPARE(db.scalar(u"select count(*) from ex_page_id"_s).toInt(), 0);
    }

    // Refusing to overwrite must not remove what is there.
    void existingFileIsKept() {
        SourceTree tree;
        // The content is no database, so the refusal has to rest on the file being there and not
        // on what it holds.
        tree.write(u"sys.htm"_s, "someone's bank");
        QVERIFY_THROWS_EXCEPTION(
            zr::FileError, zr::bankio::buildBank(tree.path(u"sys.htm"_s), {tree.path(u"c1"_s)}));
        QCOMPARE(tree.read(u"sys.htm"_s), QByteArray("someone's bank"));
    }

    void missingFolderFails() {
        SourceTree tree;
        // c1 is good and comes first, so the failure on c3 must also leave no bank holding c1's
        // rows.
        QVERIFY_THROWS_EXCEPTION(zr::FileError,
                                 zr::bankio::buildBank(tree.path(u"sys.htm"_s),
                                                       {tree.path(u"c1"_s), tree.path(u"c3"_s)}));
        QVERIFY(!QFile::exists(tree.path(u"sys.htm"_s)));
    }

    // The folder must describe the bank: the file of a table that is empty now goes, files
    // that are no table stay.
    void exportReplacesOnlyTableFiles() {
        SourceTree tree;
        // c1 gives no rows for tmp_id, so this file has to go; if it stayed, a later build from
        // the folder would bring the old row back.
        tree.write(u"out/tmp_id.csv"_s, "p_id,p_score\nold,1\n");
        tree.write(u"out/ma_id.csv"_s, "m_id,m_name,m_speaker,m_down\nold,旧,0,0\n");
        tree.write(u"out/notes.txt"_s, "keep me");
        zr::bankio::buildBank(tree.path(u"sys.htm"_s), {tree.path(u"c1"_s)});
        zr::Database db = zr::openBank(tree.path(u"sys.htm"_s));
        zr::bankio::exportBank(db, tree.path(u"out"_s));
        QVERIFY(!QFile::exists(tree.path(u"out/tmp_id.csv"_s)));
        QCOMPARE(tree.read(u"out/notes.txt"_s), QByteArray("keep me"));
        // The old row is gone from ma_id.csv: the export replaces the file and does not add to it.
        // Parsed rows are compared, so line ends and quoting do not matter here.
        QCOMPARE(rowsOf(tree.read(u"out/ma_id.csv"_s)), rowsOf(tree.read(u"c1/ma_id.csv"_s)));
    }
};

QTEST_GUILESS_MAIN(BankRoundTripTest)
#include "BankRoundTripTest.moc"
