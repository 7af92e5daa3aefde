/*
 * Checks the answering part of a practice attempt against a real database in a temporary folder:
 * ticks become an answer, the answer is judged and recorded, and the question set shows the
 * result. Most tests build an attempt through the fixture, make one question current, act on the
 * set, then read both the view it returns and the stored rows. Two places hold state: tmp is the
 * working table the set browses, test_page keeps the lasting answer record of each attempt. The
 * tests check that the two agree, or differ just where they should, as after unticking. Tick rules
 * and the answer panel are tested without a database.
 */
#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "practice/AnswerPanel.h"
#include "practice/AnswerRecording.h"
#include "practice/AttemptBuilder.h"
#include "practice/QuestionSet.h"
#include "quiz/AnswerJudge.h"
#include "quiz/TextColour.h"

using namespace Qt::StringLiterals;
using zr::OptionTicks;
using zr::QuestionType;
using zr::test::PracticeBank;
using zr::test::ticksOf;

namespace {

// An attempt over every question of the standard chapter (10 single, 5 multiple and 6
// true/false ones, plus what a test adds), browsed by a question set.
struct Fixture {
    zr::test::TempProgramFolder folder;
    // Members are destroyed in reverse order, so the set goes first, then the database, and the
    // folder holding the database last. Keep this declaration order.
    zr::Database db = folder.open();
    PracticeBank bank{db};
    zr::test::FixedClock clock;
    zr::test::ScriptedRandom random;
    QString key;
    std::unique_ptr<zr::QuestionSet> set;

    // The extra questions go in after the standard ones but before the attempt is built, because
    // the builder draws the attempt from what the bank holds at that moment.
    explicit Fixture(std::function<void(PracticeBank&)> extra = {}) {
        bank.fillStandard();
        if (extra) {
            extra(bank);
        }
        zr::AttemptBuilder builder(db, clock, random);
        // 99 of each type is more than the bank has, so the attempt takes all there are. With the
        // standard chapter alone that gives 21 questions: positions 1 to 10 single, 11 to 15
        // multiple, 16 to 21 true/false.
        const zr::PracticeSettings settings = zr::test::chapterSettings(u"99"_s, u"99"_s, u"99"_s);
        const zr::PracticeOpening opening = builder.build(settings).opening;
        key = opening.pageId;
        set = std::make_unique<zr::QuestionSet>(db, opening.questionSet);
        set->open();
    }

    // Makes question `id` current.
    void goTo(const QString& id) {
        // Positions count from 1. The search leaves the set standing on the match, and later calls
        // such as click() and recordAnswer() work on that question.
        for (int i = 1; i <= set->count(); ++i) {
            set->moveTo(i);
            if (set->current().questionId == id) {
                return;
            }
        }
        QFAIL(qPrintable(u"no question "_s + id));
    }

    // Returns the statement already standing on its row, so callers read columns at once. Their
    // indexes follow the select: 0 latest answer, 1 first answer, 2 answered, 3 right, 4 to 9 the
    // ticks A to F, 10 and 11 the two marks. Adding a column anywhere but at the end shifts the
    // numbers used throughout the tests.
    zr::Statement record(const QString& id) {
        zr::Statement row = db.prepare(
            u"select p_answer, p_first_answer, p_do_yn, p_real_yn, p_a, p_b, p_c, p_d, p_e, p_f,"
            u" p_mask, p_ok_mask from test_page where page_id=? and p_id=?"_s,
            {key, id});
        if (!row.next()) {
            throw zr::DbError(u"no answer record"_s);
        }
        return row;
    }

    // Clicks the options in `letters` one after another, as a user would, on the current
    // question, starting from its stored ticks.
    OptionTicks click(const QString& letters) {
        // Starting from the stored ticks matters on a second answer: with C recorded for a
        // single-choice question, clicking A replaces C instead of beginning from nothing. Nothing
        // is stored here; the caller passes the result to recordAnswer().
        OptionTicks ticks = set->current().ticks;
        const QString typeText = zr::typeNameForCode(set->current().type);
        for (QChar letter : letters) {
            ticks = zr::AnswerJudge::afterClick(typeText, ticks, letter.unicode() - u'A');
        }
        return ticks;
    }
};

}  // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data function once per row
// of it. Tests that need an attempt build their own inside the body, so no rows carry over from
// one to the next.
class AnsweringTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tickRules_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("single: C after A") << u"单选题"_s << u"AC"_s << u"C"_s;
        QTest::newRow("single: A twice") << u"单选题"_s << u"AA"_s << QString();
        QTest::newRow("true/false: B after A") << u"判断题"_s << u"AB"_s << u"B"_s;
        QTest::newRow("true/false: A after B") << u"判断题"_s << u"BA"_s << u"A"_s;
        // Letters come out in option order, not click order: D, A, B reads ABD. In the next row
        // the second B takes back the first, leaving AD.
        QTest::newRow("multiple: free") << u"多选题"_s << u"DAB"_s << u"ABD"_s;
        QTest::newRow("multiple: untick one") << u"多选题"_s << u"ABDB"_s << u"AD"_s;
        // A type without a name is treated like multiple choice: the second click adds to the
        // first instead of replacing it.
        QTest::newRow("unknown type: free") << QString() << u"AC"_s << u"AC"_s;
    }
    void tickRules() {
        QFETCH(QString, type);
        QFETCH(QString, clicks);
        QFETCH(QString, ticked);
        OptionTicks ticks{};
        for (QChar letter : clicks) {
            // The option index is the distance from A, so C gives 2.
            ticks = zr::AnswerJudge::afterClick(type, ticks, letter.unicode() - u'A');
        }
        QCOMPARE(zr::AnswerJudge::answerLetters(ticks), ticked);
    }

    // A click the option area cannot make (no seventh option, no option before A) changes
    // nothing; the build checks container bounds, so a write out of range would abort.
    void clickOutsideTheOptionsIgnored_data() {
        QTest::addColumn<int>("option");
        QTest::newRow("before A") << -1;
        QTest::newRow("after F") << 6;
    }
    void clickOutsideTheOptionsIgnored() {
        QFETCH(int, option);
        // One option is ticked beforehand, so a stray click that cleared or replaced the tick
        // would show as well as one that added to it.
        const OptionTicks ticked = ticksOf(u"B"_s);
        for (const QString& type : {u"单选题"_s, u"多选题"_s, u"判断题"_s}) {
            QCOMPARE(zr::AnswerJudge::afterClick(type, ticked, option), ticked);
        }
    }

    void multipleChoiceJudged_data() {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<bool>("right");
        QTest::newRow("ABD") << u"ABD"_s << u"ABD"_s << true;
        QTest::newRow("DBA") << u"DBA"_s << u"ABD"_s << true;
        QTest::newRow("BDA") << u"BDA"_s << u"ABD"_s << true;
        // M03 expects ABD exactly. A part of it (AB) is wrong, and so is the full answer with one
        // option too many (ABCD); neither earns partial credit.
        QTest::newRow("AB") << u"AB"_s << u"AB"_s << false;
        QTest::newRow("ABCD") << u"CABD"_s << u"ABCD"_s << false;
    }
    void multipleChoiceJudged() {
        QFETCH(QString, clicks);
        QFETCH(QString, letters);
        QFETCH(bool, right);
        Fixture f;
        f.goTo(u"M03"_s);
        const zr::Judgement judgement = zr::recordAnswer(*f.set, f.click(clicks));
        QCOMPARE(judgement.letters, letters);
        QVERIFY(judgement.recorded);
        QCOMPARE(judgement.right, right);
        zr::Statement record = f.record(u"M03"_s);
        QCOMPARE(record.text(0), letters);
        // This is the first answer to the question, so the first-answer column takes the same
        // letters as the latest one.
        QCOMPARE(record.text(1), letters);
        QVERIFY(record.flag(2));
        QCOMPARE(record.flag(3), right);
        for (int i = 0; i < zr::kOptionCount; ++i) {
            // Column 4 + i belongs to letter A + i. For the answer AB, columns 4 and 5 must be set
            // and 6 to 9 clear.
            QCOMPARE(record.flag(4 + i), letters.contains(QChar(char16_t(u'A' + i))));
        }
    }

    // The stored answer is compared as written, with no change of case, separators, blanks or
    // order. Ticks always give sorted capitals such as ABD, so none of these spellings can match,
    // even though the same options are meant.
    void oddlyStoredAnswerNeverRight_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("lower case") << u"abd"_s;
        QTest::newRow("commas") << u"A,B,D"_s;
        QTest::newRow("blank after") << u"ABD "_s;
        QTest::newRow("out of order") << u"BAD"_s;
    }
    void oddlyStoredAnswerNeverRight() {
        QFETCH(QString, stored);
        Fixture f([&](PracticeBank& bank) {
            bank.addQuestion(u"C1"_s, u"M00"_s, QuestionType::Multiple, stored);
        });
        f.goTo(u"M00"_s);
        const zr::Judgement judgement = zr::recordAnswer(*f.set, f.click(u"ABD"_s));
        QCOMPARE(judgement.letters, u"ABD"_s);
        QVERIFY(!judgement.right);
        QVERIFY(!f.record(u"M00"_s).flag(3));
    }

    void trueFalse_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("rightWithB");
        QTest::newRow("correct A") << u"J05"_s << u"对"_s << false;
        QTest::newRow("correct B") << u"J06"_s << u"错"_s << true;
    }
    void trueFalse() {
        QFETCH(QString, id);
        QFETCH(QString, shown);
        QFETCH(bool, rightWithB);
        Fixture f;
        f.goTo(id);
        // The correct answer of a true/false question is shown as a word, not a letter: A as 对, B
        // as 错.
        QCOMPARE(f.set->refresh()->correctAnswerText, shown);
        // The second click replaces the first, so B alone is judged: wrong for J05, whose answer
        // is A, and right for J06.
        const OptionTicks ticks = f.click(u"AB"_s);
        QCOMPARE(ticks, ticksOf(u"B"_s));
        const zr::Judgement judgement = zr::recordAnswer(*f.set, ticks);
        QCOMPARE(judgement.letters, u"B"_s);
        QCOMPARE(judgement.right, rightWithB);
    }

    void firstAnswerKept() {
        Fixture f;
        f.goTo(u"S08"_s);  // correct answer A
        zr::recordAnswer(*f.set, f.click(u"C"_s));
        // The second answer is judged afresh: C was wrong, A is right, and the record's right flag
        // follows the latest answer while the first-answer column stays at C.
        QCOMPARE(zr::recordAnswer(*f.set, f.click(u"A"_s)).right, true);
        zr::Statement record = f.record(u"S08"_s);
        QCOMPARE(record.text(0), u"A"_s);
        QCOMPARE(record.text(1), u"C"_s);
        QVERIFY(record.flag(3));
        const std::optional<zr::QuestionView> view = f.set->refresh();
        QCOMPARE(view->yourAnswer, u"A"_s);
        QCOMPARE(view->firstAnswer, u"C"_s);
    }

    void untickingKeepsTheRecord() {
        Fixture f;
        f.goTo(u"S08"_s);
        zr::recordAnswer(*f.set, f.click(u"A"_s));
        // Recording an empty set of ticks clears the ticks of the current question but leaves its
        // answer record as it was, so the earlier A still counts as answered and right.
        const zr::Judgement judgement = zr::recordAnswer(*f.set, OptionTicks{});
        QVERIFY(!judgement.recorded);
        QCOMPARE(f.set->current().ticks, OptionTicks{});
        QVERIFY(f.set->current().answered);
        zr::Statement record = f.record(u"S08"_s);
        QCOMPARE(record.text(0), u"A"_s);
        QVERIFY(record.flag(2));
        QVERIFY(record.flag(3));
        QVERIFY(record.flag(4));
        // The working row itself holds no ticks and stays answered.
        zr::Statement row = f.db.prepare(
            u"select d_p_a, p_do_yn from tmp where page_id=? and c_p_id=?"_s, {f.key, u"S08"_s});
        QVERIFY(row.next());
        QVERIFY(!row.flag(0));
        QVERIFY(row.flag(1));
    }

    void noTickLeavesANewRecordUnanswered() {
        Fixture f;
        f.goTo(u"S05"_s);
        zr::recordAnswer(*f.set, OptionTicks{});
        QVERIFY(!f.set->current().answered);
        zr::Statement record = f.record(u"S05"_s);
        // An unanswered record holds this placeholder in both answer columns, not an empty string,
        // so code that looks for unanswered questions should go by the answered flag.
        QCOMPARE(record.text(0), u"您还未做.."_s);
        QCOMPARE(record.text(1), u"您还未做.."_s);
        QVERIFY(!record.flag(2));
    }

    void positionAndNumberWithinType_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::newRow("first") << 1 << u"单选题"_s << u"1"_s;
        QTest::newRow("last single") << 10 << u"单选题"_s << u"10"_s;
        QTest::newRow("first multiple") << 11 << u"多选题"_s << u"1"_s;
        // The number within the type is the position less the questions of earlier types: 15 - 10
        // = 5 here, and 21 - 15 = 6 in the last row.
        QTest::newRow("fifteenth") << 15 << u"多选题"_s << u"5"_s;
        QTest::newRow("first true/false") << 16 << u"判断题"_s << u"1"_s;
        QTest::newRow("last") << 21 << u"判断题"_s << u"6"_s;
    }
    void positionAndNumberWithinType() {
        QFETCH(int, position);
        QFETCH(QString, type);
        QFETCH(QString, number);
        Fixture f;
        f.set->moveTo(position);
        const std::optional<zr::QuestionView> view = f.set->refresh();
        QCOMPARE(view->positionText, u"第"_s + QString::number(position) + u"题"_s);
        QCOMPARE(view->typeText, type);
        QCOMPARE(view->typeLabelText, std::optional<QString>(type));
        QCOMPARE(view->typeNumberText, std::optional<QString>(number));
    }

    void numberWithinTypeInAnUngroupedSet() {
        Fixture f;
        // Every row of tmp in written order: the types come mixed when picked at random.
        f.db.exec(u"delete from tmp"_s);
        // The answer records survive the emptying of tmp, so its rows can be joined together again
        // from them. The insert names no columns: tmp must have the columns of these four tables
        // in exactly this order. One insert per question fixes the row order.
        for (const QString& id : {u"S10"_s, u"J06"_s, u"S09"_s, u"J05"_s}) {
            f.db.exec(
                u"insert into tmp select * from ma_id a,cap_id b,ex_page_id c,test_page d"
                u" where a.m_id=b.m_id and b.c_id=c.c_id and c.p_id=d.p_id"
                u" and d.page_id=? and d.p_id=?"_s,
                {f.key, id});
        }
        zr::QuestionSet set(f.db, {QString(), {}, false, f.key});
        set.open();
        QStringList numbers;
        for (int i = 1; i <= set.count(); ++i) {
            set.moveTo(i);
            numbers << *set.refresh()->typeNumberText;
        }
        // With types mixed, the number counts the rows of the same type up to the current one: S10
        // is single 1, J06 true/false 1, S09 single 2, J05 true/false 2. Subtracting the size of
        // earlier groups would fail here.
        QCOMPARE(numbers, (QStringList{u"1"_s, u"1"_s, u"2"_s, u"2"_s}));
    }

    void unknownTypeKeepsTheLabels() {
        Fixture f;
        f.db.exec(u"update tmp set p_type=? where c_p_id=?"_s, {u"9"_s, u"S10"_s});
        // Opened again after the update, so that the set works from the changed row.
        f.set->open();
        f.goTo(u"S10"_s);
        const std::optional<zr::QuestionView> view = f.set->refresh();
        QCOMPARE(view->typeText, QString());
        // The type text is an empty string, but label and number are empty optionals, which tells
        // the caller that there is no new text to put in those labels.
        QVERIFY(!view->typeLabelText);
        QVERIFY(!view->typeNumberText);
    }

    void navigationStopsAtTheEnds() {
        Fixture f;
        // A refused move leaves the position alone and carries a message to display, so callers
        // check moved before they read message.
        const zr::MoveOutcome back = f.set->previous();
        QVERIFY(!back.moved);
        QCOMPARE(back.message->text, u"当前练习题是第一题了...."_s);
        QCOMPARE(back.message->caption, u"提示信息"_s);
        QCOMPARE(f.set->position(), 1);
        QVERIFY(f.set->next().moved);
        QCOMPARE(f.set->position(), 2);
        f.set->moveTo(21);
        QVERIFY(f.set->isLast());
        const zr::MoveOutcome beyond = f.set->next();
        QVERIFY(!beyond.moved);
        QCOMPARE(beyond.message->text, u"当前练习题是最后一题了...."_s);
        QCOMPARE(beyond.message->caption, u"提示信息"_s);
        QCOMPARE(f.set->position(), 21);
    }

    void absentOptionsHide() {
        Fixture f([](PracticeBank& bank) {
            bank.addQuestion(u"C1"_s, u"S00"_s, QuestionType::Single, u"A"_s, 0.5,
                             {u"-"_s, u"甲"_s, u"-"_s, u"丁"_s, u"戊"_s, u"-"_s});
        });
        f.goTo(u"S00"_s);
        const std::optional<zr::QuestionView> view = f.set->refresh();
        // An option whose text is "-" is hidden, as C and F are here, but A stays visible with
        // that same text. Hidden options keep their place: D is still at index 3.
        QCOMPARE(view->optionVisible, (std::array<bool, 6>{true, true, false, true, true, false}));
        QCOMPARE(view->optionTexts[3], u"丁"_s);
        QCOMPARE(view->questionText, u"题目 S00"_s);
        QCOMPARE(view->explanation, u"解析 S00"_s);
        QCOMPARE(view->courseName, u"计算机基础"_s);
        QCOMPARE(view->chapterName, u"第一章 计算机概述"_s);
    }

    void marksReachTheAnswerRecord() {
        Fixture f;
        f.goTo(u"M04"_s);
        // The new state of a mark is derived from the caption the button shows when clicked, so
        // changing a caption changes what the click does.
        f.set->setEssence(zr::MarkDisplay::essenceAfterClick(u"设为精华题目"_s));
        QVERIFY(f.record(u"M04"_s).flag(11));
        // Leaving and coming back checks that the mark also reached the working row: refresh()
        // copies the marks of that row to the record, so a stale row would undo it.
        f.set->next();
        f.set->refresh();
        f.set->previous();
        const std::optional<zr::QuestionView> view = f.set->refresh();
        QCOMPARE(view->essence.stateText, u"精华类"_s);
        QCOMPARE(view->essence.buttonCaption, u"已精华标记"_s);
        QCOMPARE(view->essence.colour, zr::TextColour::Red);
        QCOMPARE(view->mark.stateText, u"未标记"_s);

        f.set->setMark(zr::MarkDisplay::plainAfterClick(view->mark.buttonCaption));
        QVERIFY(f.record(u"M04"_s).flag(10));
        // The caption is read again after the first click; the second click then takes the mark
        // off, and the essence mark has to survive both.
        f.set->setMark(zr::MarkDisplay::plainAfterClick(f.set->refresh()->mark.buttonCaption));
        QVERIFY(!f.record(u"M04"_s).flag(10));
        QVERIFY(f.record(u"M04"_s).flag(11));
    }

    void refreshCopiesMarksOfTheWorkingRow() {
        Fixture f;
        // Marks carried into the working row by a builder reach the record at the first show.
        f.db.exec(u"update tmp set d_p_mask=? where c_p_id=?"_s, {true, u"S07"_s});
        f.set->open();
        f.goTo(u"S07"_s);
        // Moving to a question does not touch its record; the copy happens in refresh().
        QVERIFY(!f.record(u"S07"_s).flag(10));
        QCOMPARE(f.set->refresh()->mark, zr::MarkDisplay::plain(true));
        QVERIFY(f.record(u"S07"_s).flag(10));
        // Showing it again with the same marks writes nothing.
        const qint64 changes = f.db.scalar(u"select total_changes()"_s).toLongLong();
        f.set->refresh();
        QCOMPARE(f.db.scalar(u"select total_changes()"_s).toLongLong(), changes);
    }

    // A practice window left open while a new attempt refills tmp answers, marks and shows
    // questions: only its own answer records change, never the new attempt's rows.
    void olderWindowWritesOnlyItsOwnAttempt() {
        Fixture f;
        zr::QuestionSet& older = *f.set;
        older.moveTo(1);
        const QString olderKey = f.key;
        const zr::PracticeSettings settings = zr::test::chapterSettings(u"99"_s, u"99"_s, u"99"_s);
        const QString newerKey =
            zr::AttemptBuilder(f.db, f.clock, f.random).build(settings).opening.pageId;
        // If the keys were equal, the queries below would mix the two attempts and prove nothing.
        QVERIFY(newerKey != olderKey);
        const QStringList newerBefore = f.bank.texts(
            u"select p_id || p_answer || p_do_yn || p_mask || p_ok_mask from test_page"
            u" where page_id=? order by rowid"_s,
            {newerKey});

        // Remembered now because next() below changes the current question.
        const QString answeredId = older.current().questionId;
        zr::recordAnswer(older, ticksOf(u"A"_s));
        older.setMark(true);
        older.setEssence(true);
        older.next();
        older.refresh();

        // Counts the rows of tmp that belong to another attempt or carry an A tick, an answered
        // flag or a mark. Zero means the older window left none of its traces there.
        QCOMPARE(f.bank.texts(u"select count(*) from tmp where page_id<>? or d_p_a<>0 or"
                              u" p_do_yn<>0 or d_p_mask<>0 or d_p_ok_mask<>0"_s,
                              {newerKey}),
                 QStringList{u"0"_s});
        QCOMPARE(f.bank.texts(u"select p_id || p_answer || p_do_yn || p_mask || p_ok_mask"
                              u" from test_page where page_id=? order by rowid"_s,
                              {newerKey}),
                 newerBefore);
        // The older window's own record took the answer and both marks.
        f.key = olderKey;
        zr::Statement own = f.record(answeredId);
        QCOMPARE(own.text(0), u"A"_s);
        QVERIFY(own.flag(10));
        QVERIFY(own.flag(11));
    }

    void gridLines() {
        Fixture f;
        f.set->moveTo(2);
        zr::recordAnswer(*f.set, ticksOf(u"A"_s));
        f.set->setMark(true);
        const QList<zr::GridRow> lines = f.set->gridRows();
        QCOMPARE(lines.size(), 21);
        // Lines are indexed from 0 and serials from 1, so position 2 is lines[1]. The answer and
        // mark were made after open(), and the lines must show them without opening the set again.
        QCOMPARE(lines[1].serial, u"2"_s);
        QCOMPARE(lines[1].typeText, u"单选题"_s);
        QCOMPARE(lines[1].doneText, u"已做题"_s);
        QCOMPARE(lines[1].markText, u"已标记"_s);
        QCOMPARE(lines[0].doneText, u"未做题"_s);
        QCOMPARE(lines[0].markText, u"未标记"_s);
        QCOMPARE(lines[20].typeText, u"判断题"_s);
        QCOMPARE(zr::gridColour(true, true), zr::TextColour::Red);
        QCOMPARE(zr::gridColour(false, true), zr::TextColour::White);
        QCOMPARE(zr::gridColour(false, false), zr::TextColour::Black);
    }

    void typeCountsOfTheWorkingTable() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        PracticeBank bank(db);
        bank.fillStandard();
        zr::test::FixedClock clock;
        zr::test::ScriptedRandom random;
        const zr::BuildOutcome built =
            zr::AttemptBuilder(db, clock, random)
                .build(zr::test::chapterSettings(u"3"_s, u"0"_s, u"2"_s));
        // A type with no questions gets a sentence of its own instead of a zero count.
        QCOMPARE(zr::QuestionSet::typeCountTexts(db, built.opening.pageId),
                 (zr::PerType<QString>{{u"3 题"_s, u"没有该题型"_s, u"2 题"_s}}));
    }

    void emptySet() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        zr::QuestionSet set(db, zr::QuestionSetQuery::attempt(u"20240101000000"_s));
        set.open();
        QVERIFY(set.isEmpty());
        // Position 0 stands for no current question, as real positions start at 1. Refreshing,
        // recording and moving then report that nothing was done, while the attempt key still
        // comes from the query.
        QCOMPARE(set.position(), 0);
        QVERIFY(!set.refresh());
        QCOMPARE(set.attemptKey(), u"20240101000000"_s);
        QVERIFY(!zr::recordAnswer(set, ticksOf(u"A"_s)).recorded);
        QVERIFY(!set.next().moved);
    }

    void answerPanel_data() {
        QTest::addColumn<QStringList>("clicks");  // one, all, move
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("all");
        QTest::newRow("closed") << QStringList{} << false << u"显示答案"_s
                                << u"显示全部答案和解析"_s;
        QTest::newRow("one") << QStringList{u"one"_s} << true << u"隐藏答案"_s
                             << u"显示全部答案和解析"_s;
        QTest::newRow("one, again")
            << QStringList{u"one"_s, u"one"_s} << false << u"显示答案"_s << u"显示全部答案和解析"_s;
        QTest::newRow("one closes at a move") << QStringList{u"one"_s, u"move"_s} << false
                                              << u"显示答案"_s << u"显示全部答案和解析"_s;
        QTest::newRow("all") << QStringList{u"all"_s} << true << u"隐藏答案"_s
                             << u"隐藏全部答案和解析"_s;
        // The panel is visible while either switch is on. Opening all turns on the single switch
        // too; a move turns off just that one, so the answer stays visible while the first caption
        // offers to show it again.
        QTest::newRow("all stays open across moves")
            << QStringList{u"all"_s, u"move"_s, u"move"_s} << true << u"显示答案"_s
            << u"隐藏全部答案和解析"_s;
        // After the move only the switch for all is on, and clicking it again closes the panel
        // altogether.
        QTest::newRow("all, again") << QStringList{u"all"_s, u"move"_s, u"all"_s} << false
                                    << u"显示答案"_s << u"显示全部答案和解析"_s;
    }
    void answerPanel() {
        QFETCH(QStringList, clicks);
        QFETCH(bool, visible);
        QFETCH(QString, one);
        QFETCH(QString, all);
        zr::AnswerPanel panel;
        for (const QString& click : clicks) {
            if (click == u"one"_s) {
                panel.toggleOne();
            } else if (click == u"all"_s) {
                panel.toggleAll();
            } else {
                panel.beforeMove();
            }
        }
        QCOMPARE(panel.visible(), visible);
        QCOMPARE(panel.oneCaption(), one);
        QCOMPARE(panel.allCaption(), all);
    }
};

// Runs without a GUI application, so tests here can use the panel's and the set's logic but must
// not create widgets.
QTEST_GUILESS_MAIN(AnsweringTest)
#include "AnsweringTest.moc"
