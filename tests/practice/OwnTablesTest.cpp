#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "exam/ExamBuilder.h"
#include "exam/ExamRecordSet.h"
#include "exam/ExamReview.h"
#include "practice/AnswerRecording.h"
#include "practice/AttemptBuilder.h"
#include "practice/MistakeBook.h"
#include "practice/PracticeReview.h"
#include "practice/QuestionSet.h"
#include "quiz/AttemptResume.h"
#include "quiz/ChapterTotals.h"
#include "quiz/MistakeState.h"
#include "quiz/OwnTables.h"
#include "records/HistoryRecords.h"
#include "storage/QuestionTextIndex.h"

using namespace Qt::StringLiterals;
using zr::test::PracticeBank;
using zr::test::ticksOf;
using zr::test::wrongAnswer;

namespace {

const QDate kToday(2024, 3, 15);

// A bank with a history of two chapter practices and an exam, started as the program starts
// it; every answer goes through the windows' own recording.
struct Fixture {
    zr::test::TempProgramFolder folder;
    zr::Database db = folder.open();
    PracticeBank bank{db};
    zr::test::FixedClock clock;
    zr::test::ScriptedRandom random;
    QString practice;
    QString exam;

    Fixture() {
        bank.fillStandard();
        zr::startOwnTables(db);
        practise(kToday.addDays(-9), 1);
        practise(kToday.addDays(-3), 2);
        sitExam(kToday.addDays(-1), 1);
    }

    // Answers a new chapter attempt in a pattern `seed` varies: some left out, some wrong.
    void practise(const QDate& day, int seed) {
        clock.set(QDateTime(day, QTime(9, seed)));
        const zr::PracticeOpening opening =
            zr::AttemptBuilder(db, clock, random)
                .build(zr::test::chapterSettings(u"99"_s, u"99"_s, u"99"_s))
                .opening;
        zr::QuestionSet set(db, opening.questionSet);
        set.open();
        for (int i = 1; i <= set.count(); ++i) {
            set.moveTo(i);
            if ((i + seed) % 4 == 0) {
                continue;
            }
            const QString correct = set.current().correctAnswer;
            zr::recordAnswer(set, ticksOf((i * 7 + seed) % 3 ? correct : wrongAnswer(correct)));
        }
        practice = opening.pageId;
    }

    void sitExam(const QDate& day, int seed) {
        clock.set(QDateTime(day, QTime(14, seed)));
        exam = zr::ExamBuilder(db, clock)
                   .build({u"P1"_s, u"模拟考试"_s, true, u"120"_s, u"12"_s})
                   .opening.pageId;
        zr::ExamRecordSet set(db, exam);
        set.open();
        for (int i = 1; i <= set.count(); ++i) {
            set.moveTo(i);
            const QString correct = set.current().correctAnswer;
            if ((i + seed) % 3 != 0) {
                set.judge(ticksOf((i + seed) % 2 ? correct : wrongAnswer(correct)));
            }
        }
    }

    // Every cache as rows of text: the mistake book, the chapter totals, and the search
    // index's own list of pairs with the questions and places it holds for each.
    QStringList caches() {
        QStringList rows = bank.texts(
            u"select 'book '||p_id||'|'||last_wrong||'|'||last_page||'|'||last_right||'|'||"
            u"streak||'|'||stability||'|'||difficulty||'|'||reviewed||'|'||due"
            u" from zr_mistake order by p_id"_s);
        rows += bank.texts(
            u"select 'total '||c_id||'|'||page_id||'|'||answered||'|'||answered_points||'|'||"
            u"right_points from zr_chapter_totals order by c_id, page_id"_s);
        db.exec(u"create virtual table temp.pairs using fts4aux(main, zr_question_words)"_s);
        rows += bank.texts(
            u"select 'pair '||term||'|'||col||'|'||documents||'|'||occurrences"
            u" from temp.pairs order by term, col"_s);
        db.exec(u"drop table temp.pairs"_s);
        return rows;
    }

    // The same caches worked out from nothing.
    QStringList rebuilt() {
        zr::rebuildMistakeBook(db);
        zr::rebuildChapterTotals(db);
        zr::Transaction transaction(db);
        zr::dropQuestionTextIndex(db);
        zr::refreshQuestionTextIndex(db);
        transaction.commit();
        return caches();
    }

    // The totals summed from the records by hand: an oracle that shares no code with them.
    QStringList totalsFromRecords() {
        return bank.texts(
            u"select 'total '||c.c_id||'|'||d.page_id||'|'||count(*)||'|'||total(d.p_score)"
            u"||'|'||total(case when d.p_real_yn=1 then d.p_score end)"
            u" from test_page d, ex_page_id c where c.p_id=d.p_id and d.p_do_yn=1"
            u" group by c.c_id, d.page_id order by c.c_id, d.page_id"_s);
    }

    qint64 found(const QString& phrase) {
        return db
            .scalar(u"select count(*) from zr_question_words where zr_question_words match ?"_s,
                    {QString(u'"' + phrase + u'"')})
            .toLongLong();
    }
};

}  // namespace

class OwnTablesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // After each writer of ours, at once, and after each write by another program, at the
    // next start, every cache holds what working it out from nothing gives.
    void cachesEqualTheirRebuild_data() {
        QTest::addColumn<QString>("write");
        for (const char* write :
             {"practice answer", "exam hand-in", "practice reset", "exam re-sit", "clearing",
              "older attempt inserted", "one more answer in a counted attempt",
              "text edited in place", "question deleted and restored", "question moved",
              "damaged mistake values"}) {
            QTest::newRow(write) << QString::fromLatin1(write);
        }
    }

    void cachesEqualTheirRebuild() {
        QFETCH(QString, write);
        Fixture f;
        bool foreign = false;
        if (write == u"practice answer"_s) {
            f.practise(kToday, 3);
        } else if (write == u"exam hand-in"_s) {
            f.sitExam(kToday, 2);
        } else if (write == u"practice reset"_s) {
            QVERIFY(!zr::prepareReview(f.db, zr::ReviewKind::Restart,
                                       {f.practice, u"章节练习"_s, {}, QDateTime(kToday, {})})
                         .refusal);
        } else if (write == u"exam re-sit"_s) {
            QVERIFY(!zr::prepareExamReview(
                         f.db, zr::ExamReviewKind::Resit,
                         {f.exam, u"模拟考试"_s, u"120"_s, u"12"_s, QDateTime(kToday, {})})
                         .refusal);
        } else if (write == u"clearing"_s) {
            zr::HistoryRecords::clear(f.db);
            QCOMPARE(f.bank.rowCount(u"zr_mistake"_s), 0);
        } else if (write == u"older attempt inserted"_s) {
            // 47 days back, five wrong answers in chapter C1: older than every attempt known.
            for (const QString& question :
                 PracticeBank::standardIds(zr::QuestionType::Single).mid(0, 5)) {
                f.db.exec(
                    u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_do_yn,"
                    u" p_real_yn, p_score) values ('20240128090000', ?, 'D', 'D', 1, 0, 1.0)"_s,
                    {question});
            }
            foreign = true;
        } else if (write == u"one more answer in a counted attempt"_s) {
            QCOMPARE(f.db.exec(u"update test_page set p_do_yn=1, p_real_yn=1, p_answer='A'"
                               u" where rowid=(select min(rowid) from test_page"
                               u" where page_id=? and p_do_yn=0)"_s,
                               {f.practice}),
                     1);
            foreign = true;
        } else if (write == u"text edited in place"_s) {
            f.db.exec(
                u"update ex_page_id set p_subject_name='凤凰涅槃是哪一种说法' where p_id='S01'"_s);
            foreign = true;
        } else if (write == u"question deleted and restored"_s) {
            f.db.exec(
                u"create temp table kept as select * from ex_page_id where p_id in"
                u" (select p_id from zr_mistake)"_s);
            QVERIFY(f.db.exec(u"delete from ex_page_id where p_id in (select p_id from kept)"_s) >
                    0);
            zr::startOwnTables(f.db);
            QCOMPARE(f.bank.rowCount(u"zr_mistake"_s), 0);
            f.db.exec(u"insert into ex_page_id select * from temp.kept"_s);
            foreign = true;
        } else if (write == u"question moved"_s) {
            f.db.exec(u"update ex_page_id set c_id='C2' where p_id in ('S01', 'S02', 'M01')"_s);
            foreign = true;
        } else if (write == u"damaged mistake values"_s) {
            QVERIFY(f.db.exec(u"update zr_mistake set due='29991231' where p_id=(select"
                              u" min(p_id) from zr_mistake)"_s) == 1);
            QVERIFY(f.db.exec(u"update zr_mistake set stability=1e300 where p_id=(select"
                              u" max(p_id) from zr_mistake)"_s) == 1);
            foreign = true;
        }
        if (foreign) {
            QVERIFY(zr::startOwnTables(f.db).isEmpty());
        }
        const QStringList kept = f.caches();
        QCOMPARE(kept.filter(u"total "_s), f.totalsFromRecords());
        if (write == u"text edited in place"_s) {
            QCOMPARE(f.found(u"凤凰涅槃"_s), 1);
        }
        if (write != u"clearing"_s) {
            QVERIFY(!kept.filter(u"book "_s).isEmpty());
        }
        QCOMPARE(kept, f.rebuilt());
    }

    // Every table of ours, dropped and made again with other columns and a row (by hand, an
    // older version, a damaged file), neither stops the start nor stays broken: a cache is
    // worked out again, the user's own state says what it could not read.
    void tableOfAnotherShape_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("usersOwn");
        for (const char* cache :
             {"zr_mistake", "zr_chapter_totals", "zr_changes", "zr_question_words",
              "zr_question_words_content", "zr_question_words_segments", "zr_question_words_segdir",
              "zr_question_words_docsize", "zr_question_words_stat", "zr_question_pairs"}) {
            QTest::newRow(cache) << QString::fromLatin1(cache) << false;
        }
        QTest::newRow("zr_mistake_out") << u"zr_mistake_out"_s << true;
        QTest::newRow("zr_attempt_resume") << u"zr_attempt_resume"_s << true;
    }

    void tableOfAnotherShape() {
        QFETCH(QString, table);
        QFETCH(bool, usersOwn);
        Fixture f;
        // The rows name every table of ours, so a new one cannot be left out of this test.
        QStringList ours = f.bank.texts(
            u"select name from sqlite_master where type='table' and name like 'zr\\_%'"
            u" escape '\\' order by name"_s);
        QCOMPARE(ours.size(), 12);

        zr::startAttemptResume(f.db, zr::AttemptRoom::Practice, f.practice, u"章节练习"_s, "{}", {},
                               QDateTime(kToday, {}));
        f.db.exec(u"drop table "_s + table);
        f.db.exec(u"create table "_s + table + u" (x text, y text)"_s);
        f.db.exec(u"insert into "_s + table + u" values ('a', 'b')"_s);

        const QList<zr::Message> messages = zr::startOwnTables(f.db);
        if (usersOwn) {
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].text.contains(u"有 1 条无法读取"_s), qPrintable(messages[0].text));
            QCOMPARE(messages[0].severity, zr::Severity::Warning);
        } else {
            QVERIFY(messages.isEmpty());
        }
        QCOMPARE(f.caches(), f.rebuilt());

        // The tables work: an answer moves the caches, a search finds, an attempt can be
        // resumed, a question taken out stays out.
        f.practise(kToday, 4);
        QCOMPARE(f.caches().filter(u"total "_s), f.totalsFromRecords());
        QCOMPARE(f.caches(), f.rebuilt());
        QVERIFY(f.found(f.bank.texts(u"select p_subject_name from ex_page_id where p_id='S01'"_s)
                            .first()
                            .left(4)) >= 1);
        zr::startAttemptResume(f.db, zr::AttemptRoom::Practice, f.practice, u"章节练习"_s, "{}", {},
                               QDateTime(kToday, {}));
        // The row saved before the damage is lost only with the resume table itself.
        QCOMPARE(zr::unfinishedAttempts(f.db, zr::AttemptRoom::Practice).size(),
                 table == u"zr_attempt_resume"_s ? 1 : 2);
        const QString out = f.bank.texts(u"select min(p_id) from zr_mistake"_s).first();
        zr::takeOutOfBook(f.db, out);
        QCOMPARE(f.bank.rowCount(u"zr_mistake_out"_s), 1);
        QVERIFY(zr::startOwnTables(f.db).isEmpty());
        QCOMPARE(f.bank.texts(u"select p_id from zr_mistake_out"_s), QStringList{out});
    }
};

QTEST_GUILESS_MAIN(OwnTablesTest)
#include "OwnTablesTest.moc"
