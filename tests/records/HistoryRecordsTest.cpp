/*
 * Checks the figures worked out from history rows and the reading and clearing of the stored
 * records. The curve, accuracy and date tests pass hand-made rows or keys to HistoryRecords
 * without a database. The last test fills a temporary one, loads it, looks up names through the
 * answered questions, and clears it.
 */
#include <QTest>

#include "PracticeBank.h"
#include "TempProgramFolder.h"
#include "records/HistoryRecords.h"

using namespace Qt::StringLiterals;

namespace {

// Counts are texts, so a test can pass one that is no number.
zr::HistoryRow row(const QString& right, const QString& notRight, const QString& unanswered,
                   const QString& answered) {
    zr::HistoryRow r;
    r.pageId = u"20240315093012"_s;
    r.right = right;
    r.hasRight = true;
    r.notRight = notRight;
    r.unanswered = unanswered;
    r.answered = answered;
    return r;
}

// The right count is a QVariant so that a null can be stored, which load reports as hasRight
// false.
void addSummary(zr::Database& db, const QString& key, const QVariant& right, int notRight,
                int unanswered, int answered) {
    db.exec(
        u"insert into page_total (page_id, p_true, p_false, p_nothing, p_doing, p_time,"
        u" p_type, p_score) values (?, ?, ?, ?, ?, '1分0秒', '章节练习', 3.5)"_s,
        {key, right, notRight, unanswered, answered});
}

}  // namespace

class HistoryRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void curveFromNewestToOldest() {
        // Newest first, as the records are read.
        const QList<zr::HistoryRow> rows{row(u"7"_s, u"3"_s, u"0"_s, u"10"_s),
                                         row(u"1"_s, u"3"_s, u"2"_s, u"2"_s),
                                         row(u"0"_s, u"0"_s, u"0"_s, u"0"_s)};
        const QList<QPointF> points = zr::HistoryRecords::curve(rows);
        // x counts rows in the order given, so the newest is 1. y is right out of right plus not
        // right: 7 of 10 gives 70 and 1 of 4 gives 25. The two unanswered do not count, and 0 of 0
        // gives 0.
        QCOMPARE(points, (QList<QPointF>{{1, 70}, {2, 25}, {3, 0}}));
        // The unanswered count has no part in the percentage, yet text that is no number there
        // still throws.
        QVERIFY_THROWS_EXCEPTION(zr::DbError,
                                 zr::HistoryRecords::curve({row(u"7"_s, u"3"_s, u"x"_s, u"10"_s)}));
    }

    void accuracy_data() {
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("notRight");
        QTest::addColumn<QString>("expected");
        QTest::newRow("7 of 10") << u"7"_s << u"3"_s << u"70%"_s;
        // 2 * 100 / 3 is 66.67, and the fraction is dropped.
        QTest::newRow("2 of 3 cut, not rounded") << u"2"_s << u"1"_s << u"66%"_s;
        QTest::newRow("all right") << u"5"_s << u"0"_s << u"100%"_s;
        QTest::newRow("nothing counted") << u"0"_s << u"0"_s << u"未完成"_s;
    }
    void accuracy() {
        QFETCH(QString, right);
        QFETCH(QString, notRight);
        QFETCH(QString, expected);
        QCOMPARE(zr::HistoryRecords::accuracyText(row(right, notRight, u"0"_s, u"0"_s)), expected);
    }

    void accuracyWithoutValueOrNumber() {
        zr::HistoryRow empty = row(QString(), u"3"_s, u"0"_s, u"3"_s);
        // A missing right count gives an empty text, not 0%, although three answers are counted as
        // not right.
        empty.hasRight = false;
        QCOMPARE(zr::HistoryRecords::accuracyText(empty), QString());
        QVERIFY_THROWS_EXCEPTION(
            zr::DbError, zr::HistoryRecords::accuracyText(row(u"2"_s, u"三"_s, u"0"_s, u"0"_s)));
    }

    void dateText() {
        QCOMPARE(zr::HistoryRecords::dateText(u"20240315093012"_s), u"24-03-15 09:30"_s);
        QCOMPARE(zr::HistoryRecords::dateText(QString()), QString());
    }

    void loadNamesAndClear() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        zr::test::PracticeBank bank(db);
        bank.fillStandard();
        addSummary(db, u"20240301080000"_s, 7, 3, 0, 10);
        addSummary(db, u"20240315093000"_s, QVariant(), 3, 3, 0);
        // Only this attempt gets an answered question. Its course and chapter are found through
        // X1, so the other attempt has empty names.
        db.exec(u"insert into test_page (page_id, p_id) values ('20240301080000', 'X1')"_s);

        const QList<zr::HistoryRow> rows = zr::HistoryRecords::load(db);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].pageId, u"20240315093000"_s);  // newest first
        QVERIFY(!rows[0].hasRight);
        QCOMPARE(rows[1].right, u"7"_s);
        QCOMPARE(rows[1].score, 3.5);
        QCOMPARE(rows[1].kind, u"章节练习"_s);

        const zr::AttemptNames names = zr::HistoryRecords::names(db, u"20240301080000"_s);
        QCOMPARE(names.course, u"计算机基础"_s);
        QCOMPARE(names.chapter, u"第二章 操作系统"_s);
        QCOMPARE(zr::HistoryRecords::names(db, u"20240315093000"_s).course, QString());

        // A failure half-way leaves both tables as they were.
        db.exec(
            u"create trigger refuse before delete on test_page"
            u" begin select raise(abort, 'refused'); end"_s);
        // The trigger stops the deletion from test_page; both summaries must still be there
        // afterwards.
        QVERIFY_THROWS_EXCEPTION(zr::DbError, zr::HistoryRecords::clear(db));
        QCOMPARE(bank.rowCount(u"page_total"_s), 2);
        db.exec(u"drop trigger refuse"_s);
        zr::HistoryRecords::clear(db);
        QCOMPARE(bank.rowCount(u"page_total"_s), 0);
        QCOMPARE(bank.rowCount(u"test_page"_s), 0);
        // Clearing removes attempts and leaves the bank's 24 rows here untouched.
        QCOMPARE(bank.rowCount(u"ex_page_id"_s), 24);
    }
};

QTEST_GUILESS_MAIN(HistoryRecordsTest)
#include "HistoryRecordsTest.moc"
