/*
 * Builds one four-question attempt, partly answers it, then reopens it through prepareExamReview
 * in each of its kinds and checks the opening that comes back. init builds the attempt afresh for
 * each test and leaves its key in m_key, which context, sitAttempt and recordStates all read.
 * sitAttempt has to run before the review is prepared, since the answered and right flags decide
 * which records a review takes. shownIds then walks the records the opening selects, while
 * recordStates gives a snapshot of the stored rows to compare before and after.
 */
#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "TempProgramFolder.h"
#include "exam/ExamBuilder.h"
#include "exam/ExamRecordSet.h"
#include "exam/ExamReview.h"

using namespace Qt::StringLiterals;
using zr::ExamReviewKind;
using zr::QuestionType;

// QTest keeps data columns as QVariant, so the enum has to be a known metatype for addColumn and
// QFETCH to carry it.
Q_DECLARE_METATYPE(zr::ExamReviewKind)

namespace {

// Ticks one option by its zero-based place: 0 is A, 2 is C. The braces clear the other options
// first.
zr::OptionTicks ticked(int option) {
    zr::OptionTicks ticks{};
    ticks[std::size_t(option)] = true;
    return ticks;
}

}  // namespace

class ReviewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Paper P1 of S1 (A, 0.5), S2 (B, 1.5), M1 (AB, 1) and J1 (A, 0.5), sat as: S1 right,
    // S2 wrong and marked, M1 right, J1 not answered.
    void init() {
        m_folder = std::make_unique<zr::test::TempProgramFolder>();
        m_db = std::make_unique<zr::Database>(m_folder->open());
        m_bank = std::make_unique<zr::test::PracticeBank>(*m_db);
        m_bank->addCourse(u"M1"_s, u"计算机基础"_s);
        m_bank->addChapter(u"P1"_s, u"试卷甲"_s, u"M1"_s, u"2"_s);
        m_bank->addQuestion(u"P1"_s, u"S1"_s, QuestionType::Single, u"A"_s, 0.5);
        // J1 is added second but comes last in the attempt, because the builder groups by type:
        // single, multiple, then true/false. The expected lists and the steps of sitAttempt rely
        // on the order S1, S2, M1, J1.
        m_bank->addQuestion(u"P1"_s, u"J1"_s, QuestionType::Judge, u"A"_s, 0.5);
        m_bank->addQuestion(u"P1"_s, u"S2"_s, QuestionType::Single, u"B"_s, 1.5);
        m_bank->addQuestion(u"P1"_s, u"M1"_s, QuestionType::Multiple, u"AB"_s, 1.0);
        // Building writes the four rows to test_page and yields their key. It is set again for
        // each test, so a test may point m_key elsewhere without disturbing the next.
        m_key = zr::ExamBuilder(*m_db, m_clock)
                    .build({u"P1"_s, u"模拟考试"_s, true, u"120"_s, u"12"_s})
                    .opening.pageId;
    }
    // Goes in the reverse order of init: the bank was built on the database, and the database was
    // opened from the folder, so each goes before what it rests on.
    void cleanup() {
        m_bank.reset();
        m_db.reset();
        m_folder.reset();
    }

    // The whole score rounds halves to even while the status line keeps the exact sum. All four
    // give 0.5 + 1.5 + 1 + 0.5 = 3.5, so 4; the right ones give 0.5 + 1 = 1.5, so 2; the
    // unanswered J1 gives 0.5, so 0.
    void reviewsTakeTheirRecords_data() {
        QTest::addColumn<ExamReviewKind>("kind");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("statusLine");
        QTest::addColumn<int>("whole");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<bool>("panelShown");
        QTest::addColumn<bool>("choiceEnabled");
        QTest::newRow("all answers, answer panel locked open")
            << ExamReviewKind::AllAnswers << QStringList{u"S1"_s, u"S2"_s, u"M1"_s, u"J1"_s}
            << u"(本次共计4题,共计3.5分,当前第1题)"_s << 4 << u"skin/a_1.bmp"_s << true << false;
        QTest::newRow("wrong ones include the unanswered")
            << ExamReviewKind::Wrong << QStringList{u"S2"_s, u"J1"_s}
            << u"(本次共计2题,共计2分,当前第1题)"_s << 2 << u"skin/e_2.bmp"_s << true << true;
        QTest::newRow("right ones")
            << ExamReviewKind::Right << QStringList{u"S1"_s, u"M1"_s}
            << u"(本次共计2题,共计1.5分,当前第1题)"_s << 2 << QString() << true << true;
        QTest::newRow("unanswered ones")
            << ExamReviewKind::Unanswered << QStringList{u"J1"_s}
            << u"(本次共计1题,共计0.5分,当前第1题)"_s << 0 << u"skin/n_2.bmp"_s << false << true;
    }
    void reviewsTakeTheirRecords() {
        QFETCH(ExamReviewKind, kind);
        QFETCH(QStringList, ids);
        QFETCH(QString, statusLine);
        QFETCH(int, whole);
        QFETCH(QString, banner);
        QFETCH(bool, panelShown);
        QFETCH(bool, choiceEnabled);
        sitAttempt();
        // Taken after the sitting and compared again at the end: these four kinds must leave
        // answers, flags and marks as they were.
        const QStringList before = recordStates();
        const zr::ExamBuildOutcome outcome = zr::prepareExamReview(*m_db, kind, context());
        QVERIFY(!outcome.refusal);
        const zr::ExamOpening& o = outcome.opening;
        QCOMPARE(shownIds(o), ids);
        QCOMPARE(o.pageId, m_key);
        // The kind comes from the context, not from the build, which named it "模拟考试". The 45
        // minutes and font size 14 below likewise replace the 120 and 12 of the build.
        QCOMPARE(o.attemptKind, u"随机考试"_s);
        // A hand-in from any review counts the whole attempt.
        QCOMPARE(o.questionTotal, 4);
        QCOMPARE(o.statusLine, statusLine);
        QCOMPARE(o.wholeScore, whole);
        QCOMPARE(o.banner, banner);
        QCOMPARE(o.answerPanelShown, panelShown);
        QCOMPARE(o.answerChoiceEnabled, choiceEnabled);
        QVERIFY(!o.coverShown);
        QVERIFY(!o.countdownOn);
        QCOMPARE(o.remainingText, u"45分钟"_s);
        QCOMPARE(o.remainingMinutes, 45);
        QCOMPARE(o.fontSize, 14);
        QCOMPARE(recordStates(), before);
    }

    void emptySetsGiveTheirMessage_data() {
        QTest::addColumn<ExamReviewKind>("kind");
        QTest::addColumn<bool>("allRight");
        QTest::addColumn<QString>("message");
        QTest::newRow("all right: no wrong ones")
            << ExamReviewKind::Wrong << true << u"恭喜!....当前无错误记录,无需再次考试了"_s;
        QTest::newRow("all right: nothing unanswered")
            << ExamReviewKind::Unanswered << true << u"当前没有未做的记录....."_s;
        QTest::newRow("nothing answered: no right ones")
            << ExamReviewKind::Right << false
            << u"对不起!....当前全是错误记录,请点击重新进行考试"_s;
    }
    // sitAttempt is not called here, so all four records start unanswered, which leaves the right
    // ones empty. With allRight the update has no where clause, as init's attempt is the sole one
    // in the table.
    void emptySetsGiveTheirMessage() {
        QFETCH(ExamReviewKind, kind);
        QFETCH(bool, allRight);
        QFETCH(QString, message);
        if (allRight) {
            m_db->exec(u"update test_page set p_do_yn=1, p_real_yn=1"_s);
        }
        const zr::ExamBuildOutcome outcome = zr::prepareExamReview(*m_db, kind, context());
        QVERIFY(outcome.refusal);
        QCOMPARE(outcome.refusal->text, message);
        // The program's title goes into the caption.
        QVERIFY(outcome.refusal->caption.isEmpty());
        if (allRight) {
            // The right ones of an all-right attempt are all of it.
            const zr::ExamBuildOutcome right =
                zr::prepareExamReview(*m_db, ExamReviewKind::Right, context());
            QCOMPARE(shownIds(right.opening).size(), 4);
        }
    }

    // No row carries this key. Unlike the kinds above, showing all answers does not refuse an
    // empty set but opens with a total of 0.
    void allAnswersOpensOnAnAttemptWithoutRecords() {
        m_key = u"20240315100000"_s;
        const zr::ExamBuildOutcome outcome =
            zr::prepareExamReview(*m_db, ExamReviewKind::AllAnswers, context());
        QVERIFY(!outcome.refusal);
        QCOMPARE(outcome.opening.questionTotal, 0);
    }

    // The answers go; marks, first answers and points stay; the key is kept.
    void resitResetsTheAttemptUnderItsKey() {
        sitAttempt();
        // Gives S2 a first answer that differs from the placeholder in the other rows, so the
        // final comparison can tell a kept value from a reset one.
        m_db->exec(u"update test_page set p_first_answer='C' where p_id='S2'"_s);
        const zr::ExamBuildOutcome outcome =
            zr::prepareExamReview(*m_db, ExamReviewKind::Resit, context());
        QVERIFY(!outcome.refusal);
        const zr::ExamOpening& o = outcome.opening;
        QCOMPARE(o.pageId, m_key);
        QCOMPARE(o.attemptKind, u"重新考试"_s);
        QCOMPARE(shownIds(o), (QStringList{u"S1"_s, u"S2"_s, u"M1"_s, u"J1"_s}));
        QCOMPARE(o.questionTotal, 4);
        QCOMPARE(o.statusLine, u"(本次共计4题,共计3.5分,当前第1题)"_s);
        QVERIFY(!o.countdownOn);
        QVERIFY(!o.answerPanelShown);
        QVERIFY(!o.coverShown);
        QCOMPARE(o.banner, u"skin/s_1.bmp"_s);
        // S2 shows the split: its ticks, answer and both flags are cleared, while the mark 1, the
        // first answer C and the 1.5 points remain.
        QCOMPARE(recordStates(), (QStringList{u"S1 000000 您还未做.. 0 0 0 您还未做.. 0.5"_s,
                                              u"S2 000000 您还未做.. 0 0 1 C 1.5"_s,
                                              u"M1 000000 您还未做.. 0 0 0 您还未做.. 1.0"_s,
                                              u"J1 000000 您还未做.. 0 0 0 您还未做.. 0.5"_s}));
        // Counts the whole table, not just this key, so a resit that copied the records under a
        // second key would show up as more than 4.
        QCOMPARE(m_bank->rowCount(u"test_page"_s), 4);
    }

    // A resit wipes the answers, so the font must be checked before the reset. If the order were
    // turned round, the refusal would still come but the snapshots would differ.
    void badFieldsStopAResitBeforeItResets() {
        sitAttempt();
        const QStringList before = recordStates();
        zr::ExamReviewContext bad = context();
        bad.fontText = u"huge"_s;
        const zr::ExamBuildOutcome outcome =
            zr::prepareExamReview(*m_db, ExamReviewKind::Resit, bad);
        QVERIFY(outcome.refusal);
        QCOMPARE(outcome.focusField, u"Edit10"_s);
        QCOMPARE(recordStates(), before);
    }

private:
    // Relies on the record order S1, S2, M1, J1. mark acts on the current record, so it has to
    // come before the step away from S2. The walk ends on M1, which leaves J1 unanswered.
    void sitAttempt() {
        zr::ExamRecordSet set(*m_db, m_key);
        set.open();
        set.judge(ticked(0));  // S1: A, right
        set.next();
        set.judge(ticked(2));  // S2: C, wrong
        set.mark();
        set.next();
        zr::OptionTicks ab{};
        ab[0] = ab[1] = true;
        set.judge(ab);  // M1: AB, right
    }

    // Reads m_key at the time of the call, so a test that changes the key must do so before asking
    // for the context.
    zr::ExamReviewContext context() const {
        return {m_key, u"随机考试"_s, u"45"_s, u"14"_s, m_clock.now()};
    }

    // Opens a record set of its own with the opening's filter, as the filter and not the key tells
    // the kinds apart. Positions count from 1, and an empty set gives an empty list.
    QStringList shownIds(const zr::ExamOpening& o) {
        zr::ExamRecordSet set(*m_db, o.pageId, o.records);
        set.open();
        QStringList ids;
        for (int i = 1; i <= set.count(); ++i) {
            set.moveTo(i);
            ids << set.current().questionId;
        }
        return ids;
    }

    // One line per record in the order of insertion: id, six option flags, answer, answered,
    // right, marked, first answer, points. The fixed decimal makes 1 read as 1.0, whatever form
    // the stored number has.
    QStringList recordStates() {
        return m_bank->texts(
            u"select p_id || ' ' || p_a || p_b || p_c || p_d || p_e || p_f || ' ' || p_answer"
            u" || ' ' || p_do_yn || ' ' || p_real_yn || ' ' || p_mask || ' ' || p_first_answer"
            u" || ' ' || printf('%.1f', p_score) from test_page where page_id=? order by rowid"_s,
            {m_key});
    }

    std::unique_ptr<zr::test::TempProgramFolder> m_folder;
    std::unique_ptr<zr::Database> m_db;
    std::unique_ptr<zr::test::PracticeBank> m_bank;
    zr::test::FixedClock m_clock;
    QString m_key;
};

QTEST_GUILESS_MAIN(ReviewTest)
#include "ReviewTest.moc"
