/*
 * Runs the attempt builder against a real database in a temporary folder and checks both what it
 * returns and what it leaves in the tables. Each test makes its own Fixture, sets the clock or
 * queues the random draws first, calls build, then reads test_page (the answer records), tmp_id
 * (the picks) and tmp (the working rows) with plain SQL. The clock decides the attempt's key and
 * the scripted draws decide the question order, so results can be compared exactly. Refused,
 * failed and cancelled builds are run after an earlier successful one, whose rows must still be
 * there afterwards.
 */
#include <QTest>
#include <random>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "practice/AttemptBuilder.h"
#include "practice/DrawOrder.h"
#include "practice/QuestionSet.h"

using namespace Qt::StringLiterals;
using zr::QuestionType;
using zr::test::PracticeBank;

namespace {

// The key a build gets while the fixture's clock has not been touched: date and time run together
// as yyyyMMddhhmmss, here 2024-03-15 09:30:00. A test that sets the clock must expect another key.
const QString kStartKey = u"20240315093000"_s;

// The counts are passed as text because the builder itself checks what was typed, so a test can
// hand it "abc" or "-1" as well as numbers. Random order is off by default, so most tests need no
// scripted draws.
zr::PracticeSettings settingsFor(const QString& single, const QString& multiple,
                                 const QString& judge, bool random = false) {
    zr::PracticeSettings settings = zr::test::chapterSettings(single, multiple, judge);
    settings.randomOrder = random;
    return settings;
}

// A seeded engine standing in for the platform's generator, for checks of the distribution.
class SeededRandom : public zr::RandomSource {
public:
    explicit SeededRandom(unsigned seed) : m_engine(seed) {}
    // The distribution includes both ends, so n - 1 gives the values 0 to n - 1. n must be at
    // least 1, since the distribution requires its lower bound not to exceed its upper one.
    int bounded(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }

private:
    // The engine carries all the state between calls; the distribution is made anew for each draw.
    // A fixed seed gives the same engine output on every run, though the standard leaves the
    // mapping to a range to the library, so exact counts may differ between toolchains.
    std::mt19937 m_engine;
};

// A bank with the standard chapter, a clock and a random source, and one builder over them.
struct Fixture {
    // The order of these members matters: they are constructed from top to bottom, and db needs
    // folder while bank and builder need db. They are destroyed in reverse, so db goes before the
    // folder its file lies in.
    zr::test::TempProgramFolder folder;
    zr::Database db = folder.open();
    PracticeBank bank{db};
    zr::test::FixedClock clock;
    zr::test::ScriptedRandom random;
    // Tests move the clock and queue draws after this line and expect the next build to notice, so
    // the builder has to work on these very objects and not on copies.
    zr::AttemptBuilder builder{db, clock, random};

    Fixture() { bank.fillStandard(); }

    // Sorting by rowid gives the records in the order they were inserted, which is the order of
    // the draw.
    QStringList recordIds(const QString& key) {
        return bank.texts(u"select p_id from test_page where page_id=? order by rowid"_s, {key});
    }
    // Walks the set the builder handed over just as a window would, so it shows the browsing order
    // and not the insertion order. Positions start at 1, and current() is read only after
    // moveTo().
    QStringList windowOrder(const zr::PracticeOpening& opening) {
        zr::QuestionSet set(db, opening.questionSet);
        set.open();
        QStringList ids;
        for (int i = 1; i <= set.count(); ++i) {
            set.moveTo(i);
            ids << set.current().questionId;
        }
        return ids;
    }
};

}  // namespace

class BuilderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void picksFirstQuestionsOfEachType() {
        Fixture f;
        const zr::BuildOutcome outcome = f.builder.build(settingsFor(u"3"_s, u"0"_s, u"2"_s));
        QVERIFY(!outcome.refusal);
        const QStringList single = PracticeBank::standardIds(QuestionType::Single);
        const QStringList judge = PracticeBank::standardIds(QuestionType::Judge);
        // With random order off, the expected picks are the first three single-choice and first
        // two true-or-false questions in bank order. The zero count for multiple choice
        // contributes nothing, so the total is 3 + 0 + 2 = 5.
        const QStringList expected = single.mid(0, 3) + judge.mid(0, 2);
        QCOMPARE(f.recordIds(kStartKey), expected);
        QCOMPARE(f.bank.texts(u"select p_id from tmp_id order by rowid"_s), expected);
        QCOMPARE(f.bank.rowCount(u"tmp"_s), 5);
        QCOMPARE(f.windowOrder(outcome.opening), expected);

        zr::Statement records = f.db.prepare(
            u"select p_answer, p_first_answer, p_score, p_do_yn, p_real_yn, p_mask, p_ok_mask"
            u" from test_page"_s);
        // A fresh record must look unanswered: both answer texts hold the placeholder, the points
        // are already filled in, and columns 3 to 6, the two yes/no flags and the two masks, are
        // all unset. The loop alone would pass on an empty table, but the comparison of record ids
        // above has already shown five rows.
        while (records.next()) {
            QCOMPARE(records.text(0), u"您还未做.."_s);
            QCOMPARE(records.text(1), u"您还未做.."_s);
            QCOMPARE(records.real(2), 0.5);
            for (int flag = 3; flag <= 6; ++flag) {
                QVERIFY(!records.flag(flag));
            }
        }
    }

    void openingOfTheWindow() {
        Fixture f;
        // A time other than the default proves that the key and the start time both come from the
        // clock. Minute 7 and second 9 also show that single digits are padded with a zero in both
        // texts.
        f.clock.set(QDateTime(QDate(2024, 11, 5), QTime(14, 7, 9)));
        zr::PracticeSettings settings = settingsFor(u"3"_s, u"0"_s, u"2"_s);
        settings.paceText = u"25"_s;
        settings.fontText = u"15"_s;
        const zr::PracticeOpening opening = f.builder.build(settings).opening;
        QCOMPARE(opening.pageId, u"20241105140709"_s);
        QCOMPARE(opening.attemptKind, u"章节练习"_s);
        QCOMPARE(opening.windowCaption, u"章节练习"_s);
        // The countdown starts from the pace that was typed, so paceText, countdownText and
        // paceSeconds all agree on 25.
        QCOMPARE(opening.countdownText, u"25"_s);
        QCOMPARE(opening.questionCountText, u"5"_s);
        QCOMPARE(opening.startTimeText, u"14:07:09"_s);
        QCOMPARE(opening.questionTotal, 5);
        QCOMPARE(opening.paceSeconds, 25);
        QVERIFY(opening.paceTimerOn);
        QVERIFY(opening.clockTimerOn);
        QCOMPARE(opening.typeNumberText, u"1"_s);
        QCOMPARE(opening.fontSize, 15);
        QCOMPARE(opening.questionSet.attemptKey, u"20241105140709"_s);
    }

    void randomOrderKeepsTheQuestions() {
        Fixture f;
        // Five questions take four draws: from 0..4, 0..3, 0..2 and 0..1.
        for (int draw : {0, 0, 0, 0}) {
            f.random.push(draw);
        }
        const zr::BuildOutcome outcome = f.builder.build(settingsFor(u"3"_s, u"0"_s, u"2"_s, true));
        // The fifth place needs no draw because only one question is left for it. With every draw
        // 0 the list goes 1 2 3 4 5, then 5 2 3 4 1, 4 2 3 5 1, 3 2 4 5 1 and finally 2 3 4 5 1.
        QCOMPARE(f.random.askedRanges(), (QList<int>{5, 4, 3, 2}));
        QCOMPARE(f.random.remaining(), 0);
        const QStringList single = PracticeBank::standardIds(QuestionType::Single);
        const QStringList judge = PracticeBank::standardIds(QuestionType::Judge);
        // Swapping the last free place with the first each time turns 1 2 3 4 5 into
        // 2 3 4 5 1: the records follow that order, the window groups them by type.
        QCOMPARE(f.recordIds(kStartKey),
                 (QStringList{single[1], single[2], judge[0], judge[1], single[0]}));
        QCOMPARE(f.windowOrder(outcome.opening),
                 (QStringList{single[1], single[2], single[0], judge[0], judge[1]}));
    }

    // The window browses tmp in its own order, so the working rows themselves must come
    // grouped by type, each group in drawn order, whatever order the draw wrote them in.
    void workingRowsGroupedByType() {
        Fixture f;
        for (int draw : {0, 0, 0, 0}) {
            f.random.push(draw);
        }
        // The picks are two single, one multiple and two true-or-false questions, and the draw
        // moves the first single one to the very end. Working rows written simply in record order
        // would therefore fail the last comparison.
        f.builder.build(settingsFor(u"2"_s, u"1"_s, u"2"_s, true));
        const QStringList single = PracticeBank::standardIds(QuestionType::Single);
        const QStringList multiple = PracticeBank::standardIds(QuestionType::Multiple);
        const QStringList judge = PracticeBank::standardIds(QuestionType::Judge);
        QCOMPARE(f.recordIds(kStartKey),
                 (QStringList{single[1], multiple[0], judge[0], judge[1], single[0]}));
        QCOMPARE(f.bank.texts(u"select c_p_id from tmp order by rowid"_s),
                 (QStringList{single[1], single[0], multiple[0], judge[0], judge[1]}));
    }

    void drawIsUniform() {
        SeededRandom random(20240315);
        QMap<QList<int>, int> seen;
        const int runs = 60000;
        for (int i = 0; i < runs; ++i) {
            ++seen[zr::drawPositions(3, random)];
        }
        // An order that never came up has no entry in the map, so the loop below could not notice
        // it. This check has to catch that case.
        QCOMPARE(seen.size(), 6);
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            // Three positions have 3! = 6 orders, so each should appear about 10000 times, and up
            // to 999 either way is accepted. Chance alone strays by roughly 90. A shuffle that
            // drew from all three places at every step would give some orders 4/27 and others 5/27
            // of the runs, about 8889 and 11111, and would fail.
            QVERIFY2(qAbs(it.value() - runs / 6) < runs / 60,
                     qPrintable(QString::number(it.value())));
        }
    }

    void smallDraws_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("positions");
        QTest::newRow("one question") << 1 << QList<int>{1};
        QTest::newRow("no question") << 0 << QList<int>{};
    }
    // With one question or none there is nothing to choose, so the random source must not be asked
    // at all. Nothing is queued in it either.
    void smallDraws() {
        QFETCH(int, n);
        QFETCH(QList<int>, positions);
        zr::test::ScriptedRandom random;
        QCOMPARE(zr::drawPositions(n, random), positions);
        QVERIFY(random.askedRanges().isEmpty());
    }

    // A count larger than the chapter holds is cut down and not refused: 99 becomes the 10
    // single-choice questions and 7 becomes the 6 true-or-false ones, which makes 16.
    void countsAboveTheAvailableNumber() {
        Fixture f;
        const zr::BuildOutcome outcome = f.builder.build(settingsFor(u"99"_s, u"0"_s, u"7"_s));
        QVERIFY(!outcome.refusal);
        QCOMPARE(f.recordIds(kStartKey), PracticeBank::standardIds(QuestionType::Single) +
                                             PracticeBank::standardIds(QuestionType::Judge));
        QCOMPARE(outcome.opening.questionCountText, u"16"_s);
    }

    // "00" in the first field is accepted, while "0" in all three count fields is refused by the
    // first row of refusals_data. The outcome is an attempt with no questions and no records, so
    // code that receives an opening must cope with a total of 0.
    void doubleZeroPassesTheCheck() {
        Fixture f;
        const zr::BuildOutcome outcome = f.builder.build(settingsFor(u"00"_s, u"0"_s, u"0"_s));
        QVERIFY(!outcome.refusal);
        QCOMPARE(outcome.opening.questionTotal, 0);
        QCOMPARE(outcome.opening.questionCountText, u"0"_s);
        QCOMPARE(f.bank.rowCount(u"test_page"_s), 0);
    }

    // Apart from the row with three zero counts, each row spoils a single field and leaves the
    // others valid, so the text and the focus can only come from that field. The focus names tie
    // single to Edit1, multiple to Edit2, judge to Edit9, pace to Edit3 and font to Edit8.
    void refusals_data() {
        QTest::addColumn<QStringList>("fields");  // single, multiple, judge, pace, font
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::newRow("all counts zero")
            << QStringList{u"0"_s, u"0"_s, u"0"_s, u"30"_s, u"12"_s}
            << u"当前设置练习题为零,无法进行练习,请重新设置...."_s << u"Edit1"_s;
        QTest::newRow("single count is letters")
            << QStringList{u"abc"_s, u"0"_s, u"2"_s, u"30"_s, u"12"_s}
            << u"单选题的题数必须是不小于零的整数,请重新设置...."_s << u"Edit1"_s;
        QTest::newRow("multiple count is a fraction")
            << QStringList{u"3"_s, u"1.5"_s, u"2"_s, u"30"_s, u"12"_s}
            << u"多选题的题数必须是不小于零的整数,请重新设置...."_s << u"Edit2"_s;
        QTest::newRow("judge count is negative")
            << QStringList{u"3"_s, u"0"_s, u"-1"_s, u"30"_s, u"12"_s}
            << u"判断题的题数必须是不小于零的整数,请重新设置...."_s << u"Edit9"_s;
        QTest::newRow("judge count is empty")
            << QStringList{u"3"_s, u"0"_s, QString(), u"30"_s, u"12"_s}
            << u"判断题的题数必须是不小于零的整数,请重新设置...."_s << u"Edit9"_s;
        QTest::newRow("single count is a lone minus")
            << QStringList{u"-"_s, u"0"_s, u"2"_s, u"30"_s, u"12"_s}
            << u"单选题的题数必须是不小于零的整数,请重新设置...."_s << u"Edit1"_s;
        QTest::newRow("multiple count is a lone plus")
            << QStringList{u"3"_s, u"+"_s, u"2"_s, u"30"_s, u"12"_s}
            << u"多选题的题数必须是不小于零的整数,请重新设置...."_s << u"Edit2"_s;
        // The pace message asks only for an integer, without the lower limit of the count
        // messages, because a negative pace is accepted and merely leaves the timer off; see
        // forcedPaceSwitch.
        QTest::newRow("pace is a lone minus")
            << QStringList{u"3"_s, u"0"_s, u"2"_s, u"-"_s, u"12"_s}
            << u"强制切换的秒数必须是整数,请重新设置...."_s << u"Edit3"_s;
        QTest::newRow("pace is a lone plus")
            << QStringList{u"3"_s, u"0"_s, u"2"_s, u"+"_s, u"12"_s}
            << u"强制切换的秒数必须是整数,请重新设置...."_s << u"Edit3"_s;
        QTest::newRow("pace is letters")
            << QStringList{u"3"_s, u"0"_s, u"2"_s, u"半分钟"_s, u"12"_s}
            << u"强制切换的秒数必须是整数,请重新设置...."_s << u"Edit3"_s;
        QTest::newRow("font is empty")
            << QStringList{u"3"_s, u"0"_s, u"2"_s, u"30"_s, QString()}
            << u"字体大小必须是不小于零的整数,请重新设置...."_s << u"Edit8"_s;
        // 17 and 8 lie one step outside the accepted range of 9 to 16, so these two rows pin both
        // of its ends.
        QTest::newRow("font above the spinner")
            << QStringList{u"3"_s, u"0"_s, u"2"_s, u"30"_s, u"17"_s}
            << u"字体大小必须在9到16之间,请重新设置...."_s << u"Edit8"_s;
        QTest::newRow("font below the spinner")
            << QStringList{u"3"_s, u"0"_s, u"2"_s, u"30"_s, u"8"_s}
            << u"字体大小必须在9到16之间,请重新设置...."_s << u"Edit8"_s;
        // The number is above 2147483647, so it cannot be read as an int. It therefore gets the
        // message for text that is no integer and not the one about the range.
        QTest::newRow("font is too large for int")
            << QStringList{u"3"_s, u"0"_s, u"2"_s, u"30"_s, u"99999999999"_s}
            << u"字体大小必须是不小于零的整数,请重新设置...."_s << u"Edit8"_s;
    }
    void refusals() {
        QFETCH(QStringList, fields);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        Fixture f;
        // An earlier attempt whose working rows must survive the refusal.
        const QString earlier = f.builder.build(settingsFor(u"2"_s, u"1"_s, u"0"_s)).opening.pageId;
        // Moving on by a minute means that anything a refused build wrote would carry a later key
        // than the earlier attempt and show up in the checks below.
        f.clock.advanceSeconds(60);

        zr::PracticeSettings settings = settingsFor(fields[0], fields[1], fields[2]);
        settings.paceText = fields[3];
        settings.fontText = fields[4];
        const zr::BuildOutcome outcome = f.builder.build(settings);
        // QVERIFY leaves the test when it fails, so the optional is not dereferenced while empty
        // on the next line.
        QVERIFY(outcome.refusal);
        QCOMPARE(outcome.refusal->text, text);
        QCOMPARE(outcome.refusal->caption, u"错误信息"_s);
        QCOMPARE(outcome.focusField, focus);
        // The earlier attempt took 2 single and 1 multiple question, hence 3 records and, below, 3
        // picks. More would mean the refused build had written something, fewer that it had
        // emptied a table before checking its input.
        QCOMPARE(f.bank.rowCount(u"test_page"_s), 3);
        QCOMPARE(f.bank.texts(u"select distinct page_id from tmp"_s), QStringList{earlier});
        QCOMPARE(f.bank.rowCount(u"tmp_id"_s), 3);
    }

    void sameSecondGetsTheNextFreeKey() {
        Fixture f;
        const zr::BuildOutcome first = f.builder.build(settingsFor(u"3"_s, u"0"_s, u"2"_s));
        // The clock still stands at 09:30:00, so the key of the first attempt is taken and the
        // second one moves on by a second to 09:30:01.
        const zr::BuildOutcome second = f.builder.build(settingsFor(u"1"_s, u"1"_s, u"0"_s));
        QCOMPARE(first.opening.pageId, kStartKey);
        QCOMPARE(second.opening.pageId, u"20240315093001"_s);
        QCOMPARE(f.recordIds(first.opening.pageId).size(), 5);
        QCOMPARE(f.recordIds(second.opening.pageId).size(), 2);
    }

    // A key counts as taken when only page_total holds it, with no answer records and another kind
    // of attempt. Two taken keys in a row make the search step twice, from 00 past 01 to 02.
    void keyTakenBySummaryOnly() {
        Fixture f;
        f.db.exec(u"insert into page_total (page_id, p_type) values (?, ?)"_s,
                  {kStartKey, u"模拟考试"_s});
        f.db.exec(u"insert into page_total (page_id, p_type) values (?, ?)"_s,
                  {u"20240315093001"_s, u"模拟考试"_s});
        QCOMPARE(f.builder.build(settingsFor(u"1"_s, u"0"_s, u"0"_s)).opening.pageId,
                 u"20240315093002"_s);
    }

    void failureLeavesNothing() {
        Fixture f;
        // This build has to run before the trigger exists, since it inserts into tmp as well and
        // would be stopped too.
        const QString earlier = f.builder.build(settingsFor(u"2"_s, u"1"_s, u"0"_s)).opening.pageId;
        const QStringList earlierPicks = f.bank.texts(u"select p_id from tmp_id order by rowid"_s);
        f.clock.advanceSeconds(60);
        // The last statement of the build fails, after the working tables were emptied and
        // every answer record written.
        f.db.exec(
            u"create trigger full_disk before insert on tmp"
            u" begin select raise(abort, 'database or disk is full'); end"_s);
        // The error must reach the caller as an exception, and everything the build had done by
        // then must be undone, including the emptying of tmp and tmp_id. That holds only while all
        // its statements share one transaction.
        QVERIFY_THROWS_EXCEPTION(zr::DbError, f.builder.build(settingsFor(u"3"_s, u"0"_s, u"2"_s)));
        QCOMPARE(f.bank.texts(u"select distinct page_id from test_page"_s), QStringList{earlier});
        QCOMPARE(f.bank.rowCount(u"test_page"_s), 3);
        QCOMPARE(f.bank.texts(u"select p_id from tmp_id order by rowid"_s), earlierPicks);
        QCOMPARE(f.bank.texts(u"select distinct page_id from tmp"_s), QStringList{earlier});
    }

    // A start reports every row it writes, records first and working rows after; stopped at
    // any row it leaves the bank as it was: the last attempt's records, picks and working rows.
    void startReportsAndStops_data() {
        // stopAt is the count at which the callback asks to stop. Five questions give reports 1 to
        // 5 for the records and 6 to 10 for the working rows, so the rows pick both ends of each
        // phase. Reports start at 1, so 0 never matches and lets the build finish.
        QTest::addColumn<int>("stopAt");
        QTest::newRow("runs to its end") << 0;
        QTest::newRow("at the first record") << 1;
        QTest::newRow("at the last record") << 5;
        QTest::newRow("at the first working row") << 6;
        QTest::newRow("at the last working row") << 10;
    }
    void startReportsAndStops() {
        QFETCH(int, stopAt);
        Fixture f;
        const QString earlier = f.builder.build(settingsFor(u"2"_s, u"1"_s, u"0"_s)).opening.pageId;
        const QStringList earlierPicks = f.bank.texts(u"select p_id from tmp_id order by rowid"_s);
        f.clock.advanceSeconds(60);
        // This draw writes a single-choice question after the judgements.
        for (int draw : {0, 0, 0, 0}) {
            f.random.push(draw);
        }
        QList<qint64> reports;
        QSet<qint64> totals;
        const zr::BuildOutcome outcome = f.builder.build(settingsFor(u"3"_s, u"0"_s, u"2"_s, true),
                                                         [&](qint64 done, qint64 total) {
                                                             reports << done;
                                                             totals << total;
                                                             // Returning false stops the build. The count is
                                                             // noted before that, so a stopped run has exactly
                                                             // stopAt reports, the last being the one that
                                                             // stopped it.
                                                             return done != stopAt;
                                                         });
        QCOMPARE(outcome.cancelled, stopAt != 0);
        QCOMPARE(totals, QSet<qint64>{10});  // 5 questions, a record and a row each
        if (stopAt != 0) {
            QCOMPARE(reports.size(), stopAt);
            QCOMPARE(f.bank.texts(u"select distinct page_id from test_page"_s),
                     QStringList{earlier});
            QCOMPARE(f.bank.rowCount(u"test_page"_s), 3);
            QCOMPARE(f.bank.texts(u"select p_id from tmp_id order by rowid"_s), earlierPicks);
            QCOMPARE(f.bank.texts(u"select distinct page_id from tmp"_s), QStringList{earlier});
            QCOMPARE(f.bank.rowCount(u"tmp"_s), 3);
            return;
        }
        QCOMPARE(reports, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QVERIFY(!outcome.refusal);
        QCOMPARE(outcome.opening.questionTotal, 5);
        // Row by row, the working rows still come grouped by type in drawn order.
        const QStringList records = f.recordIds(outcome.opening.pageId);
        // Rebuilds the expected order from the records: all single-choice ids as they were drawn,
        // then all true-or-false ones.
        QStringList grouped;
        for (QuestionType type : {QuestionType::Single, QuestionType::Judge}) {
            const QStringList ofType = PracticeBank::standardIds(type);
            for (const QString& id : records) {
                if (ofType.contains(id)) {
                    grouped << id;
                }
            }
        }
        // Makes sure this draw really mixes the types: the records end with a single-choice
        // question after two true-or-false ones. If both orders were equal, the comparison below
        // would pass even without any grouping.
        QVERIFY(grouped != records);
        QCOMPARE(f.bank.texts(u"select c_p_id from tmp order by rowid"_s), grouped);
    }

    void forcedPaceSwitch_data() {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("pace");
        QTest::addColumn<bool>("on");
        QTest::newRow("ticked") << true << u"30"_s << true;
        QTest::newRow("unticked") << false << u"30"_s << false;
        QTest::newRow("zero") << true << u"0"_s << false;
        // The timer runs only when the box is ticked and the pace is above zero. A negative pace
        // is still a valid integer, so the build succeeds.
        QTest::newRow("negative") << true << u"-5"_s << false;
    }
    void forcedPaceSwitch() {
        QFETCH(bool, ticked);
        QFETCH(QString, pace);
        QFETCH(bool, on);
        Fixture f;
        zr::PracticeSettings settings = settingsFor(u"1"_s, u"0"_s, u"0"_s);
        settings.paceTicked = ticked;
        settings.paceText = pace;
        const zr::PracticeOpening opening = f.builder.build(settings).opening;
        QCOMPARE(opening.paceTimerOn, on);
        // The countdown shows the typed number even when the timer is off, including "0" and "-5".
        QCOMPARE(opening.countdownText, QString::number(pace.toInt()));
    }
};

// Runs the tests without a GUI application, so no display is needed. The .moc file has to be
// included here because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(BuilderTest)
#include "BuilderTest.moc"
