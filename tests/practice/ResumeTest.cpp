/*
 * Follows unfinished practices through a bank in a temporary folder. start() builds an attempt and
 * keeps its opening, saveResumePoint() stores where it stood, unfinishedAttempts() reads it back
 * as an offer, and preparePracticeResume() or finishUnfinishedPractice() acts on that offer.
 * Several cases change the bank between these calls with plain SQL, to imitate damage or an
 * update. The tests move the clock themselves, so the order of offers and the times shown can be
 * compared exactly.
 */
#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "practice/AnswerRecording.h"
#include "practice/AttemptBuilder.h"
#include "practice/PracticeResume.h"
#include "practice/QuestionSet.h"
#include "quiz/AttemptResume.h"
#include "quiz/AttemptSummary.h"
#include "records/HistoryRecords.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr::test {

/// Unfinished practices: what is kept of them, which are offered, how one is taken up again
/// after its working rows were replaced, damaged or emptied by an update, and how "结束"
/// finishes one.
class ResumeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void offersOnlyUnfinishedAttemptsNewestFirst();
    void resumeBringsBackAnswersMarksPositionAndClock();
    void damagedStateStartsAtTheFirstQuestion_data();
    void damagedStateStartsAtTheFirstQuestion();
    void removedQuestionsLeaveTheRestOrNothing();
    void resumeFindsItsQuestionAfterAnUpdate_data();
    void resumeFindsItsQuestionAfterAnUpdate();
    void sidePanelCountsOnlyTheResumedAttempt();
    void keptFontIsBounded_data();
    void keptFontIsBounded();
    void finishingWritesTheSummaryWithTheKeptClock();
    void clearingTheRecordsForgetsEveryAttempt();
    void olderProgramStillReadsTheBank();

private:
    /// Builds a chapter attempt of C1 with these counts and keeps its opening, as a window
    /// opening it does; the clock moves a minute on so every attempt gets its own key.
    PracticeOpening start(const QString& single, const QString& multiple, const QString& judge);
    UnfinishedAttempt only();

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Database> m_db;
    FixedClock m_clock;
    ScriptedRandom m_random;
};

// Each test gets a new folder and a bank with the standard questions, and the clock goes back to
// 09:30. start() adds a minute before it builds, so a test's first attempt begins at 09:31 and its
// second at 09:32.
void ResumeTest::init() {
    m_folder = std::make_unique<TempProgramFolder>();
    m_db = std::make_unique<Database>(m_folder->open());
    ensureAttemptResumeTable(*m_db);
    PracticeBank(*m_db).fillStandard();
    m_clock.set(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
}

void ResumeTest::cleanup() {
    // The bank is closed first, because its file lies in the folder.
    m_db.reset();
    m_folder.reset();
}

PracticeOpening ResumeTest::start(const QString& single, const QString& multiple,
                                  const QString& judge) {
    m_clock.advanceSeconds(60);
    const BuildOutcome outcome =
        AttemptBuilder(*m_db, m_clock, m_random).build(chapterSettings(single, multiple, judge));
    // QVERIFY leaves its function with a plain return, which a function with a result cannot
    // contain, so it sits in a lambda. A failure is recorded, but start() goes on.
    [&] { QVERIFY(!outcome.refusal); }();
    startPracticeResume(*m_db, outcome.opening, m_clock.now());
    return outcome.opening;
}

UnfinishedAttempt ResumeTest::only() {
    const QList<UnfinishedAttempt> attempts = unfinishedAttempts(*m_db, AttemptRoom::Practice);
    [&] { QCOMPARE(attempts.size(), 1); }();
    // On an empty list value(0) gives a default-constructed attempt, where an index would be out
    // of range.
    return attempts.value(0);
}

void ResumeTest::offersOnlyUnfinishedAttemptsNewestFirst() {
    const PracticeOpening older = start(u"2"_s, u"0"_s, u"0"_s);
    const PracticeOpening finished = start(u"1"_s, u"0"_s, u"0"_s);
    writeSummary(*m_db, finished.pageId, countAttempt(*m_db, finished.pageId), u"5秒"_s,
                 u"章节练习"_s);
    const PracticeOpening newer = start(u"3"_s, u"2"_s, u"0"_s);
    // The older one was moved last: touching an attempt makes it the newest.
    m_clock.advanceSeconds(60);
    // The point holds position 2, 40 seconds and 1 answered. Stored at 09:34, it is later than the
    // 09:33 of newer and puts older first. The answered count has to come from the point, since
    // this test records no answer.
    saveResumePoint(*m_db, older.pageId, {2, 40, -1, 1}, m_clock.now());

    const QList<UnfinishedAttempt> offered = unfinishedAttempts(*m_db, AttemptRoom::Practice);
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered[0].pageId, older.pageId);
    QCOMPARE(offered[1].pageId, newer.pageId);
    QCOMPARE(offered[0].courseName, u"计算机基础"_s);
    QCOMPARE(offered[0].sectionName, u"第一章 计算机概述"_s);
    QCOMPARE(offered[0].total, 2);
    QCOMPARE(offered[0].point.position, 2);
    QCOMPARE(offered[0].point.elapsedSeconds, 40);
    QCOMPARE(offered[0].point.answered, 1);
    QCOMPARE(offered[1].total, 5);
    QCOMPARE(unfinishedAttemptText(offered[0]),
             u"未完成的章节练习:计算机基础 第一章 计算机概述,已做 1/2 题,最后操作于 "
             u"2024-03-15 09:34"_s);
    // Exams are the exam panel's; an attempt whose records are gone is no attempt.
    QVERIFY(unfinishedAttempts(*m_db, AttemptRoom::Exam).isEmpty());
    m_db->exec(u"delete from test_page where page_id=?"_s, {newer.pageId});
    QCOMPARE(unfinishedAttempts(*m_db, AttemptRoom::Practice).size(), 1);
}

void ResumeTest::resumeBringsBackAnswersMarksPositionAndClock() {
    const PracticeOpening opening = start(u"3"_s, u"2"_s, u"1"_s);
    {
        // Positions 1 to 3 are single questions, 4 and 5 multiple, 6 true/false. Answers go to 1
        // and 4, while 5 gets an essence mark without an answer, so the two can be seen to come
        // back independently.
        QuestionSet set(*m_db, opening.questionSet);
        set.open();
        recordAnswer(set, {true, false, true, false, false, false});
        set.moveTo(4);
        recordAnswer(set, {true, true, false, true, false, false});  // M5
        set.setMark(true);
        set.moveTo(5);
        set.setEssence(true);
        saveResumePoint(*m_db, opening.pageId, {5, 125, -1, 2}, m_clock.now());
    }
    // Another attempt refills the working table; the unfinished one loses its rows there.
    start(u"1"_s, u"0"_s, u"0"_s);
    QCOMPARE(m_db->scalar(u"select count(*) from tmp where page_id=?"_s, {opening.pageId}).toInt(),
             0);

    const QList<UnfinishedAttempt> offered = unfinishedAttempts(*m_db, AttemptRoom::Practice);
    QCOMPARE(offered.size(), 2);
    const PracticeResumeOutcome outcome = preparePracticeResume(*m_db, offered[1]);
    QVERIFY(!outcome.message);
    QVERIFY(!outcome.endsNow);
    QCOMPARE(outcome.opening.pageId, opening.pageId);
    QCOMPARE(outcome.opening.paceSeconds, 30);
    QVERIFY(outcome.opening.paceTimerOn);
    // This is the original start, although the clock has reached 09:32 by now.
    QCOMPARE(outcome.opening.startTimeText, u"09:31:00"_s);
    QVERIFY(outcome.opening.resumeAt);
    QCOMPARE(outcome.opening.resumeAt->position, 5);
    QCOMPARE(outcome.opening.resumeAt->elapsedSeconds, 125);

    // The set must have its six questions, ticks and marks again although the count in tmp above
    // was 0, so they have to come from what was kept elsewhere.
    QuestionSet set(*m_db, outcome.opening.questionSet);
    set.open();
    QCOMPARE(set.count(), 6);
    const QStringList single = PracticeBank::standardIds(QuestionType::Single);
    const QStringList multiple = PracticeBank::standardIds(QuestionType::Multiple);
    QCOMPARE(set.current().questionId, single[0]);
    QCOMPARE(set.current().ticks, (OptionTicks{true, false, true, false, false, false}));
    QVERIFY(set.current().answered);
    set.moveTo(4);
    QCOMPARE(set.current().questionId, multiple[0]);
    QCOMPARE(set.current().ticks, (OptionTicks{true, true, false, true, false, false}));
    QVERIFY(set.current().marked);
    set.moveTo(5);
    QVERIFY(set.current().essence);
    QVERIFY(!set.current().answered);
}

void ResumeTest::damagedStateStartsAtTheFirstQuestion_data() {
    QTest::addColumn<QString>("opening");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("message");
    // Rows with this message use position 3, which is valid in an attempt of three questions, so
    // the return to question 1 is due to the opening alone. The last two rows turn that round: a
    // good opening with position 9 or 0.
    const QString damaged = u"该练习保存的进度已损坏,将从第一题继续练习...."_s;
    QTest::newRow("cut off") << u"{\"pageId\":\"2024"_s << 3 << damaged;
    QTest::newRow("not an object") << u"[1,2]"_s << 3 << damaged;
    QTest::newRow("empty") << QString() << 3 << damaged;
    // A placeholder without its value would make the window's first read fail.
    QTest::newRow("values missing") << u"KEEP-WITHOUT-PARAMS"_s << 3 << damaged;
    QTest::newRow("another attempt's") << u"OTHER"_s << 3 << damaged;
    QTest::newRow("position past the end")
        << u"KEEP"_s << 9 << u"该练习保存的题号已不存在,将从第一题继续练习...."_s;
    QTest::newRow("position zero")
        << u"KEEP"_s << 0 << u"该练习保存的题号已不存在,将从第一题继续练习...."_s;
}

void ResumeTest::damagedStateStartsAtTheFirstQuestion() {
    QFETCH(QString, opening);
    QFETCH(int, position);
    QFETCH(QString, message);
    // This attempt is finished at once so that only() later finds a single offer. Its opening
    // still serves as well-formed data that belongs to another attempt.
    const PracticeOpening other = start(u"1"_s, u"0"_s, u"0"_s);
    writeSummary(*m_db, other.pageId, countAttempt(*m_db, other.pageId), u"0"_s, u"章节练习"_s);
    const PracticeOpening kept = start(u"2"_s, u"1"_s, u"0"_s);
    QByteArray stored = opening.toUtf8();
    // KEEP and OTHER are codes: KEEP writes the attempt's own opening back, with its parameters
    // emptied if the suffix is there, and OTHER writes the finished attempt's. Other texts go into
    // the row as they are.
    if (opening.startsWith(u"KEEP"_s)) {
        PracticeOpening changed = kept;
        if (opening.endsWith(u"WITHOUT-PARAMS"_s)) {
            changed.questionSet.params.clear();
        }
        stored = practiceOpeningData(changed);
    } else if (opening == u"OTHER"_s) {
        stored = practiceOpeningData(other);
    }
    m_db->exec(u"update zr_attempt_resume set opening=?, position=? where page_id=?"_s,
               {QString::fromUtf8(stored), position, kept.pageId});

    const PracticeResumeOutcome outcome = preparePracticeResume(*m_db, only());
    QVERIFY(outcome.message);
    QCOMPARE(outcome.message->text, message);
    QVERIFY(!outcome.endsNow);
    QCOMPARE(outcome.opening.pageId, kept.pageId);
    // Whatever the damage, the attempt stays usable: it begins at question 1 and still has its
    // three questions, even where the stored opening cannot be read.
    QCOMPARE(outcome.opening.resumeAt->position, 1);
    QuestionSet set(*m_db, outcome.opening.questionSet);
    set.open();
    QCOMPARE(set.count(), 3);
}

void ResumeTest::removedQuestionsLeaveTheRestOrNothing() {
    const PracticeOpening opening = start(u"2"_s, u"0"_s, u"1"_s);
    // This point names no question, so the position is all there is to go by once the bank
    // changes: 3 is out of range when two are left.
    saveResumePoint(*m_db, opening.pageId, {3, 10, -1, 0}, m_clock.now());
    const QStringList single = PracticeBank::standardIds(QuestionType::Single);
    m_db->exec(u"delete from ex_page_id where p_id=?"_s, {single[0]});

    PracticeResumeOutcome outcome = preparePracticeResume(*m_db, only());
    // Two questions are left; the third position is gone with them.
    QCOMPARE(outcome.message->text, u"该练习保存的题号已不存在,将从第一题继续练习...."_s);
    QuestionSet set(*m_db, outcome.opening.questionSet);
    set.open();
    QCOMPARE(set.count(), 2);
    QCOMPARE(set.current().questionId, single[1]);

    m_db->exec(u"delete from ex_page_id where c_id=?"_s, {u"C1"_s});
    // Preparing did not finish the attempt, so it is offered again. With no question of C1 left,
    // the outcome asks to end it rather than open it.
    outcome = preparePracticeResume(*m_db, only());
    QVERIFY(outcome.endsNow);
    QCOMPARE(outcome.message->text, u"该练习的题目已不在题库中,无法继续,将直接结束练习...."_s);
}

void ResumeTest::resumeFindsItsQuestionAfterAnUpdate_data() {
    QTest::addColumn<int>("kept");     // the position the window stood at, of 3
    QTest::addColumn<int>("removed");  // the position of the question an update removed; 0 none
    QTest::addColumn<int>("shown");    // the position, before the update, of the one shown
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("message");
    // Positions count from 1. With question 1 removed, the old 3 becomes 2. With 2 removed while
    // standing on it, the old 3 moves into its place. With 3 removed nothing follows, so the old
    // 2, now the last, is shown.
    QTest::newRow("on its last question") << 3 << 0 << 3 << 3 << QString();
    QTest::newRow("a question before it removed") << 3 << 1 << 3 << 2 << QString();
    QTest::newRow("a question after it removed") << 1 << 2 << 1 << 1 << QString();
    QTest::newRow("its question removed")
        << 2 << 2 << 3 << 2 << u"该练习保存的题目已不在题库中,将从第2题继续练习...."_s;
    QTest::newRow("its last question removed")
        << 3 << 3 << 2 << 2 << u"该练习保存的题目已不在题库中,将从第2题继续练习...."_s;
}

void ResumeTest::resumeFindsItsQuestionAfterAnUpdate() {
    QFETCH(int, kept);
    QFETCH(int, removed);
    QFETCH(int, shown);
    QFETCH(int, position);
    QFETCH(QString, message);
    const PracticeOpening opening = start(u"2"_s, u"0"_s, u"1"_s);
    // The questions in the order the window showed them.
    QStringList ids;
    {
        QuestionSet set(*m_db, opening.questionSet);
        set.open();
        for (int p = 1; p <= set.count(); ++p) {
            set.moveTo(p);
            ids << set.current().questionId;
        }
    }
    QCOMPARE(ids.size(), 3);
    const OptionTicks ticks{false, true, false, false, false, false};
    // Besides the position, the point names the question by id, which lets it be found when
    // positions shift. Box B is ticked but not recorded as an answer, hence the answered count of
    // 0. The list of ids counts from 0, so position kept is at kept - 1.
    saveResumePoint(*m_db, opening.pageId, {kept, 10, -1, 0, ids[kept - 1], ticks}, m_clock.now());
    if (removed > 0) {
        m_db->exec(u"delete from ex_page_id where p_id=?"_s, {ids[removed - 1]});
    }

    const PracticeResumeOutcome outcome = preparePracticeResume(*m_db, only());
    QCOMPARE(outcome.message ? outcome.message->text : QString(), message);
    QCOMPARE(outcome.opening.resumeAt->position, position);
    // The boxes as they were come back with their own question only.
    QCOMPARE(outcome.opening.resumeAt->ticks.has_value(), message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(*outcome.opening.resumeAt->ticks, ticks);
    }
    // The opening must report the questions still there, not the three it was started with.
    const int left = removed > 0 ? 2 : 3;
    QCOMPARE(outcome.opening.questionTotal, left);
    QCOMPARE(outcome.opening.questionCountText, QString::number(left));
    QuestionSet set(*m_db, outcome.opening.questionSet);
    set.open();
    set.moveTo(position);
    // shown counts in the order before the update and so indexes ids, while position counts in the
    // set as it is now.
    QCOMPARE(set.current().questionId, ids[shown - 1]);
}

void ResumeTest::sidePanelCountsOnlyTheResumedAttempt() {
    const PracticeOpening resumed = start(u"4"_s, u"3"_s, u"3"_s);
    // A later attempt fills the working table with its own rows, which stay beside.
    start(u"4"_s, u"0"_s, u"0"_s);
    const QList<UnfinishedAttempt> offered = unfinishedAttempts(*m_db, AttemptRoom::Practice);
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered[1].pageId, resumed.pageId);
    // Brings the resumed rows back next to those of the later attempt. The counts must go by page
    // id: over both attempts there would be 4 + 4 = 8 single questions instead of 4.
    preparePracticeResume(*m_db, offered[1]);
    QCOMPARE(QuestionSet::typeCountTexts(*m_db, resumed.pageId),
             (PerType<QString>{{u"4 题"_s, u"3 题"_s, u"3 题"_s}}));
}

void ResumeTest::keptFontIsBounded_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("font");
    // Sizes are held between 9 and 16, so 400 comes back as 16 and 3 as 9. Zero means the default
    // and must pass unchanged, so a plain lower bound of 9 would break it.
    QTest::newRow("the spinner's") << 14 << 14;
    QTest::newRow("the default") << 0 << 0;
    QTest::newRow("400 points") << 400 << 16;
    QTest::newRow("too small to read") << 3 << 9;
}

void ResumeTest::keptFontIsBounded() {
    QFETCH(int, stored);
    PracticeOpening opening = start(u"2"_s, u"0"_s, u"0"_s);
    opening.fontSize = stored;
    // No where clause is needed, as this test has started a single attempt.
    m_db->exec(u"update zr_attempt_resume set opening=?"_s,
               {QString::fromUtf8(practiceOpeningData(opening))});
    const PracticeResumeOutcome outcome = preparePracticeResume(*m_db, only());
    QVERIFY(!outcome.message);
    // QTEST reads the expected value from the font column itself, which is why only stored is
    // fetched above.
    QTEST(outcome.opening.fontSize, "font");
}

void ResumeTest::finishingWritesTheSummaryWithTheKeptClock() {
    const PracticeOpening opening = start(u"2"_s, u"1"_s, u"1"_s);
    {
        QuestionSet set(*m_db, opening.questionSet);
        set.open();
        // S10's answer is C, S9's is B: one right and one wrong of 0.5 points each.
        recordAnswer(set, {false, false, true, false, false, false});
        set.moveTo(2);
        recordAnswer(set, {true, false, false, false, false, false});
    }
    // 3725 seconds are 3600 + 2 * 60 + 5. No clock runs while an attempt is finished from its
    // offer, so this stored figure has to supply the elapsed time, both in the result and in
    // page_total.
    saveResumePoint(*m_db, opening.pageId, {2, 3725, -1, 2}, m_clock.now());

    const ResultTexts texts = finishUnfinishedPractice(*m_db, only());
    QCOMPARE(texts.pageId, opening.pageId);
    QCOMPARE(texts.course, u"计算机基础"_s);
    QCOMPARE(texts.section, u"第一章 计算机概述"_s);
    QCOMPARE(texts.elapsed, u"1小时2分5秒"_s);
    QCOMPARE(texts.questions, u"4 题"_s);
    QCOMPARE(texts.answered, u"2 题"_s);
    QCOMPARE(texts.right, u"1 题"_s);
    QCOMPARE(m_db->scalar(u"select p_time from page_total where page_id=?"_s, {opening.pageId})
                 .toString(),
             u"1小时2分5秒"_s);
    // Finishing must withdraw the offer and also delete the kept row.
    QVERIFY(unfinishedAttempts(*m_db, AttemptRoom::Practice).isEmpty());
    QCOMPARE(m_db->scalar(u"select count(*) from zr_attempt_resume"_s).toInt(), 0);
}

void ResumeTest::clearingTheRecordsForgetsEveryAttempt() {
    start(u"2"_s, u"0"_s, u"0"_s);
    start(u"1"_s, u"0"_s, u"0"_s);
    HistoryRecords::clear(*m_db);
    QCOMPARE(m_db->scalar(u"select count(*) from zr_attempt_resume"_s).toInt(), 0);
}

void ResumeTest::olderProgramStillReadsTheBank() {
    const PracticeOpening opening = start(u"2"_s, u"0"_s, u"0"_s);
    saveResumePoint(*m_db, opening.pageId, {2, 10, -1, 0}, m_clock.now());
    // The bank is closed before the same file is opened again by path; the folder stays, so the
    // file does too. cleanup() later resets an already empty m_db, which does nothing.
    const QString path = bankPath(m_folder->path());
    m_db.reset();
    // An older program opens the bank as before and its own statements answer as before.
    Database older = openBank(path);
    // Two questions give two rows in test_page and two in tmp. Keeping a resume point writes no
    // summary, so page_total stays empty.
    QCOMPARE(
        older.scalar(u"select count(*) from test_page where page_id=?"_s, {opening.pageId}).toInt(),
        2);
    QCOMPARE(older.scalar(u"select count(*) from tmp"_s).toInt(), 2);
    QCOMPARE(older.scalar(u"select count(*) from page_total"_s).toInt(), 0);
}

}  // namespace zr::test

// The .moc file below has to be included because the Q_OBJECT class is defined in a .cpp rather
// than a header.
QTEST_GUILESS_MAIN(zr::test::ResumeTest)
#include "ResumeTest.moc"
