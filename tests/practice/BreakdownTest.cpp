#include <QTest>

#include "PracticeBank.h"
#include "TempProgramFolder.h"
#include "quiz/AttemptBreakdown.h"

using namespace Qt::StringLiterals;

namespace zr::test {

/// An attempt's accuracy by type and by chapter, counted in points over all its records as
/// the result's rate is, with the weakest bars marked.
class BreakdownTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void byTypeAndChapterInPoints() {
        TempProgramFolder folder;
        Database db = folder.open();
        PracticeBank(db).fillStandard();
        const QStringList single = PracticeBank::standardIds(QuestionType::Single);
        const QStringList judge = PracticeBank::standardIds(QuestionType::Judge);
        const QString key = u"20240315093000"_s;
        auto record = [&](const QString& question, bool done, bool right, double score) {
            db.exec(
                u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_do_yn,"
                u" p_real_yn, p_score) values (?, ?, 'A', 'A', ?, ?, ?)"_s,
                {key, question, done, right, score});
        };
        record(single[0], true, true, 1.0);
        record(single[1], true, false, 0.5);
        record(judge[0], true, true, 0.5);
        record(u"X3"_s, false, false, 1.0);  // C2's multiple choice, left open

        const AttemptBreakdown b = attemptBreakdown(db, key);
        QCOMPARE(b.byType.size(), 3);
        QCOMPARE(b.byType[0].name, u"单选题"_s);
        QCOMPARE(qRound(b.byType[0].percent()), 67);
        QVERIFY(!b.byType[0].weakest);
        QCOMPARE(b.byType[1].name, u"多选题"_s);
        QCOMPARE(b.byType[1].percent(), 0.0);
        QVERIFY(b.byType[1].weakest);
        QCOMPARE(b.byType[2].percent(), 100.0);
        QCOMPARE(b.byChapter.size(), 2);
        QCOMPARE(b.byChapter[0].name, u"第一章 计算机概述"_s);
        QCOMPARE(b.byChapter[0].percent(), 75.0);
        QCOMPARE(b.byChapter[1].name, u"第二章 操作系统"_s);
        QVERIFY(b.byChapter[1].weakest);

        // One chapter only: no chapter bars; no records: nothing at all.
        db.exec(u"delete from test_page where p_id=?"_s, {u"X3"_s});
        QVERIFY(attemptBreakdown(db, key).byChapter.isEmpty());
        QVERIFY(attemptBreakdown(db, u"20240101000000"_s).isEmpty());
    }
};

}  // namespace zr::test

QTEST_GUILESS_MAIN(zr::test::BreakdownTest)
#include "BreakdownTest.moc"
