/*
 * Tests special question sets, which gather questions from past attempts: those answered wrong,
 * those starred and those found by text. Fixture loads a fixed history into test_page, and
 * selectSpecialSet() is checked against hand-written lists and against plain SQL statements that
 * must pick the same records. SpecialSetBuilder then turns a selection into a new attempt, writing
 * records to test_page and then working rows to tmp; the tests follow its order, its limits, its
 * cancelling and its refusals. The last test covers the figures and texts that SpecialSetSetup
 * shows on the panel. Since a question can have several records, the lists name the page id along
 * with the question.
 */
#include <QSet>
#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "TempProgramFolder.h"
#include "practice/QuestionSet.h"
#include "practice/SpecialSetBuilder.h"
#include "practice/SpecialSetSetup.h"
#include "storage/QuestionTextIndex.h"

using namespace Qt::StringLiterals;
using zr::Period;
using zr::QuestionType;
using zr::SpecialKind;
using zr::test::PracticeBank;

namespace {

// The day the periods are counted back from. It goes into the criteria directly, while the
// fixture's clock supplies the key of a new attempt.
const QDate kToday(2024, 3, 15);

// One row of test_page, reduced to what the selections depend on. essence goes into p_ok_mask and
// marked into p_mask; rows that leave them out get neither mark.
struct Record {
    const char16_t* pageId;
    const char16_t* questionId;
    bool answered;
    bool right;
    bool essence = false;
    bool marked = false;
};

// The history every selection test works on, today being 2024-03-15. Course M1 holds the
// standard chapters and C3 with texts to search; course M2 holds Y1.
const Record kHistory[] = {
    {u"20240308000000", u"S01", true, false},  // exactly midnight 7 days back
    {u"20240308000001", u"S02", true, false},  // a second later
    {u"20240315080000", u"S03", true, false},  // today
    {u"20240214000000", u"S04", true, false},  // exactly midnight 30 days back
    {u"20240214000001", u"S05", true, false},
    {u"20240314100000", u"S06", true, false},   // wrong yesterday ...
    {u"20240315090000", u"S06", true, true},    // ... right today
    {u"20240315070000", u"S07", true, true},    // only ever right
    {u"20240315070000", u"S08", false, false},  // seen today, not answered
    {u"20240301120000", u"S09", true, false},   // wrong twice: the later one counts
    {u"20240310120000", u"S09", true, false},
    {u"20240315085000", u"X1", true, false},              // another chapter of the course
    {u"20240314200000", u"X2", true, false},              // a mock-exam paper of the course
    {u"20240315080000", u"Y1", true, false},              // another course
    {u"20240301120000", u"M01", true, true, true, true},  // starred ...
    {u"20240310120000", u"M01", true, true, false},       // ... then unstarred
    {u"20240301120000", u"M02", true, true, true},
    {u"20240310120000", u"M02", false, false, true},
    {u"20240310120000", u"M03", true, false, false},
    {u"20240305120000", u"T1", true, true},
    {u"20240305120000", u"T2", true, false},
};

struct Fixture {
    zr::test::TempProgramFolder folder;
    // Opened from the folder above and used by the bank below, so the order of these members
    // matters for both setup and teardown.
    zr::Database db = folder.open();
    PracticeBank bank{db};
    zr::test::FixedClock clock;

    Fixture() {
        bank.fillStandard();
        bank.addChapter(u"C3"_s, u"第三章 利率"_s, u"M1"_s);
        bank.addQuestion(u"C3"_s, u"T1"_s, QuestionType::Single, u"A"_s);
        bank.addQuestion(u"C3"_s, u"T2"_s, QuestionType::Single, u"A"_s, 1.5);
        bank.addQuestion(u"C3"_s, u"T3"_s, QuestionType::Judge, u"A"_s);
        // The three texts are made to tell a literal percent sign from a wildcard: T1 and T3
        // contain "50%", T2 contains "500", which a pattern with an open wildcard would match as
        // well.
        db.exec(u"update ex_page_id set p_subject_name=? where p_id='T1'"_s, {u"利率为50%时"_s});
        db.exec(u"update ex_page_id set p_subject_name=? where p_id='T2'"_s, {u"利率为500元"_s});
        db.exec(u"update ex_page_id set p_subject_name=? where p_id='T3'"_s,
                {u"利率为50%的情形"_s});
        // A second course with a wrong answer of its own, Y1. It must never turn up, because
        // criteria() asks for M1.
        bank.addCourse(u"M2"_s, u"会计基础"_s);
        bank.addChapter(u"D1"_s, u"第一章 总论"_s, u"M2"_s);
        bank.addQuestion(u"D1"_s, u"Y1"_s, QuestionType::Single, u"A"_s);
        for (const Record& r : kHistory) {
            // A right answer is stored as A, a wrong one as C and an unanswered one as the
            // placeholder text. The same value serves as current and as first answer, so copies of
            // the first answer can be recognised later.
            const QString first = r.answered ? (r.right ? u"A"_s : u"C"_s) : u"您还未做.."_s;
            db.exec(
                u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_do_yn,"
                u" p_real_yn, p_mask, p_ok_mask, p_score) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {QString::fromUtf16(r.pageId), QString::fromUtf16(r.questionId), first, first,
                 r.answered, r.right, r.marked, r.essence, 0.5});
        }
    }

    // Fixes the course to M1 and the day to kToday; tests name the kind and, where it matters, the
    // period or the search text.
    zr::SpecialCriteria criteria(SpecialKind kind, Period period = Period::All,
                                 const QString& text = {}) {
        return {kind, u"M1"_s, period, kToday, text};
    }
    // "p_id@page_id" of every row, sorted.
    QStringList select(const zr::SpecialCriteria& criteria) {
        QStringList rows;
        for (const zr::SelectedQuestion& q : zr::selectSpecialSet(db, criteria).rows) {
            rows << q.questionId + u'@' + q.pageId;
        }
        // Sorting makes the lists comparable whatever order the rows come in. It also means that a
        // test about order cannot use this method.
        rows.sort();
        return rows;
    }
    // Runs a statement directly and writes its rows in the same form as select(), so both results
    // can be compared. The statement has to return the columns p_id and page_id.
    QStringList selectWithEngine(const QString& sql, const QVariantList& params = {}) {
        QStringList rows;
        zr::Statement statement = db.prepare(sql, params);
        while (statement.next()) {
            rows << statement.text(u"p_id"_s) + u'@' + statement.text(u"page_id"_s);
        }
        rows.sort();
        return rows;
    }
    qint64 records() { return bank.rowCount(u"test_page"_s); }
};

// The selections in their first, three-layer form, kept to check that the indexed ones
// select the same records. The engine has no true/false keywords; 1 and 0 stand for them.
QString threeLayers(const QString& middle, const QString& inner) {
    // The inner layer finds the course's questions that have a record, the middle one takes the
    // latest page id of each, and the outer one fetches that record. The filters are pasted in as
    // text: middle stands before a condition and must end with "and", inner follows one and must
    // begin with it.
    return u"select k.* from test_page k , (select p_id,max(page_id) as p from test_page where "_s +
           middle +
           u"p_id in(select bb.p_id from ex_page_id bb,cap_id cc,test_page dd where "
           u" bb.c_id=cc.c_id and bb.p_id=dd.p_id and cc.m_id='M1' "_s +
           inner +
           u" group by bb.p_id)  group by p_id) as pp where k.p_id=pp.p_id and k.page_id=pp.p"_s;
}

QString wrongThreeLayers(const QString& period) {
    // The wrong answers are filtered before max() picks the latest, so S06 yields its wrong record
    // of 14 March although it was right on the 15th. The period appears twice, for choosing the
    // questions and for choosing the record.
    return u"select k.* from test_page k , (select p_id,max(page_id) as p from test_page where"
           u" p_do_yn=1 and p_real_yn=0 and p_id in(select bb.p_id from ex_page_id bb,cap_id cc,"
           u"test_page dd where  bb.c_id=cc.c_id and bb.p_id=dd.p_id and cc.m_id='M1' and  "_s +
           period + u" group by bb.p_id) and "_s + period +
           u" group by p_id) as pp where k.p_id=pp.p_id and k.page_id=pp.p"_s;
}

// Settings in which everything but the count and the start number is already valid. The tests pass
// those two as typed text and override others where they need a bad value.
zr::SpecialSetSettings startSettings(const zr::SpecialCriteria& criteria, const QString& count,
                                     const QString& start) {
    zr::SpecialSetSettings s;
    s.criteria = criteria;
    s.attemptKind = u"错题复习"_s;
    s.countText = count;
    s.startText = start;
    s.paceTicked = true;
    s.paceText = u"20"_s;
    s.fontText = u"14"_s;
    return s;
}

}  // namespace

class SpecialSetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wrongQuestionsByPeriod_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<QStringList>("expected");
        // S06 is missing since its record of today is right, and S08 since it was seen but not
        // answered. Y1 was wrong today too, but belongs to the other course.
        QTest::newRow("today") << int(Period::Today)
                               << QStringList{u"S03@20240315080000"_s, u"X1@20240315085000"_s};
        // The lower bound is midnight seven days back and is itself left out: S01 at
        // 20240308000000 is not listed, S02 one second later is. S09 was wrong twice and appears
        // once, with its later record.
        QTest::newRow("last week") << int(Period::LastWeek)
                                   << QStringList{u"M03@20240310120000"_s, u"S02@20240308000001"_s,
                                                  u"S03@20240315080000"_s, u"S06@20240314100000"_s,
                                                  u"S09@20240310120000"_s, u"X1@20240315085000"_s,
                                                  u"X2@20240314200000"_s};
        // February 2024 has 29 days, so 30 days before 15 March is 14 February. S04 at exactly
        // midnight is out and S05 a second later is in; S01 and T2 now fall inside the period.
        QTest::newRow("last month") << int(Period::LastMonth)
                                    << QStringList{u"M03@20240310120000"_s, u"S01@20240308000000"_s,
                                                   u"S02@20240308000001"_s, u"S03@20240315080000"_s,
                                                   u"S05@20240214000001"_s, u"S06@20240314100000"_s,
                                                   u"S09@20240310120000"_s, u"T2@20240305120000"_s,
                                                   u"X1@20240315085000"_s,  u"X2@20240314200000"_s};
        // Without a bound S04 joins the ten of the last month, which makes 11. Later tests build
        // on this number.
        QTest::newRow("all") << int(Period::All)
                             << QStringList{u"M03@20240310120000"_s, u"S01@20240308000000"_s,
                                            u"S02@20240308000001"_s, u"S03@20240315080000"_s,
                                            u"S04@20240214000000"_s, u"S05@20240214000001"_s,
                                            u"S06@20240314100000"_s, u"S09@20240310120000"_s,
                                            u"T2@20240305120000"_s,  u"X1@20240315085000"_s,
                                            u"X2@20240314200000"_s};
    }
    void wrongQuestionsByPeriod() {
        QFETCH(int, period);
        QFETCH(QStringList, expected);
        Fixture f;
        QCOMPARE(f.select(f.criteria(SpecialKind::Wrong, Period(period))), expected);
    }

    // The indexed selections against the three-layer statements on every case above.
    void sameRecordsAsTheThreeLayerForm() {
        Fixture f;
        const QString cases[][2] = {
            {u"page_id like '20240315%'"_s, u"today"_s},
            {u"page_id>'20240308000000'"_s, u"last week"_s},
            {u"page_id>'20240214000000'"_s, u"last month"_s},
            {u"page_id like '%'"_s, u"all"_s},
        };
        // Must stay in step with the cases above, as both are read with the same index.
        const Period periods[] = {Period::Today, Period::LastWeek, Period::LastMonth, Period::All};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(f.select(f.criteria(SpecialKind::Wrong, periods[i])),
                     f.selectWithEngine(wrongThreeLayers(cases[i][0])));
        }
        QCOMPARE(f.select(f.criteria(SpecialKind::Essence)),
                 f.selectWithEngine(threeLayers(u"p_ok_mask=1 and "_s, QString())));
        // None of these texts contains a percent sign or an underscore. The plain statement passes
        // the text to LIKE without escaping, so a wildcard in it would make the two forms differ
        // for a reason that has nothing to do with the layers.
        for (const QString& text : {u"利率"_s, u"题目 S0"_s, u"选项"_s, u"无此内容"_s}) {
            QCOMPARE(f.select(f.criteria(SpecialKind::Search, Period::All, text)),
                     f.selectWithEngine(threeLayers(QString(), u"and bb.p_subject_name like ?"_s),
                                        {QString(u'%' + text + u'%')}));
        }
    }

    // The star is looked for in each record, not in the latest one. M01 was unstarred on 10 March
    // and is still selected through its record of 1 March; M02 is starred in both and gives the
    // later one, although it was not answered then.
    void essenceKeepsTheStarredRecord() {
        Fixture f;
        QCOMPARE(f.select(f.criteria(SpecialKind::Essence)),
                 (QStringList{u"M01@20240301120000"_s, u"M02@20240310120000"_s}));
    }

    void searchIsLiteralAndOnlyInAnsweredQuestions() {
        Fixture f;
        // T3 also contains "50%" but was never answered; T2 holds "500" and must not match.
        QCOMPARE(f.select(f.criteria(SpecialKind::Search, Period::All, u"50%"_s)),
                 QStringList{u"T1@20240305120000"_s});
        // As a wildcard the underscore would stand for the 5 and match "利率为50" in T1 and T2. Taken
        // literally it matches nothing.
        QCOMPARE(f.select(f.criteria(SpecialKind::Search, Period::All, u"利率为_0"_s)),
                 QStringList());
        // Once the C++ escapes are read, the input is a%b_c\d and the result %a\%b\_c\\d%. The
        // backslash serves as the escape character and so has to be escaped too; the outer percent
        // signs are the real wildcards.
        QCOMPARE(zr::containsPattern(u"a%b_c\\d"_s), u"%a\\%b\\_c\\\\d%"_s);
        const zr::SpecialSelection found =
            zr::selectSpecialSet(f.db, f.criteria(SpecialKind::Search, Period::All, u"利率"_s));
        // T1 and T2 are both single choice. T3 contains the text as well, but has no record, so
        // the judge count stays 0.
        QCOMPARE(found.rows.size(), 2);
        QCOMPARE(found.counts[QuestionType::Single], 2);
        QCOMPARE(found.counts[QuestionType::Judge], 0);
    }

    // With the question-text index the search selects, and a start writes, what the reading
    // of every text did: the same questions in the same order.
    void searchThroughTheTextIndex_data() {
        QTest::addColumn<QString>("text");
        // The texts range from a single character to several, with wildcard characters, with a
        // blank and with no match at all, so that the index has to agree with the reading of texts
        // in each case.
        for (const QString& text : {u"利率"_s, u"利率为50%"_s, u"50%"_s, u"利率为_0"_s,
                                    u"题目 S0"_s, u"选项"_s, u"率"_s, u"无此内容"_s}) {
            QTest::newRow(qPrintable(text)) << text;
        }
    }
    void searchThroughTheTextIndex() {
        QFETCH(QString, text);
        // Two separate databases with the same content, of which one gets the index. Comparing
        // them shows whether the index changes the outcome.
        Fixture scanning;
        Fixture indexed;
        zr::ensureQuestionTextIndex(indexed.db);
        QVERIFY(zr::hasQuestionTextIndex(indexed.db));
        QVERIFY(!zr::hasQuestionTextIndex(scanning.db));
        // Starts a set with every match, since 99 is more than the history can yield, and returns
        // the new attempt's questions in the order their records were written.
        const auto written = [&](Fixture& f) {
            const QString key =
                zr::SpecialSetBuilder(f.db, f.clock)
                    .build(startSettings(f.criteria(SpecialKind::Search, Period::All, text),
                                         u"99"_s, u"1"_s))
                    .build.opening.pageId;
            return f.bank.texts(u"select p_id from test_page where page_id=? order by rowid"_s,
                                {key});
        };
        QCOMPARE(indexed.select(indexed.criteria(SpecialKind::Search, Period::All, text)),
                 scanning.select(scanning.criteria(SpecialKind::Search, Period::All, text)));
        // The comparison above works on sorted lists; this one covers the order, which decides how
        // the questions follow each other in the attempt.
        QCOMPARE(written(indexed), written(scanning));
    }

    // The three counts add up to the 11 wrong questions found without a period.
    void countsByType() {
        Fixture f;
        const zr::SpecialSelection all =
            zr::selectSpecialSet(f.db, f.criteria(SpecialKind::Wrong, Period::All));
        QCOMPARE(all.counts[QuestionType::Single], 9);    // S01-S06, S09, T2, X1
        QCOMPARE(all.counts[QuestionType::Multiple], 1);  // M03
        QCOMPARE(all.counts[QuestionType::Judge], 1);     // X2
    }

    // The panel counts a selection without keeping it: the same figures as the questions
    // kept, type by type, for every kind of set, the text index's search included.
    void countingKeepsNothingAndCountsTheSame_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("text");
        QTest::newRow("essence") << int(SpecialKind::Essence) << int(Period::All) << QString();
        QTest::newRow("wrong, all") << int(SpecialKind::Wrong) << int(Period::All) << QString();
        QTest::newRow("wrong, last week")
            << int(SpecialKind::Wrong) << int(Period::LastWeek) << QString();
        QTest::newRow("wrong, today") << int(SpecialKind::Wrong) << int(Period::Today) << QString();
        QTest::newRow("search") << int(SpecialKind::Search) << int(Period::All) << u"利率"_s;
        QTest::newRow("search, none")
            << int(SpecialKind::Search) << int(Period::All) << u"无此内容"_s;
    }
    void countingKeepsNothingAndCountsTheSame() {
        QFETCH(int, kind);
        QFETCH(int, period);
        QFETCH(QString, text);
        Fixture f;
        // Made before either call, so that counting and selecting both work on a database that has
        // the index.
        zr::ensureQuestionTextIndex(f.db);
        const zr::SpecialCriteria criteria = f.criteria(SpecialKind(kind), Period(period), text);
        const zr::SpecialSelection kept = zr::selectSpecialSet(f.db, criteria);
        const zr::SpecialSelection counted = zr::countSpecialSet(f.db, criteria);
        QVERIFY(counted.rows.isEmpty());
        // The total cannot be taken from the rows here, as counting returns none; it must equal
        // the number of rows that selecting returns.
        QCOMPARE(counted.total, int(kept.rows.size()));
        QCOMPARE(kept.total, int(kept.rows.size()));
        QCOMPARE(counted.counts, kept.counts);
    }

    // A start reports every row it writes, records first and working rows after; stopped
    // at any row it leaves the bank as it was, the last attempt's working rows included.
    void startReportsAndStops_data() {
        // The number of the report at which the callback says stop. Reports start at 1, so 0 never
        // matches and the start runs through. With 11 questions, reports 1 to 11 are records and
        // 12 to 22 working rows.
        QTest::addColumn<int>("stopAt");
        QTest::newRow("runs to its end") << 0;
        QTest::newRow("at the first record") << 1;
        QTest::newRow("at the last record") << 11;
        QTest::newRow("at the first working row") << 12;
        QTest::newRow("at the last working row") << 22;
    }
    void startReportsAndStops() {
        QFETCH(int, stopAt);
        Fixture f;
        // A working row left by an earlier attempt. A completed start removes it, a stopped one
        // must bring it back.
        f.db.exec(u"insert into tmp (page_id, c_p_id) values ('earlier', 'S01')"_s);
        const qint64 before = f.records();
        QList<qint64> reports;
        QSet<qint64> totals;
        const zr::SpecialBuildOutcome outcome =
            zr::SpecialSetBuilder(f.db, f.clock)
                .build(startSettings(f.criteria(SpecialKind::Wrong), u"99"_s, u"1"_s),
                       [&](qint64 done, qint64 total) {
                           reports << done;
                           totals << total;
                           // Returning false stops the start, true lets it go on.
                           return done != stopAt;
                       });
        QCOMPARE(outcome.cancelled, stopAt != 0);
        // A set collapses equal values, so this also checks that the total was the same in every
        // report.
        QCOMPARE(totals, QSet<qint64>{22});  // 11 wrong questions, a record and a row each
        if (stopAt != 0) {
            // No report may follow the one that was answered with false. Stopping even at 22, when
            // all rows are written, still has to undo everything.
            QCOMPARE(reports.size(), stopAt);
            QCOMPARE(f.records(), before);
            QCOMPARE(f.bank.texts(u"select page_id from tmp"_s), QStringList{u"earlier"_s});
            return;
        }
        QCOMPARE(reports.size(), 22);
        QCOMPARE(reports.last(), 22);
        QCOMPARE(outcome.build.opening.questionTotal, 11);
        QCOMPARE(f.records(), before + 11);
        // Exactly 11 and not 12: the earlier attempt's row is gone.
        QCOMPARE(f.bank.rowCount(u"tmp"_s), 11);
    }

    // A start number past the last question is no reason to refuse. With 5 questions asked for, 8
    // is out of range, so the set begins at 1 and a notice names the rejected number.
    void startNumberBeyondTheCount() {
        Fixture f;
        const zr::SpecialBuildOutcome outcome =
            zr::SpecialSetBuilder(f.db, f.clock)
                .build(startSettings(f.criteria(SpecialKind::Wrong), u"5"_s, u"8"_s));
        QVERIFY(!outcome.build.refusal);
        QVERIFY(outcome.notice);
        QCOMPARE(outcome.notice->text,
                 u"您重新设置的题型,最后题目数不能从:8开始,程序自动从第1题开始..."_s);
        QCOMPARE(outcome.startNumber, 1);
        const zr::PracticeOpening& o = outcome.build.opening;
        // Five of the 11 wrong questions, as the typed count asks.
        QCOMPARE(o.questionTotal, 5);
        QCOMPARE(o.typeNumberText, u"1"_s);
        QCOMPARE(o.attemptKind, u"错题复习"_s);
        // The pace text 20 appears both as countdown text and as seconds, and its timer runs
        // because startSettings() ticks the pace.
        QCOMPARE(o.countdownText, u"20"_s);
        QCOMPARE(o.paceSeconds, 20);
        QVERIFY(o.paceTimerOn);
        QVERIFY(o.clockTimerOn);
        QVERIFY(o.coverHidden);
        QCOMPARE(o.fontSize, 14);
        QCOMPARE(f.bank.texts(u"select count(*) from tmp where page_id=?"_s, {o.pageId}),
                 QStringList{u"5"_s});
        // The query before this one counts the rows of the new attempt, this one the whole table:
        // nothing else is in it.
        QCOMPARE(f.bank.rowCount(u"tmp"_s), 5);
    }

    // Two questions were answered wrong today, S03 and X1, so the 50 asked for shrinks to 2. The
    // start number is measured against that smaller number, and 2 still fits without a notice.
    void countAboveTheSelectionTakesItAll() {
        Fixture f;
        const zr::SpecialBuildOutcome outcome =
            zr::SpecialSetBuilder(f.db, f.clock)
                .build(
                    startSettings(f.criteria(SpecialKind::Wrong, Period::Today), u"50"_s, u"2"_s));
        QVERIFY(!outcome.notice);
        QCOMPARE(outcome.startNumber, 2);
        QCOMPARE(outcome.build.opening.questionTotal, 2);
        QCOMPARE(outcome.build.opening.questionCountText, u"2"_s);
    }

    // The new records carry the first answer and the marks of the selected ones, except for a
    // search, whose questions were found by text.
    void copiesFirstAnswersAndMarksExceptForSearch() {
        Fixture f;
        zr::SpecialSetBuilder builder(f.db, f.clock);
        const QString essenceKey =
            builder.build(startSettings(f.criteria(SpecialKind::Essence), u"9"_s, u"1"_s))
                .build.opening.pageId;
        // Each text joins the question, first answer, two marks, done flag and current answer. M01
        // keeps its A and both marks from the starred record; M02 was unanswered in the record
        // selected, so its first answer is the placeholder. In both the done flag is 0 and the
        // current answer starts afresh.
        QCOMPARE(f.bank.texts(u"select p_id||p_first_answer||p_mask||p_ok_mask||p_do_yn||p_answer"
                              u" from test_page where page_id=? order by p_id"_s,
                              {essenceKey}),
                 (QStringList{u"M01A110您还未做.."_s, u"M02您还未做..010您还未做.."_s}));

        const QString searchKey =
            builder
                .build(startSettings(f.criteria(SpecialKind::Search, Period::All, u"利率"_s),
                                     u"9"_s, u"1"_s))
                .build.opening.pageId;
        QCOMPARE(searchKey, u"20240315093001"_s);  // the same second was taken
        // The selected records had A and C as first answers, yet the new ones hold the placeholder
        // and no marks. The score is still 0.5, the value that the fixture wrote into every
        // history record.
        QCOMPARE(f.bank.texts(u"select p_id||p_first_answer||p_mask||p_ok_mask||p_score"
                              u" from test_page where page_id=? order by p_id"_s,
                              {searchKey}),
                 (QStringList{u"T1您还未做..000.5"_s, u"T2您还未做..000.5"_s}));
    }

    // Each row spoils one value and leaves the others valid, so the field named for the focus
    // shows which check refused: Edit4 for the count, Edit5 for the start number, Edit6 for the
    // pace and Edit7 for the font.
    void refusalsWriteNothing_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("pace");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("field");
        QTest::newRow("count not a number")
            << u"abc"_s << u"1"_s << u"20"_s << u"12"_s << u"Edit4"_s;
        QTest::newRow("negative count") << u"-1"_s << u"1"_s << u"20"_s << u"12"_s << u"Edit4"_s;
        QTest::newRow("zero count") << u"0"_s << u"1"_s << u"20"_s << u"12"_s << u"Edit4"_s;
        QTest::newRow("start not a number")
            << u"5"_s << u"1.5"_s << u"20"_s << u"12"_s << u"Edit5"_s;
        QTest::newRow("pace not a number") << u"5"_s << u"1"_s << u"x"_s << u"12"_s << u"Edit6"_s;
        QTest::newRow("font too large") << u"5"_s << u"1"_s << u"20"_s << u"40"_s << u"Edit7"_s;
    }
    void refusalsWriteNothing() {
        QFETCH(QString, count);
        QFETCH(QString, start);
        QFETCH(QString, pace);
        QFETCH(QString, font);
        QFETCH(QString, field);
        Fixture f;
        // Stands for the last attempt's working rows. If the table were emptied before the input
        // is checked, this row would be lost on a refusal.
        f.db.exec(u"insert into tmp (page_id, c_p_id) values ('earlier', 'S01')"_s);
        const qint64 before = f.records();
        zr::SpecialSetSettings settings =
            startSettings(f.criteria(SpecialKind::Wrong), count, start);
        // Replaces the valid pace and font from startSettings() with those of the row.
        settings.paceText = pace;
        settings.fontText = font;
        const zr::SpecialBuildOutcome outcome =
            zr::SpecialSetBuilder(f.db, f.clock).build(settings);
        QVERIFY(outcome.build.refusal);
        QCOMPARE(outcome.build.focusField, field);
        // Neither table may change: no new record, and the earlier working row still in place.
        QCOMPARE(f.records(), before);
        QCOMPARE(f.bank.rowCount(u"tmp"_s), 1);
    }

    void panelFigures() {
        Fixture f;
        zr::SpecialSetSetup setup;
        // Opening the panel shows zeros and keeps start off until a selection is passed in.
        setup.open(SpecialKind::Wrong);
        QCOMPARE(setup.typeTexts()[QuestionType::Single], u"0题"_s);
        QVERIFY(!setup.startEnabled());
        setup.showSelection(zr::selectSpecialSet(f.db, f.criteria(SpecialKind::Wrong)),
                            zr::kDefaultPointsTexts);
        QCOMPARE(setup.totalText(), u"11"_s);
        // The count is filled in with the whole selection and the start number with 1, so pressing
        // start without typing takes all 11.
        QCOMPARE(setup.countText(), u"11"_s);
        QCOMPARE(setup.startText(), u"1"_s);
        QCOMPARE(setup.maximum(), 11);
        QVERIFY(setup.startEnabled());
        // The spacing is part of the text and differs by state: no blank in the first "0题" for
        // wrong questions, two blanks after a count, and one in the "0 题" of the search.
        QCOMPARE(setup.typeTexts()[QuestionType::Multiple], u"1  题,每题1分"_s);
        // Opening the search starts from empty figures, not from the wrong questions.
        setup.open(SpecialKind::Search);
        QCOMPARE(setup.totalText(), u"0"_s);
        QCOMPARE(setup.typeTexts()[QuestionType::Judge], u"0 题"_s);
        QVERIFY(!setup.startEnabled());

        // The dates are seven and 30 days before kToday, the same days that
        // wrongQuestionsByPeriod() uses as bounds.
        const zr::PeriodTexts periods = zr::SpecialSetSetup::periodTexts(kToday);
        QCOMPARE(periods.today, u"2024-03-15"_s);
        QCOMPARE(periods.lastWeek, u"(从2024-03-08到今天)"_s);
        QCOMPARE(periods.lastMonth, u"(从2024-02-14到今天)"_s);
        // A result that tests true means the text is rejected. Blanks alone are rejected, while
        // blanks around a letter are accepted.
        QVERIFY(zr::SpecialSetSetup::checkSearchText(u"  "_s));
        QVERIFY(!zr::SpecialSetSetup::checkSearchText(u" a "_s));
    }
};

// Selections, builder and panel logic need no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(SpecialSetTest)
#include "SpecialSetTest.moc"
