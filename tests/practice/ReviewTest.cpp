/*
 * Tests what a finished practice attempt looks like when it is opened again for review. Fixture
 * builds one attempt of 20 questions in a temporary database. The tests then write answers
 * straight into its rows, call prepareReview() through review(), and read the result either from
 * the returned opening or by stepping through a QuestionSet. Two tables carry the state: test_page
 * holds the lasting answer records and tmp the working rows, so answers and marks set by hand have
 * to go into both. Restart is the kind that clears answers, and its tests check what is wiped,
 * what survives and what a failure leaves behind.
 */
#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "practice/AttemptBuilder.h"
#include "practice/PracticeReview.h"
#include "practice/QuestionSet.h"

using namespace Qt::StringLiterals;
using zr::ReviewKind;
using zr::test::PracticeBank;

namespace {

// The page id of the fixture's attempt. It reads as a start time, 2024-03-15 09:30:00, and Fixture
// ends the run if the builder hands out another key, so the queries below can bind it without
// looking it up.
const QString kKey = u"20240315093000"_s;

// A finished chapter attempt of 20 questions (10 single, 5 multiple, 5 true/false) whose
// answer records the tests then set as answered, right or wrong.
struct Fixture {
    zr::test::TempProgramFolder folder;
    // Members are initialised in the order they are declared and destroyed in reverse. The folder
    // must come before the database opened in it, and the database before the bank built on it.
    zr::Database db = folder.open();
    PracticeBank bank{db};
    zr::test::FixedClock clock;
    zr::test::ScriptedRandom random;

    Fixture() {
        bank.fillStandard();
        zr::PracticeSettings settings = zr::test::chapterSettings(u"10"_s, u"5"_s, u"5"_s);
        // Keeps the questions in the same order on every run, so that a position such as
        // ids().at(11) picks the same question each time.
        settings.randomOrder = false;
        const zr::BuildOutcome built = zr::AttemptBuilder(db, clock, random).build(settings);
        if (built.refusal || built.opening.pageId != kKey) {
            // A QVERIFY would merely return from the constructor and let the test go on with a
            // half-made fixture; qFatal ends the whole run instead.
            qFatal("the fixture attempt was not built");
        }
    }

    // The attempt's question ids in the order their records were inserted. Tests pick questions by
    // position in this list and compare it with the order the review shows.
    QStringList ids() {
        return bank.texts(u"select p_id from test_page where page_id=? order by rowid"_s, {kKey});
    }
    // Answers question `id` in its answer record and its working row.
    void answer(const QString& id, bool right) {
        // No marking takes place here: the right or wrong state is written directly as p_real_yn,
        // and the letter just goes along with it. Box A is ticked in both cases, also when the
        // stored letter is B.
        const QString letters = right ? u"A"_s : u"B"_s;
        db.exec(
            u"update test_page set p_a=1, p_answer=?, p_first_answer=?, p_do_yn=1,"
            u" p_real_yn=? where page_id=? and p_id=?"_s,
            {letters, letters, right, kKey, id});
        // The working row uses other column names for the same facts, c_p_id for the question and
        // d_p_a for the tick of A. If the two updates drift apart, a review could show something
        // other than what the records say.
        db.exec(
            u"update tmp set d_p_a=1, p_answer=?, p_do_yn=1, p_real_yn=?"
            u" where page_id=? and c_p_id=?"_s,
            {letters, right, kKey, id});
    }
    void answerAll(bool right) {
        for (const QString& id : ids()) {
            answer(id, right);
        }
    }
    // Reviews the fixture's attempt with fixed window data: kind text, countdown text 30 and a
    // start time of 10:04:05. windowSettings() expects these very values back, so change both
    // together.
    zr::ReviewOutcome review(ReviewKind kind) {
        return zr::prepareReview(
            db, kind,
            {kKey, u"章节练习"_s, u"30"_s, QDateTime(QDate(2024, 3, 15), QTime(10, 4, 5))});
    }
    // The question ids the window of `opening` shows, in its order.
    QStringList shown(const zr::PracticeOpening& opening) {
        // Goes through a real QuestionSet rather than a query, so the list reflects what the
        // window would step through. Positions run from 1 to count(), not from 0.
        zr::QuestionSet set(db, opening.questionSet);
        set.open();
        QStringList shownIds;
        for (int i = 1; i <= set.count(); ++i) {
            set.moveTo(i);
            shownIds << set.current().questionId;
        }
        return shownIds;
    }
};

}  // namespace

class ReviewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A second attempt built after the first empties the working rows; a review of the first
    // shows the first attempt's rows, never the second's, and leaves the second's in place.
    void reviewOfAnOlderAttemptShowsItsOwnRows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::newRow("all answers") << int(ReviewKind::AllAnswers) << 20;
        // The test answers every question wrong beforehand, which is why the wrong ones are all 20
        // too.
        QTest::newRow("wrong") << int(ReviewKind::Wrong) << 20;
        QTest::newRow("restart") << int(ReviewKind::Restart) << 20;
    }
    void reviewOfAnOlderAttemptShowsItsOwnRows() {
        QFETCH(int, kind);
        QFETCH(int, count);
        Fixture f;
        f.answerAll(false);
        // One minute later than the fixture's key, so the second attempt starts at a time of its
        // own.
        f.clock.set(QDateTime(QDate(2024, 3, 15), QTime(9, 31)));
        zr::PracticeSettings settings = zr::test::chapterSettings(u"10"_s, u"5"_s, u"5"_s);
        settings.randomOrder = false;
        const zr::BuildOutcome newer = zr::AttemptBuilder(f.db, f.clock, f.random).build(settings);
        QVERIFY(!newer.refusal);
        const auto tmpRows = [&f](const QString& key) {
            return f.db.scalar(u"select count(*) from tmp where page_id=?"_s, {key}).toInt();
        };
        // Confirms the starting point: the first attempt has no working rows left. Otherwise the
        // review could simply read them and the test would prove nothing.
        QCOMPARE(tmpRows(kKey), 0);

        const zr::ReviewOutcome outcome = f.review(ReviewKind(kind));
        QVERIFY(!outcome.refusal);
        zr::QuestionSet set(f.db, outcome.opening.questionSet);
        set.open();
        QCOMPARE(set.count(), count);
        for (int i = 1; i <= set.count(); ++i) {
            set.moveTo(i);
            QCOMPARE(set.current().pageId, kKey);
        }
        // The review, restart included, must not have cleared or replaced the rows of the newer
        // attempt.
        QCOMPARE(tmpRows(newer.opening.pageId), 20);
    }

    void emptySelectionsGiveTheirMessages_data() {
        QTest::addColumn<int>("answered");  // 0 nothing, 1 all right
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("all right, wrong ones")
            << 1 << int(ReviewKind::Wrong) << u"当前无错误记录或全部未做完,请考虑是否进行练习..."_s;
        QTest::newRow("all right, unanswered ones")
            << 1 << int(ReviewKind::Unanswered) << u"恭喜!....当前记录全部已做完...."_s;
        QTest::newRow("nothing answered, right ones")
            << 0 << int(ReviewKind::Right) << u"对不起!....当前全是错误记录,请点击重新进行练习"_s;
        // Unanswered questions are not wrong ones.
        QTest::newRow("nothing answered, wrong ones")
            << 0 << int(ReviewKind::Wrong) << u"当前无错误记录或全部未做完,请考虑是否进行练习..."_s;
    }
    // A kind that selects nothing must come back as a refusal with its own text. The messages are
    // compared character by character, so punctuation and dots count.
    void emptySelectionsGiveTheirMessages() {
        QFETCH(int, answered);
        QFETCH(int, kind);
        QFETCH(QString, message);
        Fixture f;
        if (answered) {
            f.answerAll(true);
        }
        const zr::ReviewOutcome outcome = f.review(ReviewKind(kind));
        QVERIFY(outcome.refusal);
        QCOMPARE(outcome.refusal->text, message);
    }

    void threeWrongOfTwenty() {
        Fixture f;
        const QStringList ids = f.ids();
        f.answerAll(true);
        // Listed by rising position, so the comparison with shown() below checks the order as well
        // as the choice of questions.
        const QStringList wrong{ids.at(2), ids.at(11), ids.at(17)};
        for (const QString& id : wrong) {
            // Overwrites the right answer given by answerAll(), leaving 17 right and 3 wrong.
            f.answer(id, false);
        }
        const zr::ReviewOutcome outcome = f.review(ReviewKind::Wrong);
        QVERIFY(!outcome.refusal);
        QCOMPARE(outcome.opening.questionTotal, 3);
        QCOMPARE(outcome.opening.questionCountText, u"3"_s);
        QVERIFY(outcome.opening.answerPanelVisible);
        QCOMPARE(f.shown(outcome.opening), wrong);

        // The whole attempt again right after: every question, not the three of the last review.
        const zr::ReviewOutcome all = f.review(ReviewKind::AllAnswers);
        QCOMPARE(all.opening.questionTotal, 20);
        QCOMPARE(f.shown(all.opening).size(), 20);

        // 20 questions less the 3 wrong ones gives 17. The question at position 11 is one of the
        // wrong ones and must be absent.
        const zr::ReviewOutcome right = f.review(ReviewKind::Right);
        QCOMPARE(right.opening.questionTotal, 17);
        QVERIFY(!f.shown(right.opening).contains(ids.at(11)));
    }

    // One row for each review kind. The clock stands still just for all answers, which also
    // switches the show-answer control off; the answer panel is open for wrong and all answers;
    // the cover stays for the unanswered ones alone.
    void windowSettings_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("clock");
        QTest::addColumn<bool>("answerPanel");
        QTest::addColumn<bool>("showAnswer");
        QTest::addColumn<bool>("coverHidden");
        QTest::addColumn<QString>("picture");
        QTest::newRow("right") << int(ReviewKind::Right) << true << false << true << true
                               << QString();
        QTest::newRow("wrong") << int(ReviewKind::Wrong) << true << true << true << true
                               << u"skin/e_1.bmp"_s;
        QTest::newRow("unanswered")
            << int(ReviewKind::Unanswered) << true << false << true << false << u"skin/n_1.bmp"_s;
        QTest::newRow("all") << int(ReviewKind::AllAnswers) << false << true << false << true
                             << u"skin/a_1.bmp"_s;
        QTest::newRow("restart") << int(ReviewKind::Restart) << true << false << true << true
                                 << u"skin/s_1.bmp"_s;
    }
    void windowSettings() {
        QFETCH(int, kind);
        QFETCH(bool, clock);
        QFETCH(bool, answerPanel);
        QFETCH(bool, showAnswer);
        QFETCH(bool, coverHidden);
        QFETCH(QString, picture);
        Fixture f;
        const QStringList ids = f.ids();
        // Some of each: right, wrong and unanswered questions.
        f.answer(ids.at(0), true);
        // One right and one wrong answer leave 18 unanswered, so every kind finds something. An
        // empty selection would be refused and there would be no window to check.
        f.answer(ids.at(1), false);
        const zr::ReviewOutcome outcome = f.review(ReviewKind(kind));
        QVERIFY(!outcome.refusal);
        const zr::PracticeOpening& o = outcome.opening;
        QCOMPARE(o.pageId, kKey);
        QCOMPARE(o.attemptKind, u"章节练习"_s);
        QCOMPARE(o.windowCaption, u"章节练习"_s);
        QCOMPARE(o.countdownText, u"30"_s);
        // The review was given a full date and time; the window text keeps the time of day.
        QCOMPARE(o.startTimeText, u"10:04:05"_s);
        // The countdown text 30 is shown, yet no pace runs during a review: the seconds are 0 and
        // the timer is off.
        QCOMPARE(o.paceSeconds, 0);
        QVERIFY(!o.paceTimerOn);
        QCOMPARE(o.typeNumberText, u"1"_s);
        QCOMPARE(o.effectiveFontSize(), 12);
        QCOMPARE(o.clockTimerOn, clock);
        QCOMPARE(o.answerPanelVisible, answerPanel);
        QCOMPARE(o.showAnswerEnabled, showAnswer);
        QCOMPARE(o.coverHidden, coverHidden);
        QCOMPARE(outcome.picture, picture);
        QCOMPARE(o.questionSet.attemptKey, kKey);
    }

    void restartKeepsMarksAndFirstAnswers() {
        Fixture f;
        const QStringList ids = f.ids();
        f.answer(ids.at(0), false);
        f.answer(ids.at(1), true);
        // The marks are set after answering and in both tables, because the records and the
        // working rows are checked separately below.
        f.db.exec(u"update test_page set p_mask=1, p_ok_mask=1 where page_id=? and p_id=?"_s,
                  {kKey, ids.at(0)});
        f.db.exec(u"update tmp set d_p_mask=1, d_p_ok_mask=1 where page_id=? and c_p_id=?"_s,
                  {kKey, ids.at(0)});

        const zr::ReviewOutcome outcome = f.review(ReviewKind::Restart);
        QCOMPARE(outcome.opening.questionTotal, 20);
        // Counts the records with any trace of an answer left: the done and right flags, the ticks
        // of A and B, or an answer text other than the placeholder for an unanswered question.
        // Zero means all 20 were reset.
        QCOMPARE(f.bank.texts(u"select count(*) from test_page where page_id=? and (p_do_yn or"
                              u" p_real_yn or p_a or p_b or p_answer<>'您还未做..')"_s,
                              {kKey}),
                 QStringList{u"0"_s});
        // The three columns are joined into one text: first answer B, then the two marks as 1 and
        // 1. The first answer survives although p_answer was reset.
        QCOMPARE(f.bank.texts(u"select p_first_answer||p_mask||p_ok_mask from test_page"
                              u" where page_id=? and p_id=?"_s,
                              {kKey, ids.at(0)}),
                 QStringList{u"B11"_s});

        zr::QuestionSet set(f.db, outcome.opening.questionSet);
        set.open();
        for (const zr::GridRow& row : set.gridRows()) {
            QCOMPARE(row.doneText, u"未做题"_s);
        }
        // indexOf() counts from 0 and moveTo() from 1, hence the added 1.
        set.moveTo(f.shown(outcome.opening).indexOf(ids.at(0)) + 1);
        QVERIFY(set.current().marked);
        QVERIFY(set.current().essence);
        // answer() had ticked A for this question, so a clear tick shows that the restart reached
        // the working row as well.
        QVERIFY(!set.current().ticks[0]);
    }

    // With no working rows to reset, a restart has to create them again from the records. The 20
    // new rows must start as not done although the questions had been answered.
    void restartRefillsAnEmptiedWorkingTable() {
        Fixture f;
        f.answerAll(true);
        f.db.exec(u"delete from tmp"_s);
        const zr::ReviewOutcome outcome = f.review(ReviewKind::Restart);
        QCOMPARE(f.bank.rowCount(u"tmp"_s), 20);
        QCOMPARE(f.shown(outcome.opening).size(), 20);
        QCOMPARE(f.bank.texts(u"select count(*) from tmp where p_do_yn=0 and page_id=?"_s, {kKey}),
                 QStringList{u"20"_s});
    }

    void restartFailingLeavesTheAnswers() {
        Fixture f;
        f.answerAll(true);
        // Makes any update of a working row fail. In SQLite raise(abort) undoes just the failing
        // statement, so changes made earlier in the same restart vanish only if the restart rolls
        // back its whole transaction.
        f.db.exec(
            u"create trigger refuse before update on tmp"
            u" begin select raise(abort, 'refused'); end"_s);
        QVERIFY_THROWS_EXCEPTION(zr::DbError, f.review(ReviewKind::Restart));
        // All 20 records still count as done: the reset of the records and that of the working
        // rows succeed or fail together.
        QCOMPARE(
            f.bank.texts(u"select count(*) from test_page where p_do_yn=1 and page_id=?"_s, {kKey}),
            QStringList{u"20"_s});
    }
};

// Supplies a main() without a GUI application. The .moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ReviewTest)
#include "ReviewTest.moc"
