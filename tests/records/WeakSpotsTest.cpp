/*
 * Checks the chapter accuracy figures and the drill built from them directly on a database,
 * without a window. Each test starts on a newly filled standard bank, writes dated answer records
 * and asks either weakSpots() for the chapters or WeakSpotDrill for an attempt. A drill writes an
 * answer record and a working row for each question it takes, and the tests read both tables back
 * to see which questions were taken and in what order. The later tests cover refusals and stopping
 * part-way, after which the tables must be as before.
 */
#include <QSet>
#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "TempProgramFolder.h"
#include "practice/QuestionSet.h"
#include "practice/WeakSpotDrill.h"
#include "quiz/AttemptSummary.h"
#include "records/WeakSpots.h"

using namespace Qt::StringLiterals;

namespace zr::test {

/// Accuracy by chapter in points, over all time and the last 30 days, weakest first, and the
/// drill built from the weak chapters' wrong and never-answered questions.
class WeakSpotsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and for each row of a
    // data-driven one, so no test sees the records of another.
    void init();
    void cleanup();
    void chaptersWeakestFirstInPoints();
    void lastThirtyDaysAndTrend();
    void drillTakesWrongAndNeverAnsweredQuestions();
    void smallDrillTakesTheWeakestChaptersFirst();
    void drillRefusesWhatSpecialSetsRefuse_data();
    void drillRefusesWhatSpecialSetsRefuse();
    void drillReportsAndStops_data();
    void drillReportsAndStops();

private:
    // With done false the record is one of a question that was put but not answered, which must
    // count neither as right nor as wrong.
    void answer(const QString& key, const QString& question, bool right, double score,
                bool done = true);
    // Settings that pass the drill's checks, so a test can spoil one at a time. The default of 500
    // is more than the chapters here hold and so means all that is on offer.
    SpecialSetSettings fields(const QString& count = u"500"_s) const;

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Database> m_db;
    // A fixed day in place of the real one; the 30 days ending on it begin on 15 February 2024.
    const QDate m_today{2024, 3, 15};
};

void WeakSpotsTest::init() {
    // The folder has to exist first, because the database is opened from it.
    m_folder = std::make_unique<TempProgramFolder>();
    m_db = std::make_unique<Database>(m_folder->open());
    PracticeBank bank(*m_db);
    bank.fillStandard();
    // C3 gets no questions, so it serves both as the chapter never practised and as the one with
    // nothing to drill.
    bank.addChapter(u"C3"_s, u"第三章 空白"_s, u"M1"_s);
}

void WeakSpotsTest::cleanup() {
    // The database is let go before the folder it was opened from.
    m_db.reset();
    m_folder.reset();
}

void WeakSpotsTest::answer(const QString& key, const QString& question, bool right, double score,
                           bool done) {
    m_db->exec(
        u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_do_yn,"
        u" p_real_yn, p_score) values (?, ?, 'A', 'A', ?, ?, ?)"_s,
        {key, question, done, right, score});
}

SpecialSetSettings WeakSpotsTest::fields(const QString& count) const {
    SpecialSetSettings s;
    s.attemptKind = kWeakSpotDrillKind;
    s.countText = count;
    s.startText = u"1"_s;
    s.paceText = u"30"_s;
    s.fontText = u"12"_s;
    return s;
}

void WeakSpotsTest::chaptersWeakestFirstInPoints() {
    const QStringList single = PracticeBank::standardIds(QuestionType::Single);
    // C1: a right 1-point answer and a wrong 0.5-point one; an unanswered record adds nothing.
    answer(u"20240301100000"_s, single[0], true, 1.0);
    answer(u"20240301100000"_s, single[1], false, 0.5);
    // Were this record counted, C1 would have 1.0 of 6.5 points, about 15%, and three answers
    // instead of two.
    answer(u"20240301100000"_s, single[2], false, 5.0, false);
    // C2: one right answer.
    answer(u"20240302100000"_s, u"X1"_s, true, 0.5);

    const QList<ChapterAccuracy> chapters = weakSpots(*m_db, u"M1"_s, m_today);
    QCOMPARE(chapters.size(), 3);
    QCOMPARE(chapters[0].chapterId, u"C1"_s);
    // 1.0 of 1.5 points is 66.7%, rounded to 67%; counted by questions it would be 50%.
    QCOMPARE(chapters[0].rateText(), u"67%"_s);
    QCOMPARE(chapters[0].answered, 2);
    QCOMPARE(chapters[1].chapterId, u"C2"_s);
    QCOMPARE(chapters[1].rateText(), u"100%"_s);
    QCOMPARE(chapters[2].chapterId, u"C3"_s);
    QVERIFY(!chapters[2].practised());
    QCOMPARE(chapters[2].rateText(), u"未练习"_s);
    // Fewer than three chapters are proposed when fewer were practised; C3 is listed but not
    // proposed.
    QCOMPARE(proposedChapters(chapters), (QStringList{u"C1"_s, u"C2"_s}));
    // An unknown course gives an empty list and no error.
    QVERIFY(weakSpots(*m_db, u"M9"_s, m_today).isEmpty());
}

void WeakSpotsTest::lastThirtyDaysAndTrend() {
    const QStringList single = PracticeBank::standardIds(QuestionType::Single);
    // Older than 30 days: wrong twice. Within them (the first day included): right twice.
    answer(u"20240214235959"_s, single[0], false, 0.5);
    answer(u"20240201100000"_s, single[1], false, 0.5);
    answer(u"20240215000000"_s, single[0], true, 0.5);
    answer(u"20240315090000"_s, single[1], true, 0.5);
    // C2 got worse lately.
    answer(u"20240101100000"_s, u"X1"_s, true, 0.5);
    answer(u"20240101100000"_s, u"X3"_s, true, 1.0);
    answer(u"20240310100000"_s, u"X1"_s, false, 0.5);

    const QList<ChapterAccuracy> chapters = weakSpots(*m_db, u"M1"_s, m_today);
    QCOMPARE(chapters[0].chapterId, u"C1"_s);
    // Over all time C1 has 1.0 of 2.0 points; in the last 30 days it has 1.0 of 1.0, hence the
    // rising trend.
    QCOMPARE(chapters[0].rateText(), u"50%"_s);
    QCOMPARE(chapters[0].recentRateText(), u"100%"_s);
    QCOMPARE(chapters[0].trendText(), u"上升"_s);
    QCOMPARE(chapters[1].chapterId, u"C2"_s);
    // C2 has 1.5 of 2.0 points over all time and 0 of 0.5 lately, hence the falling trend. Its
    // order after C1 follows the rate over all time and not the recent one.
    QCOMPARE(chapters[1].rateText(), u"75%"_s);
    QCOMPARE(chapters[1].recentRateText(), u"0%"_s);
    QCOMPARE(chapters[1].trendText(), u"下降"_s);
    QCOMPARE(chapters[2].trendText(), u"近30天未练习"_s);
}

void WeakSpotsTest::drillTakesWrongAndNeverAnsweredQuestions() {
    const QStringList single = PracticeBank::standardIds(QuestionType::Single);
    // S10 was wrong and then right: left out. S9 right and then wrong: taken. S8 answered
    // right once: left out. Every other question of C1 was never answered: taken.
    answer(u"20240301100000"_s, single[0], false, 0.5);
    answer(u"20240302100000"_s, single[0], true, 0.5);
    answer(u"20240301100000"_s, single[1], true, 0.5);
    answer(u"20240302100000"_s, single[1], false, 0.5);
    answer(u"20240302100000"_s, single[2], true, 0.5);
    // A later record without an answer doesn't make S8 wrong: its last real answer was right, so
    // it stays out.
    answer(u"20240303100000"_s, single[2], false, 0.5, false);
    FixedClock clock;
    WeakSpotDrill drill(*m_db, clock);
    // C1 has 21 questions, and S10 and S8 are left out because their latest answers were right.
    QCOMPARE(drill.available({u"C1"_s}), 21 - 2);

    // The two chapters offer 19 + 2 = 21 questions. Taking 20, C1 first, uses all 19 of C1, so S9
    // is sure to be among them.
    const SpecialBuildOutcome outcome = drill.build({u"C1"_s, u"C2"_s}, fields(u"20"_s));
    QVERIFY(!outcome.build.refusal);
    const PracticeOpening& opening = outcome.build.opening;
    QCOMPARE(opening.attemptKind, u"薄弱强化"_s);
    QCOMPARE(opening.windowCaption, u"薄弱强化"_s);
    QCOMPARE(opening.questionTotal, 20);
    const QStringList taken = PracticeBank(*m_db).texts(
        u"select p_id from test_page where page_id=?"_s, {opening.pageId});
    QVERIFY(taken.contains(single[1]));
    QVERIFY(!taken.contains(single[0]));
    QVERIFY(!taken.contains(single[2]));
    // Opens the set as the practice does, to see that the working rows hold as many questions as
    // the opening announces.
    QuestionSet set(*m_db, opening.questionSet);
    set.open();
    QCOMPARE(set.count(), 20);
    // It finishes like any attempt, under its own kind.
    writeSummary(*m_db, opening.pageId, countAttempt(*m_db, opening.pageId), u"5秒"_s,
                 opening.attemptKind);
    QCOMPARE(m_db->scalar(u"select p_type from page_total where page_id=?"_s, {opening.pageId})
                 .toString(),
             u"薄弱强化"_s);
}

void WeakSpotsTest::smallDrillTakesTheWeakestChaptersFirst() {
    // C2 is written after C1 but given first, as the view lists the weakest first: a drill
    // smaller than the pool takes its questions before any of C1's.
    FixedClock clock;
    WeakSpotDrill drill(*m_db, clock);
    const SpecialBuildOutcome outcome = drill.build({u"C2"_s, u"C1"_s}, fields(u"3"_s));
    QVERIFY(!outcome.build.refusal);
    // Ordering by rowid shows the order of writing: both questions of C2, then the first of C1 to
    // fill the third place.
    QCOMPARE(
        PracticeBank(*m_db).texts(u"select p_id from test_page where page_id=? order by rowid"_s,
                                  {outcome.build.opening.pageId}),
        (QStringList{u"X1"_s, u"X3"_s, u"S10"_s}));
}

// The field column names the input that should get the focus. The last two rows have none, as the
// fault lies in the choice of chapters and not in a field.
void WeakSpotsTest::drillRefusesWhatSpecialSetsRefuse_data() {
    QTest::addColumn<QStringList>("chapters");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    const QStringList c1{u"C1"_s};
    QTest::newRow("count no number")
        << c1 << u"x"_s << u"12"_s << u"练习题数必须是不小于零的整数,请重新设置...."_s
        << u"Edit4"_s;
    QTest::newRow("count zero") << c1 << u"0"_s << u"12"_s
                                << u"当前设置练习题为零,无法进行练习,请重新设置...."_s
                                << u"Edit4"_s;
    QTest::newRow("font too large")
        << c1 << u"5"_s << u"99"_s << u"字体大小必须在9到16之间,请重新设置...."_s << u"Edit7"_s;
    QTest::newRow("no chapter") << QStringList{} << u"5"_s << u"12"_s
                                << u"请先选择要强化练习的章节...."_s << QString();
    QTest::newRow("nothing weak") << QStringList{u"C3"_s} << u"5"_s << u"12"_s
                                  << u"所选章节没有错题和未做的题目,无需强化练习...."_s
                                  << QString();
}

void WeakSpotsTest::drillRefusesWhatSpecialSetsRefuse() {
    QFETCH(QStringList, chapters);
    QFETCH(QString, count);
    QFETCH(QString, font);
    QFETCH(QString, message);
    QFETCH(QString, field);
    FixedClock clock;
    SpecialSetSettings settings = fields(count);
    settings.fontText = font;
    const qint64 records = PracticeBank(*m_db).rowCount(u"test_page"_s);
    const SpecialBuildOutcome outcome = WeakSpotDrill(*m_db, clock).build(chapters, settings);
    // The refusal is tested before it is dereferenced on the next line; a failed QVERIFY leaves
    // the function.
    QVERIFY(outcome.build.refusal);
    QCOMPARE(outcome.build.refusal->text, message);
    QCOMPARE(outcome.build.focusField, field);
    // A refusal comes before anything is written, so the number of records is unchanged.
    QCOMPARE(PracticeBank(*m_db).rowCount(u"test_page"_s), records);
}

// stopAt is the report at which the callback asks to stop. Four questions give the reports 1 to 4
// for the records and 5 to 8 for the working rows; 0 never comes up, so that row runs through.
void WeakSpotsTest::drillReportsAndStops_data() {
    QTest::addColumn<int>("stopAt");
    QTest::newRow("runs to its end") << 0;
    QTest::newRow("at the first record") << 1;
    QTest::newRow("at the last record") << 4;
    QTest::newRow("at the first working row") << 5;
    QTest::newRow("at the last working row") << 8;
}

void WeakSpotsTest::drillReportsAndStops() {
    QFETCH(int, stopAt);
    FixedClock clock;
    PracticeBank bank(*m_db);
    // A first drill on C2 leaves two records and two working rows, which a stopped second drill
    // has to preserve.
    const QString earlier =
        WeakSpotDrill(*m_db, clock).build({u"C2"_s}, fields()).build.opening.pageId;
    const QStringList earlierRows = bank.texts(u"select page_id||'/'||c_p_id from tmp"_s);
    QCOMPARE(earlierRows.size(), 2);
    const qint64 records = bank.rowCount(u"test_page"_s);
    // Lets the second drill start at a later time than the first; the two page ids are compared
    // further down.
    clock.advanceSeconds(60);

    QList<qint64> reports;
    QSet<qint64> totals;
    const SpecialBuildOutcome outcome =
        WeakSpotDrill(*m_db, clock)
            .build({u"C1"_s, u"C2"_s}, fields(u"4"_s), [&](qint64 done, qint64 total) {
                reports << done;
                totals << total;
                // Returning false stops the build at this report.
                return done != stopAt;
            });
    QCOMPARE(outcome.cancelled, stopAt != 0);
    QCOMPARE(totals, QSet<qint64>{8});  // 4 questions, a record and a working row each
    if (stopAt != 0) {
        // No report follows the one that asked to stop.
        QCOMPARE(reports.size(), stopAt);
        // Even a stop at the last working row, with everything written, takes back the new records
        // and brings back the earlier working rows.
        QCOMPARE(bank.rowCount(u"test_page"_s), records);
        QCOMPARE(bank.texts(u"select distinct page_id from test_page"_s), QStringList{earlier});
        QCOMPARE(bank.texts(u"select page_id||'/'||c_p_id from tmp"_s), earlierRows);
        return;
    }
    QCOMPARE(reports.size(), 8);
    QCOMPARE(reports.last(), 8);
    const QString key = outcome.build.opening.pageId;
    QVERIFY(key != earlier);
    QCOMPARE(outcome.build.opening.questionTotal, 4);
    // The first four of C1, given first, in written order (C2's X1 is written among them);
    // the working rows grouped by type, as the practice window reads them.
    QCOMPARE(bank.texts(u"select p_id from test_page where page_id=? order by rowid"_s, {key}),
             (QStringList{u"S10"_s, u"M05"_s, u"J06"_s, u"S09"_s}));
    // The single-choice questions S10 and S09 move together, while the records above keep M05 and
    // J06 between them.
    QCOMPARE(bank.texts(u"select c_p_id from tmp where page_id=? order by rowid"_s, {key}),
             (QStringList{u"S10"_s, u"S09"_s, u"M05"_s, u"J06"_s}));
    // The new rows replace the two of the first drill; added to them they would make six.
    QCOMPARE(bank.rowCount(u"tmp"_s), 4);
}

}  // namespace zr::test

// These tests use no widgets, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(zr::test::WeakSpotsTest)
#include "WeakSpotsTest.moc"
