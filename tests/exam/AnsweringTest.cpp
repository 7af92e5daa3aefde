/*
 * Checks how an exam attempt takes, stores and shows answers. init() writes a three-question
 * paper, lets ExamBuilder turn it into an attempt and opens an ExamRecordSet on the attempt's key;
 * the tests then move through the records by position, judge ticks and read the outcome from the
 * set, the test_page table or the mistake book. The tick rules are checked apart from the stored
 * records, through the static functions of AnswerJudge and ExamRecordSet. Where a test calls
 * open() a second time, it does so to read back what was stored.
 */
#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "TempProgramFolder.h"
#include "exam/ExamBuilder.h"
#include "exam/ExamRecordSet.h"
#include "quiz/AnswerJudge.h"
#include "quiz/MistakeState.h"
#include "quiz/OwnTables.h"

using namespace Qt::StringLiterals;
using zr::OptionTicks;
using zr::QuestionType;
using zr::test::ticksOf;

class AnsweringTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_folder = std::make_unique<zr::test::TempProgramFolder>();
        m_db = std::make_unique<zr::Database>(m_folder->open());
        zr::test::PracticeBank bank(*m_db);
        bank.addCourse(u"M1"_s, u"计算机基础"_s);
        // The last argument makes this chapter a paper, which the builder can take an exam from.
        bank.addChapter(u"P1"_s, u"模拟试卷一"_s, u"M1"_s, u"2"_s);
        // Written as true/false, multiple, single: the reverse of the order the attempt uses, so
        // an order by type cannot come about by chance.
        bank.addQuestion(u"P1"_s, u"J1"_s, QuestionType::Judge, u"B"_s);
        bank.addQuestion(u"P1"_s, u"M1"_s, QuestionType::Multiple, u"ACD"_s, 1.0);
        bank.addQuestion(u"P1"_s, u"S1"_s, QuestionType::Single, u"D"_s);
        zr::test::FixedClock clock;
        m_key = zr::ExamBuilder(*m_db, clock)
                    .build({u"P1"_s, u"模拟考试"_s, true, u"120"_s, u"12"_s})
                    .opening.pageId;
        m_set = std::make_unique<zr::ExamRecordSet>(*m_db, m_key);
        // open() reads the records and stands on the first one, position 1.
        m_set->open();
    }
    void cleanup() {
        // Taken down in reverse: the set works on the database, and the database was opened from
        // the folder.
        m_set.reset();
        m_db.reset();
        m_folder.reset();
    }

    // An exam answer moves the mistake book as a practice answer does: judged wrong, the
    // question enters it; judged again right within the same exam, it leaves, since the
    // record now holds a right answer only.
    void judgedAnswersMoveTheMistakeBook() {
        // Done before the first judgement, because this test reads the mistake state back through
        // storedMistakeState().
        zr::startOwnTables(*m_db);
        m_set->moveTo(1);
        // A copy, so the id and the right answer stay at hand whatever the two judgements do to
        // the current record.
        const zr::ExamRecord question = m_set->current();
        const QString right = question.correctAnswer;
        // Any letter the right answer does not start with will do. Position 1 is S1 with the
        // answer D, so A is used.
        const QString wrong = right.startsWith(u'A') ? u"B"_s : u"A"_s;
        m_set->judge(ticksOf(wrong));
        const std::optional<zr::MistakeState> state =
            zr::storedMistakeState(*m_db, question.questionId);
        QVERIFY(state);
        QCOMPARE(state->lastWrongPageId, m_key);
        QCOMPARE(state->memory.due, QDate(2024, 3, 16));  // the fixed clock's next day
        m_set->judge(ticksOf(right));
        QVERIFY(!zr::storedMistakeState(*m_db, question.questionId));
    }

    // The tick rules as the exam window applies them: clicks in order, then the judge.
    void clicksThenLetters_data() {
        QTest::addColumn<QString>("typeCode");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("letters");
        QTest::newRow("single: B then D") << u"1"_s << u"BD"_s << u"D"_s << u"D"_s;
        // A second click on the ticked option takes the tick away, and no letter is left.
        QTest::newRow("single: D unticked again") << u"1"_s << u"DD"_s << u""_s << u""_s;
        // The letters come out in the order of the options, not of the clicks.
        QTest::newRow("multiple: D A C") << u"2"_s << u"DAC"_s << u"ACD"_s << u"ACD"_s;
        QTest::newRow("true/false: A then B") << u"3"_s << u"AB"_s << u"B"_s << u"B"_s;
        QTest::newRow("true/false: B then A") << u"3"_s << u"BA"_s << u"A"_s << u"A"_s;
        // The tick itself is kept for an unknown code, but letters() makes no answer of it.
        QTest::newRow("unknown type builds nothing") << u"4"_s << u"A"_s << u"A"_s << u""_s;
    }
    void clicksThenLetters() {
        QFETCH(QString, typeCode);
        QFETCH(QString, clicks);
        QFETCH(QString, ticked);
        QFETCH(QString, letters);
        // afterClick() wants the type's name while letters() wants its code, so the code is
        // translated here.
        const QString typeText = zr::typeNameForCode(typeCode);
        OptionTicks ticks{};
        // Each click works on the ticks the one before it returned. Options are counted from zero:
        // A is 0 and D is 3.
        for (QChar c : clicks) {
            ticks = zr::AnswerJudge::afterClick(typeText, ticks, c.unicode() - u'A');
        }
        QCOMPARE(ticks, ticksOf(ticked));
        QCOMPARE(zr::ExamRecordSet::letters(typeCode, ticks), letters);
    }

    void lettersFromStoredTicks_data() {
        QTest::addColumn<QString>("typeCode");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QString>("letters");
        // Ticks are given directly here, since clicking would not leave two of them on a single
        // choice question.
        QTest::newRow("single: the last ticked wins") << u"1"_s << u"BE"_s << u"E"_s;
        QTest::newRow("true/false: B wins over A") << u"3"_s << u"AB"_s << u"B"_s;
        QTest::newRow("true/false ignores C") << u"3"_s << u"C"_s << u""_s;
    }
    void lettersFromStoredTicks() {
        QFETCH(QString, typeCode);
        QFETCH(QString, ticks);
        QFETCH(QString, letters);
        QCOMPARE(zr::ExamRecordSet::letters(typeCode, ticksOf(ticks)), letters);
    }

    void recordsComeByTypeWithTheirLinks() {
        QCOMPARE(m_set->count(), 3);
        QCOMPARE(m_set->current().questionId, u"S1"_s);
        QCOMPARE(m_set->current().courseName, u"计算机基础"_s);
        QCOMPARE(m_set->current().paperName, u"模拟试卷一"_s);
        // Counted from zero, so this is the fifth option, E, which holds a dash.
        QCOMPARE(m_set->current().options[4], u"-"_s);
    }

    void judgeWritesTheRecordAndKeepsTheFirstAnswer() {
        QCOMPARE(m_set->judge(ticksOf(u"D"_s)), u"D"_s);
        // judge() works on the current record, so the set has to move on between answers.
        QVERIFY(m_set->next());
        QCOMPARE(m_set->judge(ticksOf(u"AC"_s)), u"AC"_s);
        QVERIFY(m_set->next());
        QCOMPARE(m_set->judge(ticksOf(u"B"_s)), u"B"_s);
        // No tick: the earlier answer stays.
        QCOMPARE(m_set->judge(OptionTicks{}), QString());
        zr::test::PracticeBank bank(*m_db);
        // Each text runs together id, answer, done flag, right flag, first answer and the tick of
        // D. S1 gives D, 1, 1 and ends in 1 as D was ticked. M1 is done but wrong, since AC is not
        // ACD: 1, 0. J1 still has B after the empty judgement. The first answer keeps its starting
        // text in all three.
        QCOMPARE(
            bank.texts(u"select p_id || p_answer || p_do_yn || p_real_yn || p_first_answer"
                       u" || p_d from test_page where page_id=? order by rowid"_s,
                       {m_key}),
            (QStringList{u"S1D11您还未做..1"_s, u"M1AC10您还未做..0"_s, u"J1B11您还未做..0"_s}));
        // Opening again starts back at S1, now with the ticks that were stored.
        m_set->open();
        QCOMPARE(m_set->sheetRows().first().doneText, u"已做题"_s);
        QCOMPARE(m_set->current().ticks, ticksOf(u"D"_s));
    }

    void movesStayAtTheEnds() {
        QVERIFY(!m_set->previous());
        QCOMPARE(m_set->position(), 1);
        QVERIFY(m_set->next());
        QVERIFY(m_set->next());
        // At either end the move reports false and the position stays.
        QVERIFY(!m_set->next());
        QCOMPARE(m_set->position(), 3);
        m_set->moveTo(2);
        QCOMPARE(m_set->current().questionId, u"M1"_s);
        // Positions run from 1 to count(); one outside that range is ignored, so the set stays at
        // 2.
        m_set->moveTo(9);
        QCOMPARE(m_set->position(), 2);
    }

    void markingShowsOnTheSheet() {
        m_set->moveTo(2);
        m_set->mark();
        m_set->open();
        const QList<zr::SheetRow> rows = m_set->sheetRows();
        QCOMPARE(rows.size(), 3);
        // Rows count from zero and positions from one: the record at position 2 is row 1 with the
        // serial 2. Marking it does not make it done.
        QCOMPARE(rows[1].serial, u"2"_s);
        QCOMPARE(rows[1].markText, u"已标记"_s);
        QCOMPARE(rows[0].markText, u"未标记"_s);
        QCOMPARE(rows[1].doneText, u"未做题"_s);
    }

    void anEmptyAttemptJudgesNothing() {
        // No attempt has this key, so the set is empty and its position is 0, before the first
        // record.
        zr::ExamRecordSet empty(*m_db, u"19990101000000"_s);
        empty.open();
        QCOMPARE(empty.position(), 0);
        QCOMPARE(empty.judge(ticksOf(u"A"_s)), QString());
        QVERIFY(!empty.next());
    }

private:
    std::unique_ptr<zr::test::TempProgramFolder> m_folder;
    std::unique_ptr<zr::Database> m_db;
    std::unique_ptr<zr::ExamRecordSet> m_set;
    QString m_key;
};

QTEST_GUILESS_MAIN(AnsweringTest)
#include "AnsweringTest.moc"
