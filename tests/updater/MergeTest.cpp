/*
 * Runs zr::mergeBank on pairs of throw-away banks and checks the local bank's rows, the appended
 * counts, the reported steps and the backup file. makeBanks fills both banks through rowOf, and
 * the tests build their expected rows with the same function. A test that needs an altered source
 * changes it in an inner block, so that this Database is gone before the merge opens the file.
 * rowsOf and everything read tables back in written order, which makes a row's position part of
 * each comparison.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "storage/QuestionTextIndex.h"
#include "storage/Schema.h"
#include "updater/RecordMerge.h"

using namespace Qt::StringLiterals;
using Rows = QList<QVariantList>;

namespace {

// Tables the merge must leave alone: their local rows have to stay as they were, and the source
// may lack them altogether.
const QStringList kUserTables{u"test_page"_s, u"page_total"_s, u"tmp"_s, u"tmp_id"_s,
                              u"user_logon"_s};

// A row of `table` whose key columns hold `key` and whose other columns say `tag`.
QVariantList rowOf(const QString& table, const QString& key, const QString& tag) {
    // Stays null for a table that is not merged, such as those in kUserTables. None of its columns
    // then counts as a key and `key` has no effect on the row.
    const zr::MergedTable* merged = nullptr;
    for (const zr::MergedTable& t : zr::mergedTables()) {
        if (t.name == table) {
            merged = &t;
        }
    }
    QVariantList row;
    const QList<zr::ColumnDef>& columns = zr::bankTable(table).columns;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const bool isKey = merged && merged->keyPositions.contains(int(i));
        const QString& type = columns[i].type;
        if (isKey) {
            // The column's position is part of the value: key A with key columns 0 and 1 gives
            // "A-0" and "A-1".
            row << QVariant(key + u'-' + QString::number(i));
        } else if (columns[i].isFlag()) {
            // Flags and numbers know two states only: "new" gives 1, 2.5 and 20, any other tag 0,
            // 0.5 and 10. Tags such as "old" and "last" therefore differ in text columns alone.
            row << QVariant(qint64(tag == u"new"_s ? 1 : 0));
        } else if (type == u"double"_s) {
            row << QVariant(tag == u"new"_s ? 2.5 : 0.5);
        } else if (type == u"integer"_s) {
            row << QVariant(qint64(tag == u"new"_s ? 20 : 10));
        } else {
            row << QVariant(tag + u'-' + columns[i].name);
        }
    }
    return row;
}

// The statement names no columns, so `row` needs a value for each column of the table, in table
// order. Three values give the marks "?,?,?".
void insert(zr::Database& db, const QString& table, const QVariantList& row) {
    const QString marks = QStringList(row.size(), u"?"_s).join(u","_s);
    db.exec(u"insert into "_s + table + u" values ("_s + marks + u')', row);
}

Rows rowsOf(zr::Database& db, const QString& table) {
    zr::Statement query = db.prepare(u"select * from "_s + table + zr::kWrittenOrder);
    Rows rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.columnCount(); ++i) {
            row << query.value(i);
        }
        rows << row;
    }
    return rows;
}

// A snapshot of all bank tables, user tables included, for comparing the state before and after a
// merge.
QHash<QString, Rows> everything(zr::Database& db) {
    QHash<QString, Rows> all;
    for (const zr::TableDef& table : zr::bankTables()) {
        all.insert(table.name, rowsOf(db, table.name));
    }
    return all;
}

QStringList mergedNames() {
    QStringList names;
    for (const zr::MergedTable& table : zr::mergedTables()) {
        names << table.name;
    }
    return names;
}

}  // namespace

class MergeTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Both paths are set by makeBanks for the running test, so it has to be called before either
    // is used.
    QString m_localPath;
    QString m_sourcePath;
    QByteArray m_key;

    // A local and a source bank, each with one row in every table: the local one "old" under
    // key A plus C, the source "new" under A plus B, and user rows on both sides.
    void makeBanks(const QByteArray& localKey, const QByteArray& sourceKey) {
        // The data tag keeps the rows of one test apart. Tests without data rows have no tag and
        // share the same two names, which is why older files are removed before the banks are
        // created.
        m_localPath = m_dir.filePath(u"local-%1.htm"_s.arg(QTest::currentDataTag()));
        m_sourcePath = m_dir.filePath(u"source-%1.htm"_s.arg(QTest::currentDataTag()));
        m_key = localKey;
        QFile::remove(m_localPath);
        QFile::remove(m_sourcePath);
        zr::Database local = zr::createBank(m_localPath, localKey);
        zr::Database source = zr::createBank(m_sourcePath, sourceKey);
        for (const QString& table : mergedNames()) {
            insert(local, table, rowOf(table, u"A"_s, u"old"_s));
            insert(local, table, rowOf(table, u"C"_s, u"old"_s));
            insert(source, table, rowOf(table, u"A"_s, u"new"_s));
            insert(source, table, rowOf(table, u"B"_s, u"new"_s));
        }
        // The source gets user rows that differ from the local ones, so a merge that copied them
        // would show up in a comparison.
        for (const QString& table : kUserTables) {
            insert(local, table, rowOf(table, u"U"_s, u"old"_s));
            insert(source, table, rowOf(table, u"S"_s, u"new"_s));
        }
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void mergesEveryContentTable_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("plain") << QByteArray();
        QTest::newRow("password") << QByteArray("口令-pw");
    }
    void mergesEveryContentTable() {
        QFETCH(QByteArray, key);
        makeBanks(key, key);
        zr::Database local = zr::openBank(m_localPath, key);
        // Taken before the merge, because it serves twice below: for the user tables and for the
        // contents of the backup.
        const QHash<QString, Rows> before = everything(local);
        QList<int> steps;
        const zr::MergeResult result =
            zr::mergeBank(local, m_sourcePath, key, [&](int step) { steps << step; });

        QCOMPARE(steps, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        // Parentheses matter here: QList<int>(7, 1) is seven ones, while braces would make a list
        // of the two numbers 7 and 1. Each table counts one row, B; the overwritten A is not
        // counted.
        QCOMPARE(result.appended, QList<int>(7, 1));
        for (const QString& table : mergedNames()) {
            // A overwritten where it stood, C kept, B appended.
            const Rows expected{rowOf(table, u"A"_s, u"new"_s), rowOf(table, u"C"_s, u"old"_s),
                                rowOf(table, u"B"_s, u"new"_s)};
            QCOMPARE(rowsOf(local, table), expected);
        }
        for (const QString& table : kUserTables) {
            QCOMPARE(rowsOf(local, table), before.value(table));
        }
        // The copy made before writing holds the bank as it was.
        {
            zr::Database backup = zr::openBank(m_localPath + u".bak"_s, key);
            QCOMPARE(everything(backup), before);
        }

        // Merging the same source again must change nothing: every source row now finds its key,
        // so no row is appended and the overwritten ones keep their values.
        const QHash<QString, Rows> afterFirst = everything(local);
        const zr::MergeResult again = zr::mergeBank(local, m_sourcePath, key);
        QCOMPARE(again.appended, QList<int>(7, 0));
        QCOMPARE(everything(local), afterFirst);
    }

    void reportHasTwoLinesPerTable() {
        const zr::MergeResult result{{3, 0, 150, 0, 0, 1, 0}};
        const QStringList lines = result.reportText().split(u'\n');
        QCOMPARE(lines.size(), 14);
        QCOMPARE(lines[0], u"课程内容增加:3  条"_s);
        QCOMPARE(lines[4], u"题目增加:150  条"_s);
        QCOMPARE(lines[10], u"注册面板文字记录增加:1  条"_s);
        QCOMPARE(lines[12], u"帮助中心记录增加:0  条"_s);
        for (int i = 1; i < 14; i += 2) {
            QCOMPARE(lines[i], QString(55, u'-'));
        }
    }

    void sourceWithoutUserTablesMerges() {
        makeBanks({}, {});
        {
            zr::Database source = zr::openBank(m_sourcePath);
            for (const QString& table : kUserTables) {
                source.exec(u"drop table "_s + table);
            }
        }
        zr::Database local = zr::openBank(m_localPath);
        QCOMPARE(zr::mergeBank(local, m_sourcePath, {}).appended, QList<int>(7, 1));
    }

    void columnsMatchByPosition() {
        makeBanks({}, {});
        {
            zr::Database source = zr::openBank(m_sourcePath);
            source.exec(u"drop table ks_ad"_s);
            // The source table gets column names of its own, and the first, way "1", contains a
            // space and quotes. Copying by local name, or using the source's names unquoted, would
            // fail here.
            source.exec(u"create table ks_ad (\"way \"\"1\"\"\" text, url text, kind boolean)"_s);
            // The first row has the key values rowOf gives A, so it overwrites; the second is new
            // and is the one row appended. The local table then reads A, C, N.
            source.exec(u"insert into ks_ad values ('A-0', 'A-1', 1), ('N-0', 'N-1', 0)"_s);
        }
        zr::Database local = zr::openBank(m_localPath);
        QCOMPARE(zr::mergeBank(local, m_sourcePath, {}).appended.last(), 1);
        const Rows rows = rowsOf(local, u"ks_ad"_s);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], (QVariantList{u"A-0"_s, u"A-1"_s, qint64(1)}));
        QCOMPARE(rows[2], (QVariantList{u"N-0"_s, u"N-1"_s, qint64(0)}));
    }

    // Keys of ks_dg are not unique by index: the end state is the one a copy row by row, in
    // written order, would leave.
    void duplicateKeys() {
        makeBanks({}, {});
        {
            zr::Database source = zr::openBank(m_sourcePath);
            insert(source, u"ks_dg"_s, rowOf(u"ks_dg"_s, u"A"_s, u"last"_s));
            insert(source, u"ks_dg"_s, rowOf(u"ks_dg"_s, u"B"_s, u"last"_s));
        }
        zr::Database local = zr::openBank(m_localPath);
        insert(local, u"ks_dg"_s, rowOf(u"ks_dg"_s, u"A"_s, u"old"_s));
        // The source now holds A, B, A, B and the local table A, C, A. The first B is appended and
        // the second finds it and overwrites it, so only one row counts as appended. Entry 4 of
        // the counts is ks_dg.
        QCOMPARE(zr::mergeBank(local, m_sourcePath, {}).appended[4], 1);
        // Both source rows with key A land on the first local A, the later one winning; the second
        // local A keeps its old values.
        const Rows expected{
            rowOf(u"ks_dg"_s, u"A"_s, u"last"_s), rowOf(u"ks_dg"_s, u"C"_s, u"old"_s),
            rowOf(u"ks_dg"_s, u"A"_s, u"old"_s), rowOf(u"ks_dg"_s, u"B"_s, u"last"_s)};
        QCOMPARE(rowsOf(local, u"ks_dg"_s), expected);
    }

    // A question whose score alone changed and one moved to another chapter: both overwritten
    // in place, and the indexes find them where they now belong.
    void overwrittenRowsStayFoundByTheirIndexes() {
        makeBanks({}, {});
        // Column 0 is the chapter and column 14 the score; the question's own key is in column 1,
        // so key S is stored as "S-1". The common tag "same" keeps all other columns equal, so two
        // versions differ only in what is passed here.
        const auto question = [](const QString& key, const QString& chapter, double score) {
            QVariantList row = rowOf(u"ex_page_id"_s, key, u"same"_s);
            row[0] = chapter;
            row[14] = score;
            return row;
        };
        {
            zr::Database source = zr::openBank(m_sourcePath);
            insert(source, u"ex_page_id"_s, question(u"S"_s, u"X"_s, 2.5));
            insert(source, u"ex_page_id"_s, question(u"M"_s, u"Y"_s, 0.5));
        }
        zr::Database local = zr::openBank(m_localPath);
        insert(local, u"ex_page_id"_s, question(u"S"_s, u"X"_s, 0.5));
        insert(local, u"ex_page_id"_s, question(u"M"_s, u"X"_s, 0.5));
        zr::mergeBank(local, m_sourcePath, {});

        // `indexed by` makes SQLite use this index or fail, so an entry left under the old
        // chapter, or missing under the new one, would change the result. A plain query might read
        // the table instead and hide it.
        const auto inChapter = [&local](const QString& chapter) {
            return local
                .scalar(
                    u"select group_concat(p_id) from (select p_id from ex_page_id"
                    u" indexed by ex_page_id_chapter_type where c_id = ? order by p_id)"_s,
                    {chapter})
                .toString();
        };
        QCOMPARE(inChapter(u"X"_s), u"S-1"_s);
        QCOMPARE(inChapter(u"Y"_s), u"M-1"_s);
        QCOMPARE(local.scalar(u"select p_score from ex_page_id where p_id = 'S-1'"_s).toDouble(),
                 2.5);
        const Rows rows = rowsOf(local, u"ex_page_id"_s);
        // The order is A, C, S, M, B: the two changed questions keep places 2 and 3, ahead of the
        // appended B.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[2], question(u"S"_s, u"X"_s, 2.5));
        QCOMPARE(rows[3], question(u"M"_s, u"Y"_s, 0.5));
        QCOMPARE(local.scalar(u"pragma integrity_check"_s).toString(), u"ok"_s);
    }

    // The search index of the local bank follows the texts the merge wrote, in the merge's
    // own transaction: an overwritten text is found by its new words only, an appended one at
    // once. A bank without the index gets none from the merge.
    void searchIndexFollowsTheMergedTexts() {
        makeBanks({}, {});
        // Row 1 is A in both banks, so this text is overwritten by the merge. Row 2 of the source
        // is B, which lands in the local bank as row 3, after A and C.
        const QString setFirst = u"update ex_page_id set p_subject_name=? where rowid=1"_s;
        {
            zr::Database source = zr::openBank(m_sourcePath);
            source.exec(setFirst, {u"合并后的新题干"_s});
            source.exec(u"update ex_page_id set p_subject_name=? where rowid=2"_s,
                        {u"新增题目的题干"_s});
        }
        {
            zr::Database local = zr::openBank(m_localPath);
            local.exec(setFirst, {u"合并前的旧题干"_s});
            // The index is built after the old text is in place, so the merge has to take out its
            // words as well as add the new ones.
            zr::ensureQuestionTextIndex(local);
            // Returns the matching p_ids joined by commas. The index's docid is the question's
            // rowid; with no match group_concat gives null, which reads as an empty string. The
            // text must yield a match expression, since the result of questionTextMatch is
            // dereferenced unchecked.
            const auto found = [&local](const QString& text) {
                return local
                    .scalar(
                        u"select group_concat(p_id) from (select p_id from ex_page_id where rowid"
                        u" in (select docid from "_s +
                            zr::kQuestionTextIndex + u" where "_s + zr::kQuestionTextIndex +
                            u" match ?) order by p_id)"_s,
                        {*zr::questionTextMatch(text)})
                    .toString();
            };
            const QString first =
                local.scalar(u"select p_id from ex_page_id where rowid=1"_s).toString();
            QCOMPARE(found(u"旧题干"_s), first);
            zr::mergeBank(local, m_sourcePath, {});
            QVERIFY(!zr::questionTextIndexStale(local));
            QCOMPARE(found(u"旧题干"_s), QString());
            QCOMPARE(found(u"新题干"_s), first);
            QCOMPARE(found(u"新增题目"_s),
                     local.scalar(u"select p_id from ex_page_id where rowid=3"_s).toString());
        }

        // The block above has ended, so its Database no longer holds the local file when makeBanks
        // removes it and creates a new one under the same name.
        makeBanks({}, {});
        zr::Database plain = zr::openBank(m_localPath);
        zr::mergeBank(plain, m_sourcePath, {});
        QVERIFY(!zr::hasQuestionTextIndex(plain));
    }

    // A key column may be null (a guide entry without its page, a text without a name): the
    // row is found again by it, overwritten rather than appended on every merge.
    void nullKeysMatchNullKeys() {
        makeBanks({}, {});
        QVariantList guide = rowOf(u"ks_dg"_s, u"G"_s, u"new"_s);
        // Only one part of this key is null; column 0 still holds "G-0".
        guide[1] = QVariant();
        QVariantList text = rowOf(u"soft_text"_s, u"T"_s, u"new"_s);
        text[0] = QVariant();
        {
            zr::Database source = zr::openBank(m_sourcePath);
            insert(source, u"ks_dg"_s, guide);
            insert(source, u"soft_text"_s, text);
        }
        zr::Database local = zr::openBank(m_localPath);
        const zr::MergeResult first = zr::mergeBank(local, m_sourcePath, {});
        // Two rows are new in each of these tables: B from makeBanks and the row with the null
        // key.
        QCOMPARE(first.appended[4], 2);
        QCOMPARE(first.appended[5], 2);
        const QHash<QString, Rows> afterFirst = everything(local);
        // In SQL null = null is not true, so matching with a plain `=` would append these rows
        // again at each merge. Seven zeros show that they were found.
        QCOMPARE(zr::mergeBank(local, m_sourcePath, {}).appended, QList<int>(7, 0));
        QCOMPARE(everything(local), afterFirst);

        // A changed source row with a null key overwrites the one already there.
        {
            zr::Database source = zr::openBank(m_sourcePath);
            source.exec(u"update soft_text set s_left = 99 where name is null"_s);
        }
        QCOMPARE(zr::mergeBank(local, m_sourcePath, {}).appended[5], 0);
        // group_concat would list a second number if another row with a null name had been added,
        // so "99" proves both the overwrite and that there is one row.
        QCOMPARE(local.scalar(u"select group_concat(s_left) from soft_text where name is null"_s)
                     .toString(),
                 u"99"_s);
    }

    // The bank itself, or its journal, picked as the source is refused by name and nothing
    // is written, not even the backup.
    void localBankIsNoSource_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("the bank") << QString();
        QTest::newRow("its journal") << u"-wal"_s;
    }
    void localBankIsNoSource() {
        QFETCH(QString, suffix);
        makeBanks({}, {});
        // Cleared beforehand, so that the check at the end speaks of this merge alone.
        QFile::remove(m_localPath + u".bak"_s);
        zr::Database local = zr::openBank(m_localPath);
        local.exec(u"insert into ma_id (m_id) values ('W')"_s);  // keeps a journal beside it
        QVERIFY(QFile::exists(m_localPath + suffix));
        const QHash<QString, Rows> before = everything(local);
        try {
            zr::mergeBank(local, m_localPath + suffix, {});
            // Reached only if no exception came; without it a merge that went through would pass
            // unnoticed.
            QFAIL("the bank was merged into itself");
        } catch (const zr::DbError& error) {
            QVERIFY2(error.message().contains(u"本机题库自身"_s), qPrintable(error.message()));
            QVERIFY(error.message().contains(m_localPath + suffix));
        }
        QCOMPARE(everything(local), before);
        QVERIFY(!QFile::exists(m_localPath + u".bak"_s));
    }

    void refusedSourceChangesNothing_data() {
        QTest::addColumn<QByteArray>("sourceKey");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("says");
        // The merge is always given "pw", so a source made with another key and one made with none
        // must both be refused with a message about the password.
        QTest::newRow("wrong password") << QByteArray("other") << QString() << u"密码"_s;
        QTest::newRow("no password") << QByteArray() << QString() << u"密码"_s;
        QTest::newRow("table missing")
            << QByteArray("pw") << u"drop table ks_net"_s << u"缺少表 ks_net"_s;
        QTest::newRow("column missing")
            << QByteArray("pw")
            << u"drop table soft_text; create table soft_text (name text, s_left integer)"_s
            << u"soft_text 缺少列"_s;
    }
    void refusedSourceChangesNothing() {
        QFETCH(QByteArray, sourceKey);
        QFETCH(QString, damage);
        QFETCH(QString, says);
        makeBanks("pw", sourceKey);
        if (!damage.isEmpty()) {
            // Opened with the source's own key, which lets the damage be done before the merge
            // sees the file. The script may hold several statements.
            zr::Database source = zr::openBank(m_sourcePath, sourceKey);
            source.execScript(damage);
        }
        QFile::remove(m_localPath + u".bak"_s);
        zr::Database local = zr::openBank(m_localPath, "pw");
        const QHash<QString, Rows> before = everything(local);
        try {
            zr::mergeBank(local, m_sourcePath, "pw");
            QFAIL("the source was merged");
        } catch (const zr::DbError& error) {
            QVERIFY2(error.message().contains(says), qPrintable(error.message()));
        }
        QCOMPARE(everything(local), before);
        QVERIFY(!QFile::exists(m_localPath + u".bak"_s));
    }

    void failureInFifthTableLeavesEveryTable() {
        makeBanks({}, {});
        zr::Database local = zr::openBank(m_localPath);
        // Appending B to ks_dg, the fifth table, fires this trigger and aborts. Overwriting A by
        // an update would not fire it, as it is tied to inserts.
        local.exec(
            u"create trigger refuse before insert on ks_dg begin select raise(abort, 'refused');"
            u" end"_s);
        const QHash<QString, Rows> before = everything(local);
        QList<int> steps;
        QVERIFY_THROWS_EXCEPTION(
            zr::DbError, zr::mergeBank(local, m_sourcePath, {}, [&](int s) { steps << s; }));
        // A step is reported once its table is done, so the list stops at 4. The comparison below
        // then shows that those four finished tables were rolled back too, which requires a single
        // transaction around the whole merge.
        QCOMPARE(steps, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(everything(local), before);
    }
};

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(MergeTest)
#include "MergeTest.moc"
