/*
 * Checks that the per-chapter totals kept in zr_chapter_totals stay equal to what the answer
 * records say, through practice, drills, exams, restarts, clearing and changes made by other
 * programs. A test row is a list of step words; each is played on one Fixture through the
 * program's own entry points or, for outside changes, through raw SQL followed by startOwnTables.
 * After each step two independent queries over test_page serve as the reference, one for the
 * figures of the weak-spot view and one for the stored rows. The fixture remembers the last
 * attempt and exam, so restart and re-sit steps need an earlier step that made one.
 */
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
#include "practice/PracticeReview.h"
#include "practice/QuestionSet.h"
#include "practice/WeakSpotDrill.h"
#include "quiz/ChapterTotals.h"
#include "quiz/OwnTables.h"
#include "records/HistoryRecords.h"
#include "records/WeakSpots.h"

using namespace Qt::StringLiterals;
using zr::test::PracticeBank;
using zr::test::ticksOf;
using zr::test::wrongAnswer;

namespace {

// The day on which the view is asked for its figures. Its recent part covers 30 days including
// this one, so it begins on 2024-02-15.
const QDate kToday(2024, 3, 15);

// Every chapter of course M1 with its figures as text, in written order: what the weak-spot
// view shows, down to the points.
QStringList described(const QList<zr::ChapterAccuracy>& chapters) {
    QStringList lines;
    for (const zr::ChapterAccuracy& c : chapters) {
        lines << u"%1 %2 %3 %4 | %5 %6 %7"_s.arg(c.chapterId)
                     .arg(c.answered)
                     .arg(c.answeredPoints)
                     .arg(c.rightPoints)
                     .arg(c.recentAnswered)
                     .arg(c.recentAnsweredPoints)
                     .arg(c.recentRightPoints);
    }
    // Sorting makes the comparison independent of the order in which the view and the reference
    // query return their chapters.
    lines.sort();
    return lines;
}

// The standard bank with a chapter of 1-point questions, its totals kept from the start;
// every answer goes through the practice window's own recording.
struct Fixture {
    // Construction runs from top to bottom, so folder must stay before db and db before bank.
    zr::test::TempProgramFolder folder;
    zr::Database db = folder.open();
    PracticeBank bank{db};
    zr::test::FixedClock clock;
    zr::test::ScriptedRandom random;
    // Set by practise and drill and read by restartLast, so a restart applies to whichever of the
    // two ran last. lastExam links exam with answerExam and resit in the same way, and restarted
    // passes the prepared set on to answerRestarted.
    QString lastAttempt;
    QString lastExam;
    zr::QuestionSetQuery restarted;

    Fixture() {
        bank.fillStandard();
        bank.addChapter(u"C3"_s, u"第三章 网络"_s, u"M1"_s);
        for (int i = 1; i <= 4; ++i) {
            bank.addQuestion(u"C3"_s, u"Q3%1"_s.arg(i), zr::QuestionType::Single, u"A"_s, 1.0);
        }
        // Started after the bank is filled but before any answer exists, so from here on the
        // totals have to be kept up answer by answer and cannot come from a later count of the
        // history.
        zr::startOwnTables(db);
    }

    // Answers the set's questions in a pattern that `seed` varies: some left out, some right,
    // some wrong, one answered twice.
    void answerSome(zr::QuestionSet& set, int seed) {
        for (int i = 1; i <= set.count(); ++i) {
            set.moveTo(i);
            // With seed 1 this leaves out questions 2, 6, 10 and so on. Unanswered records must
            // not reach the totals.
            if ((i + seed) % 4 == 3) {
                continue;
            }
            const QString correct = set.current().correctAnswer;
            // An answer is wrong when i * 7 + seed is divisible by 3: with seed 1, question 5
            // gives 36 and is answered wrongly, while question 4 gives 29 and is answered
            // correctly.
            const bool right = (i * 7 + seed) % 3 != 0;
            zr::recordAnswer(set, ticksOf(right ? correct : wrongAnswer(correct)));
            // The remainder plus one always lies between 1 and the count. With seed 2 and at least
            // three questions this is question 3, first answered correctly and then wrongly, so
            // the totals have to follow a changed answer without counting the question twice. An
            // empty set never gets here, so there is no division by zero.
            if (i == seed % set.count() + 1) {
                zr::recordAnswer(set, ticksOf(right ? wrongAnswer(correct) : correct));
            }
        }
    }

    void practise(const QString& chapter, const QDate& day, int seed) {
        clock.set(QDateTime(day, QTime(9, seed % 60)));
        // 99 is more than the chapter holds of any type, so the attempt takes all its questions.
        zr::PracticeSettings settings = zr::test::chapterSettings(u"99"_s, u"99"_s, u"99"_s);
        settings.chapterId = chapter;
        const zr::PracticeOpening opening =
            zr::AttemptBuilder(db, clock, random).build(settings).opening;
        zr::QuestionSet set(db, opening.questionSet);
        set.open();
        answerSome(set, seed);
        lastAttempt = opening.pageId;
    }

    void drill(const QDate& day, int seed) {
        clock.set(QDateTime(day, QTime(10, seed % 60)));
        zr::SpecialSetSettings fields;
        fields.attemptKind = zr::kWeakSpotDrillKind;
        fields.countText = u"500"_s;
        fields.startText = u"1"_s;
        fields.paceText = u"30"_s;
        fields.fontText = u"12"_s;
        // The drill draws on all three chapters, so a single attempt can add to the totals of
        // several chapters under one key.
        const zr::PracticeOpening opening =
            zr::WeakSpotDrill(db, clock).build({u"C1"_s, u"C2"_s, u"C3"_s}, fields).build.opening;
        zr::QuestionSet set(db, opening.questionSet);
        set.open();
        answerSome(set, seed);
        lastAttempt = opening.pageId;
    }

    void restartLast() {
        const zr::ReviewOutcome outcome =
            zr::prepareReview(db, zr::ReviewKind::Restart,
                              {lastAttempt, u"章节练习"_s, {}, QDateTime(kToday, QTime(12, 0))});
        // A failing QVERIFY only leaves this helper. The calling test carries on, and restarted
        // then keeps its previous value.
        QVERIFY(!outcome.refusal);
        restarted = outcome.opening.questionSet;
    }

    void answerRestarted() {
        // Answering is a step apart from restarting, so the totals are also compared in between,
        // when the attempt is reset but not yet answered again.
        zr::QuestionSet set(db, restarted);
        set.open();
        answerSome(set, 1);
    }

    // The mock exam of paper P1, answered in the exam window's own way.
    void exam(const QDate& day, int seed) {
        clock.set(QDateTime(day, QTime(14, seed % 60)));
        lastExam = zr::ExamBuilder(db, clock)
                       .build({u"P1"_s, u"模拟考试"_s, true, u"120"_s, u"12"_s})
                       .opening.pageId;
        answerExam(seed);
    }

    void answerExam(int seed) {
        zr::ExamRecordSet set(db, lastExam);
        set.open();
        for (int i = 1; i <= set.count(); ++i) {
            set.moveTo(i);
            const QString correct = set.current().correctAnswer;
            // Leaves out every third question and answers correctly where i + seed is odd. With
            // seed 1, questions 1 and 3 are wrong, 2 is left out and 4 is right. Answers go
            // through the exam set's own judge() and not recordAnswer, so this second way of
            // recording has to keep the totals too.
            if ((i + seed) % 3 != 0) {
                set.judge(ticksOf((i + seed) % 2 ? correct : wrongAnswer(correct)));
            }
        }
    }

    // "重新考试" resets the exam under its key; the window has not answered anything yet.
    void resit() {
        QVERIFY(!zr::prepareExamReview(
                     db, zr::ExamReviewKind::Resit,
                     {lastExam, u"模拟考试"_s, u"120"_s, u"12"_s, QDateTime(kToday, QTime(15, 0))})
                     .refusal);
    }

    // An attempt answered by a program that keeps no totals: records only.
    void answeredElsewhere(const QDate& day) {
        // Six in the evening is later than the hours used by practise, drill and exam, so on any
        // one day this key sorts after theirs.
        const QString key = day.toString(u"yyyyMMdd"_s) + u"180000"_s;
        for (const QString& question : {u"Q31"_s, u"Q32"_s, u"X1"_s}) {
            // Written straight into the table, past all the code that keeps totals, so they are
            // out of date until the next startOwnTables. All three count as answered and only Q32
            // as wrong.
            db.exec(
                u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_do_yn,"
                u" p_real_yn, p_score) values (?, ?, 'A', 'A', 1, ?, 1.0)"_s,
                {key, question, question != u"Q32"_s});
        }
    }

    // The view's figures summed from every record, as the view summed them before it kept
    // totals: the oracle.
    QStringList fromRecords() {
        // This comes to 20240215000000. Keys are fixed-width digits with the year first, so
        // comparing them as text compares them by time.
        const QString recentFrom = kToday.addDays(-29).toString(u"yyyyMMdd"_s) + u"000000"_s;
        // The left joins keep chapters nobody has answered yet, and total() gives 0.0 where sum()
        // would give null. The type condition leaves out papers, and ?1 is bound once although it
        // appears three times.
        zr::Statement rows = db.prepare(
            u"select b.c_id, sum(d.p_do_yn=1),"
            u" total(case when d.p_do_yn=1 then d.p_score end),"
            u" total(case when d.p_do_yn=1 and d.p_real_yn=1 then d.p_score end),"
            u" sum(d.p_do_yn=1 and d.page_id>=?1),"
            u" total(case when d.p_do_yn=1 and d.page_id>=?1 then d.p_score end),"
            u" total(case when d.p_do_yn=1 and d.p_real_yn=1 and d.page_id>=?1"
            u" then d.p_score end)"
            u" from cap_id b left join ex_page_id c on c.c_id=b.c_id"
            u" left join test_page d on d.p_id=c.p_id"
            u" where b.m_id='M1' and b.m_type='1' group by b.c_id"_s,
            {recentFrom});
        QList<zr::ChapterAccuracy> chapters;
        while (rows.next()) {
            zr::ChapterAccuracy c;
            c.chapterId = rows.text(0);
            c.answered = int(rows.integer(1));
            c.answeredPoints = rows.real(2);
            c.rightPoints = rows.real(3);
            c.recentAnswered = int(rows.integer(4));
            c.recentAnsweredPoints = rows.real(5);
            c.recentRightPoints = rows.real(6);
            chapters << c;
        }
        return described(chapters);
    }

    QStringList fromTotals() { return described(zr::weakSpots(db, u"M1"_s, kToday)); }

    // The totals as worked out from every record now: the oracle of every row, papers too.
    QStringList totalsFromRecords() {
        // A record counts once for each chapter or paper its question belongs to, and not at all
        // once the question is gone from ex_page_id. Grouping yields no row for an attempt with
        // nothing answered, so a leftover row of zeros in the stored totals would show as a
        // difference.
        return bank.texts(
            u"select c.c_id||'|'||d.page_id||'|'||count(*)||'|'||total(d.p_score)||'|'||"
            u"total(case when d.p_real_yn=1 then d.p_score end) from test_page d, ex_page_id c"
            u" where c.p_id=d.p_id and d.p_do_yn=1 group by c.c_id, d.page_id"
            u" order by c.c_id, d.page_id"_s);
    }

    QStringList totalRows() {
        return bank.texts(
            u"select c_id||'|'||page_id||'|'||answered||'|'||answered_points||'|'||right_points"
            u" from zr_chapter_totals order by c_id, page_id"_s);
    }
};

QDate day(int n) {
    // day(40) is kToday and day(1) is 2024-02-05. The recent part of the view starts at day(11),
    // so a history can place attempts on both sides of that limit.
    return kToday.addDays(-40 + n);
}

}  // namespace

class ChapterTotalsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A history, one step a word; after every step the view's figures are those summed from
    // the records, and at the end the totals are those a rebuild works out.
    void followTheRecords_data() {
        // The words must match the branches in followTheRecords exactly. A word that matches none
        // changes nothing and still passes the comparisons, so a misspelt step would go unnoticed.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("answers") << QStringList{u"practise"_s};
        QTest::newRow("chapters and days") << QStringList{u"practise"_s, u"other"_s, u"later"_s};
        QTest::newRow("across chapters") << QStringList{u"practise"_s, u"drill"_s};
        QTest::newRow("restarted")
            << QStringList{u"practise"_s, u"drill"_s, u"restart"_s, u"again"_s};
        QTest::newRow("cleared") << QStringList{u"practise"_s, u"other"_s, u"clear"_s};
        QTest::newRow("answered after clearing")
            << QStringList{u"practise"_s, u"clear"_s, u"later"_s, u"drill"_s};
        QTest::newRow("answered elsewhere") << QStringList{u"practise"_s, u"elsewhere"_s};
        QTest::newRow("question removed") << QStringList{u"practise"_s, u"drill"_s, u"remove"_s};
        QTest::newRow("exam and re-sit")
            << QStringList{u"exam"_s, u"practise"_s, u"resit"_s, u"exam again"_s};
        // The three kinds of outside change, added, deleted and replaced records, each get a short
        // history of their own before the long one mixes them with everything else.
        QTest::newRow("deleted elsewhere")
            << QStringList{u"practise"_s, u"later"_s, u"deleted elsewhere"_s};
        QTest::newRow("cleared elsewhere")
            << QStringList{u"practise"_s, u"other"_s, u"cleared elsewhere"_s, u"practise"_s};
        QTest::newRow("mixed history") << QStringList{u"exam"_s,
                                                      u"practise"_s,
                                                      u"other"_s,
                                                      u"drill"_s,
                                                      u"restart"_s,
                                                      u"again"_s,
                                                      u"later"_s,
                                                      u"elsewhere"_s,
                                                      u"remove"_s,
                                                      u"practise"_s,
                                                      u"deleted elsewhere"_s,
                                                      u"clear"_s,
                                                      u"other"_s,
                                                      u"drill"_s,
                                                      u"restart"_s,
                                                      u"cleared elsewhere"_s,
                                                      u"later"_s,
                                                      u"resit"_s};
    }

    void followTheRecords() {
        QFETCH(QStringList, steps);
        Fixture f;
        int n = 0;
        for (const QString& step : steps) {
            // The step's number serves as its day and as the seed of its answers, so the same word
            // used twice gives another attempt with another pattern. Counting starts at 1.
            ++n;
            if (step == u"practise"_s) {
                f.practise(u"C1"_s, day(n), n);
            } else if (step == u"other"_s) {
                f.practise(u"C3"_s, day(n), n);
            } else if (step == u"later"_s) {
                // 35 + n % 5 runs from 35 to 39, which is five days to one day before kToday and
                // always within the recent part.
                f.practise(u"C1"_s, day(35 + n % 5), n);
            } else if (step == u"drill"_s) {
                f.drill(day(20 + n), n);
            } else if (step == u"restart"_s) {
                f.restartLast();
            } else if (step == u"exam"_s) {
                f.exam(day(n), n);
            } else if (step == u"resit"_s) {
                f.resit();
            } else if (step == u"exam again"_s) {
                f.answerExam(n);
            } else if (step == u"again"_s) {
                f.answerRestarted();
            } else if (step == u"clear"_s) {
                zr::HistoryRecords::clear(f.db);
                // Clearing through the program has to empty the totals at once, without waiting
                // for the next start.
                QVERIFY(f.totalRows().isEmpty());
            } else if (step == u"elsewhere"_s) {
                f.answeredElsewhere(day(30 + n));
                zr::startOwnTables(f.db);  // the next start catches up
            } else if (step == u"remove"_s) {
                // The records of these questions stay in test_page and only their link to a
                // chapter goes. The totals already include them, so the next start must notice the
                // missing links and take them out.
                f.db.exec(u"delete from ex_page_id where p_id in ('S10', 'Q31')"_s);
                zr::startOwnTables(f.db);
            } else if (step == u"deleted elsewhere"_s) {
                // The history's ends show it; an attempt deleted from its middle would not.
                f.db.exec(
                    u"delete from test_page where page_id=(select max(page_id) from test_page)"_s);
                zr::startOwnTables(f.db);
            } else if (step == u"cleared elsewhere"_s) {
                // The old history is gone but the table is not empty again by the next start, so
                // looking for an empty table would not reveal the change.
                f.db.exec(u"delete from test_page"_s);
                f.answeredElsewhere(day(30 + n));
                zr::startOwnTables(f.db);
            }
            // Compared after every step, and a failure ends the test, so it points to the first
            // step after which the totals went astray.
            QCOMPARE(f.fromTotals(), f.fromRecords());
            QCOMPARE(f.totalRows(), f.totalsFromRecords());
            // What the program itself did never makes the next start work everything out.
            QVERIFY(!zr::chapterTotalsMissing(f.db));
        }
        // Taken before the rebuild, which replaces the rows. Equal lists mean that keeping the
        // totals step by step ends where a full count does.
        const QStringList kept = f.totalRows();
        zr::rebuildChapterTotals(f.db);
        QCOMPARE(kept, f.totalRows());
    }

    // A bank no start has seen keeps no totals: the first start works them out from the
    // history it holds, and the view on such a bank works them out itself.
    void firstStartWorksThemOut() {
        // Does not use Fixture, whose constructor already calls startOwnTables and would leave
        // nothing for this test to find missing.
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        PracticeBank bank(db);
        bank.fillStandard();
        const QStringList single = PracticeBank::standardIds(zr::QuestionType::Single);
        // One correct answer worth 1.0, one wrong worth 0.5 and one unanswered worth 2.0. Only the
        // first two may count: 2 answered, 1.5 points answered and 1.0 right, which is 66.7 % and
        // shows as 67%. Had the third slipped in, the points answered would be 3.5.
        db.exec(
            u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_do_yn,"
            u" p_real_yn, p_score) values ('20240301100000', ?, 'A', 'A', 1, 1, 1.0),"
            u" ('20240301100000', ?, 'A', 'A', 1, 0, 0.5),"
            u" ('20240301100000', ?, 'A', 'A', 0, 0, 2.0)"_s,
            {single[0], single[1], single[2]});
        QVERIFY(zr::chapterTotalsMissing(db));
        const QList<zr::ChapterAccuracy> chapters = zr::weakSpots(db, u"M1"_s, kToday);
        // Asking for the view has created the totals as a side effect, with no call to
        // startOwnTables.
        QVERIFY(!zr::chapterTotalsMissing(db));
        QCOMPARE(chapters.first().chapterId, u"C1"_s);
        QCOMPARE(chapters.first().answered, 2);
        QCOMPARE(chapters.first().rateText(), u"67%"_s);
        QCOMPARE(bank.texts(u"select answered||'|'||answered_points||'|'||right_points"
                            u" from zr_chapter_totals"_s),
                 QStringList{u"2|1.5|1.0"_s});
    }
};

QTEST_GUILESS_MAIN(ChapterTotalsTest)
#include "ChapterTotalsTest.moc"
