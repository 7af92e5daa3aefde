/*
 * Checks how the answer records of one attempt become figures, display texts and a stored row.
 * Records go into test_page under an attempt key; countAttempt adds them up, panelTexts turns the
 * figures and the practice window's texts into the lines of the result panel, and writeSummary
 * stores the figures in page_total. Tests that use the bank open a database in their own temporary
 * folder, so they share no rows and can run in any order. One test follows the whole path from
 * building an attempt to its rate.
 */
#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "practice/AnswerRecording.h"
#include "practice/AttemptBuilder.h"
#include "practice/PracticeSummary.h"
#include "practice/QuestionSet.h"
#include "quiz/AnswerJudge.h"
#include "quiz/ScoreText.h"

using namespace Qt::StringLiterals;

namespace {

const QString kKey = u"20240315093000"_s;

// Appends `n` answer records of `score` points to attempt `key`: the first `answered` of them
// answered, the first `right` of those judged right.
void appendRecords(zr::Database& db, const QString& key, int n, double score, int answered,
                   int right) {
    // Both conditions count from record 0, so `right` must not exceed `answered`, or records would
    // be right without being answered. With 20, 12 and 9, Q0 to Q8 are right, Q9 to Q11 are
    // answered but wrong, and Q12 to Q19 are open. The ids restart at Q0 on a second call.
    for (int i = 0; i < n; ++i) {
        db.exec(
            u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_do_yn,"
            u" p_real_yn, p_score) values (?, ?, ?, ?, ?, ?, ?)"_s,
            {key, u"Q%1"_s.arg(i), u"A"_s, u"A"_s, i < answered, i < right, score});
    }
}

struct SummaryRow {
    QStringList texts;  // p_true, p_false, p_nothing, p_doing, p_time, p_type
    double score = 0;
};

SummaryRow summaryRow(zr::Database& db, const QString& key) {
    zr::Statement row = db.prepare(
        u"select p_true, p_false, p_nothing, p_doing, p_time, p_type, p_score from page_total"
        u" where page_id=?"_s,
        {key});
    SummaryRow summary;
    // Without a row for the key, `texts` stays empty, so a comparison with six expected texts
    // fails instead of passing on defaults.
    if (row.next()) {
        for (int i = 0; i < 6; ++i) {
            summary.texts << row.text(i);
        }
        summary.score = row.real(6);
    }
    return summary;
}

}  // namespace

class SummaryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twentyQuestionsTwelveAnsweredNineRight() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        appendRecords(db, kKey, 20, 0.5, 12, 9);
        // These four records carry another key; if counting ignored the key, the answered count
        // would be 16 and the total 14 points.
        appendRecords(db, u"20240315080000"_s, 4, 1.0, 4, 4);  // another attempt
        const zr::AttemptFigures figures = zr::countAttempt(db, kKey);
        QCOMPARE(figures.answered, 12);
        QCOMPARE(figures.unanswered, 8);
        QCOMPARE(figures.right, 9);
        // An open question counts as wrong too: 3 answered wrongly and 8 left open make 11, so
        // right and wrong add up to the 20 records.
        QCOMPARE(figures.wrong, 11);
        QCOMPARE(figures.rightScore, 4.5);
        QCOMPARE(figures.totalScore, 10.0);

        const zr::ResultTexts texts = zr::PracticeSummary::panelTexts(
            figures, {u"计算机基础"_s, u"第一章"_s, u"09:30:00"_s, u"12分30秒"_s, u"20"_s});
        QCOMPARE(texts.course, u"计算机基础"_s);
        QCOMPARE(texts.section, u"第一章"_s);
        QCOMPARE(texts.startTime, u"09:30:00"_s);
        QCOMPARE(texts.elapsed, u"12分30秒"_s);
        QCOMPARE(texts.questions, u"20 题"_s);
        QCOMPARE(texts.answered, u"12 题"_s);
        QCOMPARE(texts.unanswered, u"8 题"_s);
        QCOMPARE(texts.right, u"9 题"_s);
        QCOMPARE(texts.wrong, u"11 题"_s);
        QCOMPARE(texts.fullScore, u"10 分"_s);
        QCOMPARE(texts.score, u"4.5 分"_s);
        QCOMPARE(texts.rate, u"45%"_s);
    }

    // The rate weighs questions by their points: one right 1-point and one wrong 0.5-point
    // question make 1 of 1.5 points, not one question of two.
    void rateWeighsByPoints() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        appendRecords(db, kKey, 1, 1.0, 1, 1);
        db.exec(
            u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_do_yn,"
            u" p_real_yn, p_score) values (?, 'W1', 'B', 'B', 1, 0, 0.5)"_s,
            {kKey});
        const zr::AttemptFigures figures = zr::countAttempt(db, kKey);
        const zr::ResultTexts texts = zr::PracticeSummary::panelTexts(figures, {});
        QCOMPARE(texts.score, u"1 分"_s);
        QCOMPARE(texts.fullScore, u"1.5 分"_s);
        QCOMPARE(texts.rate, u"67%"_s);
    }

    void rate_data() {
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("rate");
        // Exact halves go to the even neighbour: 3.75 / 30 is 12.5% and becomes 12, 1.5 / 4 is
        // 37.5% and becomes 38. Rounding halves up would turn the first into 13.
        QTest::newRow("12.5 goes down to even") << 3.75 << 30.0 << u"12%"_s;
        QTest::newRow("37.5 goes up to even") << 1.5 << 4.0 << u"38%"_s;
        QTest::newRow("0.5 goes to 0") << 0.5 << 100.0 << u"0%"_s;
        QTest::newRow("above a half") << 2.0 << 3.0 << u"67%"_s;
        QTest::newRow("below a half") << 1.0 << 3.0 << u"33%"_s;
        QTest::newRow("all right") << 10.0 << 10.0 << u"100%"_s;
        QTest::newRow("none right") << 0.0 << 10.0 << u"0%"_s;
        // A total of zero allows no division and has its own text, 0.0%, unlike the 0% of a zero
        // score out of a real total.
        QTest::newRow("no total") << 0.0 << 0.0 << u"0.0%"_s;
    }
    void rate() {
        QFETCH(double, right);
        QFETCH(double, total);
        QFETCH(QString, rate);
        QCOMPARE(zr::formatRate(right, total), rate);
    }

    void score_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 12.5 << u"12.5"_s;
        QTest::newRow("whole") << 12.0 << u"12"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
        QTest::newRow("quarter") << 3.75 << u"3.75"_s;
        // As doubles, 0.1 + 0.2 gives 0.30000000000000004; the text must not show that tail.
        QTest::newRow("binary noise") << 0.1 + 0.2 << u"0.3"_s;
        QTest::newRow("large") << 1500.0 << u"1500"_s;
    }
    void score() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(zr::formatScore(value), text);
    }

    void emptyAttempt() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        const zr::AttemptFigures figures = zr::countAttempt(db, kKey);
        QCOMPARE(figures.answered + figures.unanswered + figures.right + figures.wrong, 0);
        QCOMPARE(figures.totalScore, 0.0);
        const zr::ResultTexts texts = zr::PracticeSummary::panelTexts(figures, {});
        QCOMPARE(texts.fullScore, u"0 分"_s);
        QCOMPARE(texts.score, u"0 分"_s);
        QCOMPARE(texts.rate, u"0.0%"_s);
    }

    void secondFinishingEditsTheRow() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        appendRecords(db, kKey, 4, 1.5, 2, 1);
        zr::writeSummary(db, kKey, zr::countAttempt(db, kKey), u"45秒"_s, u"章节练习"_s);
        QCOMPARE(summaryRow(db, kKey).texts,
                 (QStringList{u"1"_s, u"3"_s, u"2"_s, u"2"_s, u"45秒"_s, u"章节练习"_s}));
        QCOMPARE(summaryRow(db, kKey).score, 1.5);

        // A review answers two more questions rightly.
        db.exec(u"update test_page set p_do_yn=?, p_real_yn=? where page_id=? and p_id in (?, ?)"_s,
                {true, true, kKey, u"Q2"_s, u"Q3"_s});
        // Q0, Q2 and Q3 are now right and Q1 stays wrong, so the same row must change to 3 right,
        // 1 wrong, none open and 3 × 1.5 = 4.5 points, with the new time and kind.
        zr::writeSummary(db, kKey, zr::countAttempt(db, kKey), u"1小时12分30秒"_s, u"错题复习"_s);
        QCOMPARE(db.scalar(u"select count(*) from page_total"_s).toInt(), 1);
        QCOMPARE(summaryRow(db, kKey).texts,
                 (QStringList{u"3"_s, u"1"_s, u"0"_s, u"4"_s, u"1小时12分30秒"_s, u"错题复习"_s}));
        QCOMPARE(summaryRow(db, kKey).score, 4.5);
    }

    void failedWriteLeavesNoRow() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        appendRecords(db, kKey, 3, 1.0, 3, 3);
        // The trigger fires for a row being updated, not for an insert. page_total starts empty,
        // so the error can arise only after writeSummary has inserted a row and goes on to update
        // it.
        db.exec(
            u"create trigger locked before update on page_total"
            u" begin select raise(abort, 'database is locked'); end"_s);
        QVERIFY_THROWS_EXCEPTION(zr::DbError, zr::writeSummary(db, kKey, zr::countAttempt(db, kKey),
                                                               u"5秒"_s, u"章节练习"_s));
        // Zero rows here means that the insert was undone together with the failed update.
        QCOMPARE(db.scalar(u"select count(*) from page_total"_s).toInt(), 0);
    }

    void practiceFromBuildToSummary() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        zr::test::PracticeBank(db).fillStandard();
        zr::test::FixedClock clock;
        zr::test::ScriptedRandom random;
        // Asks for 3, 0 and 2 questions of the three types, which gives the five records checked
        // at the end.
        const zr::PracticeSettings settings = zr::test::chapterSettings(u"3"_s, u"0"_s, u"2"_s);
        const zr::PracticeOpening opening =
            zr::AttemptBuilder(db, clock, random).build(settings).opening;
        zr::QuestionSet set(db, opening.questionSet);
        set.open();
        // Answer the first question rightly and the second wrongly; leave the rest.
        const QString first = zr::test::PracticeBank::standardAnswer(set.current().questionId);
        zr::OptionTicks ticks{};
        // Turns the answer letter into an index, A to 0 and B to 1. Only the first letter is read,
        // which is enough for a question with one right option.
        ticks[first.at(0).unicode() - u'A'] = true;
        QVERIFY(zr::recordAnswer(set, ticks).right);
        set.next();
        const QString second = zr::test::PracticeBank::standardAnswer(set.current().questionId);
        ticks = {};
        // The next option, wrapping round after the fourth, is certain to be wrong for a
        // one-letter answer: D gives (3 + 1) % 4 = 0, which is A. Clearing the ticks first drops
        // the tick of the question before.
        ticks[(second.at(0).unicode() - u'A' + 1) % 4] = true;
        QVERIFY(!zr::recordAnswer(set, ticks).right);

        const zr::AttemptFigures figures = zr::countAttempt(db, set.attemptKey());
        zr::writeSummary(db, set.attemptKey(), figures, u"2分5秒"_s, opening.attemptKind);
        // Written under the set's key and read under the opening's page id, so the test also fails
        // if the two differ.
        const SummaryRow row = summaryRow(db, opening.pageId);
        QCOMPARE(row.texts,
                 (QStringList{u"1"_s, u"4"_s, u"3"_s, u"2"_s, u"2分5秒"_s, u"章节练习"_s}));
        // The counts always add up to the number of records.
        QCOMPARE(figures.right + figures.wrong, 5);
        QCOMPARE(figures.answered + figures.unanswered, 5);
        QCOMPARE(zr::PracticeSummary::panelTexts(figures, {}).rate, u"20%"_s);
    }

    // A set of our own (the daily review) names itself where a chapter would be, and every
    // course its questions come from, not only the course of the question on screen.
    void setOfOurOwnNamesItselfAndItsCourses() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        zr::test::PracticeBank bank(db);
        bank.addCourse(u"M1"_s, u"计算机基础"_s);
        bank.addCourse(u"M2"_s, u"办公软件"_s);
        bank.addCourse(u"M3"_s, u"网络基础"_s);
        bank.addChapter(u"C1"_s, u"第一章"_s, u"M1"_s);
        bank.addChapter(u"C2"_s, u"第一章"_s, u"M2"_s);
        bank.addChapter(u"C3"_s, u"第一章"_s, u"M3"_s);
        bank.addQuestion(u"C2"_s, u"Q1"_s, zr::QuestionType::Single, u"A"_s);
        bank.addQuestion(u"C1"_s, u"Q2"_s, zr::QuestionType::Single, u"A"_s);
        bank.addQuestion(u"C1"_s, u"Q3"_s, zr::QuestionType::Single, u"A"_s);
        bank.addQuestion(u"C3"_s, u"Q4"_s, zr::QuestionType::Single, u"A"_s);
        appendRecords(db, kKey, 3, 0.5, 3, 2);  // Q0 (no question), Q1, Q2
        db.exec(u"insert into test_page (page_id, p_id) values (?, 'Q3')"_s, {kKey});
        // Q1 is recorded before Q2, yet M1's name comes before M2's, so the names do not follow
        // the order of the records. M1 appears once for its two questions, Q0 adds nothing, and M3
        // stays out because Q4 was not recorded.
        QCOMPARE(zr::PracticeSummary::courseNames(db, kKey), u"计算机基础、办公软件"_s);

        const zr::PracticeWindowTexts window{u"计算机基础、办公软件"_s, u"第一章"_s, u"09:30:00"_s,
                                             u"5秒"_s, u"4"_s};
        const zr::AttemptFigures figures = zr::countAttempt(db, kKey);
        const zr::ResultTexts texts =
            zr::PracticeSummary::panelTexts(figures, window, u"每日复习"_s);
        QCOMPARE(texts.course, u"计算机基础、办公软件"_s);
        QCOMPARE(texts.section, u"每日复习"_s);
        QCOMPARE(zr::PracticeSummary::panelTexts(figures, window).section, u"第一章"_s);
    }
};

// Starts a core application without a GUI, so the code under test must work without widgets.
QTEST_GUILESS_MAIN(SummaryTest)
#include "SummaryTest.moc"
