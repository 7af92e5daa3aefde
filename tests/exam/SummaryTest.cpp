/*
 * Checks what happens when an exam ends: counting the records, storing the summary row and wording
 * the result. appendRecords fills test_page, figures counts and sums it, and those figures then go
 * both to write, which stores them in page_total, and to resultTexts, which words them for a
 * hand-in or a time-out. Since the figures are passed along by value of a moment, they must be
 * read again once records change. The last tests drive the countdown and the elapsed clock tick by
 * tick and need no records.
 */
#include <QTest>

#include "PracticeBank.h"
#include "TempProgramFolder.h"
#include "exam/Countdown.h"
#include "exam/ExamSummary.h"
#include "quiz/ElapsedClock.h"

using namespace Qt::StringLiterals;

namespace {

const QString kKey = u"20240315093000"_s;

// A run of n records worth `score` points each. Keep right <= answered <= n, or records would
// count as right without having been answered.
struct Block {
    int n;
    double score;
    int answered;
    int right;
};

// Appends answer records to attempt kKey block by block; in each block the first `answered`
// records are answered and the first `right` of them right.
void appendRecords(zr::Database& db, const QList<Block>& blocks) {
    // Runs on across the blocks, so each record gets its own question id: 160 records are Q0 to
    // Q159.
    int id = 0;
    for (const Block& b : blocks) {
        for (int i = 0; i < b.n; ++i, ++id) {
            // The answer text is A even for unanswered records; the two comparisons set the flags.
            // With 55 answered and 40 right, records 0 to 39 are right, 40 to 54 answered wrongly,
            // and the rest not answered.
            db.exec(
                u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_do_yn,"
                u" p_real_yn, p_score) values (?, ?, ?, ?, ?, ?, ?)"_s,
                {kKey, u"Q%1"_s.arg(id), u"A"_s, u"A"_s, i < b.answered, i < b.right, b.score});
        }
    }
}

// Joins the stored row into one text, in the order right, wrong, unanswered, answered, time, kind,
// score, so a single comparison covers all of them.
QString summaryRow(zr::Database& db) {
    return db
        .scalar(
            u"select p_true || '/' || p_false || '/' || p_nothing || '/' || p_doing || '/'"
            u" || p_time || '/' || p_type || '/' || p_score from page_total where page_id=?"_s,
            {kKey})
        .toString();
}

const zr::ExamWindowTexts kWindow{u"计算机基础"_s, u"模拟试卷一"_s, u"2024-03-15 09:30:00"_s,
                                  u"1小时12分30秒"_s};

}  // namespace

class SummaryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Starts each test on a new database, so the counts over the whole of page_total below see
    // just the rows that test wrote.
    void init() {
        m_folder = std::make_unique<zr::test::TempProgramFolder>();
        m_db = std::make_unique<zr::Database>(m_folder->open());
    }
    void cleanup() {
        m_db.reset();
        m_folder.reset();
    }

    void handInOf160Questions() {
        // 60 single choice at 0.5, 40 multiple choice at 1, 60 true/false at 0.5; 150
        // answered, 120 right worth 80 points.
        appendRecords(*m_db, {{60, 0.5, 55, 40}, {40, 1.0, 40, 40}, {60, 0.5, 55, 40}});
        // The 40 wrong ones are 160 - 120 and so include the 10 unanswered. Full score: 60 × 0.5 +
        // 40 × 1 + 60 × 0.5 = 100; reached: 20 + 40 + 20 = 80.
        const zr::AttemptFigures f = zr::ExamSummary::figures(*m_db, kKey, 160);
        QCOMPARE(zr::ExamSummary::firstQuestion(f.unanswered),
                 u"确定进行提交试卷吗?\r\n\r\n还有:10未做!\r\n\r\n确定(YES)交卷,取消(NO)继续"_s);
        zr::ExamSummary::write(*m_db, kKey, 160, f, kWindow.elapsed, u"模拟考试"_s);
        QCOMPARE(summaryRow(*m_db), u"120/40/10/150/1小时12分30秒/模拟考试/80.0"_s);

        // A hand-in words both scores without decimals and adds the unit to its counts, whereas
        // the stored score above reads 80.0.
        const zr::ResultTexts t =
            zr::ExamSummary::resultTexts(f, 160, u"模拟考试"_s, kWindow, zr::ExamEnd::HandIn);
        QCOMPARE(t, (zr::ResultTexts{u"计算机基础"_s,
                                     u"模拟试卷一"_s,
                                     kWindow.startTime,
                                     kWindow.elapsed,
                                     u"160 题"_s,
                                     u"150 题"_s,
                                     u"10 题"_s,
                                     u"120 题"_s,
                                     u"40 题"_s,
                                     u"100 分"_s,
                                     u"80 分"_s,
                                     u"80.0%"_s,
                                     {},
                                     {}}));
    }

    void everythingAnsweredAsksTheShortQuestion() {
        // Two of the three are answered wrongly: the short question depends on nothing being
        // unanswered, not on the answers being right.
        appendRecords(*m_db, {{3, 1.0, 3, 1}});
        const zr::AttemptFigures f = zr::ExamSummary::figures(*m_db, kKey, 3);
        QCOMPARE(f.unanswered, 0);
        QCOMPARE(zr::ExamSummary::firstQuestion(f.unanswered), u"确定进行提交试卷吗?"_s);
        QCOMPARE(zr::ExamSummary::secondQuestion(), u"再次确定进行提交试卷吗?"_s);
    }

    void timeOutKeepsTheExactScore() {
        // 161 × 0.5 = 80.5 reached, and the nine unanswered at 1 point bring the full score to
        // 89.5. The halves show whether a time-out rounds.
        appendRecords(*m_db, {{161, 0.5, 161, 161}, {9, 1.0, 0, 0}});
        const zr::AttemptFigures f = zr::ExamSummary::figures(*m_db, kKey, 170);
        zr::ExamSummary::write(*m_db, kKey, 170, f, u"2小时0分0秒"_s, u"模拟考试"_s);
        QCOMPARE(m_db->scalar(u"select p_score from page_total"_s).toDouble(), 80.5);
        const zr::ResultTexts t =
            zr::ExamSummary::resultTexts(f, 170, u"模拟考试"_s, kWindow, zr::ExamEnd::TimeOut);
        QCOMPARE(t.score, u"80.5 分"_s);
        QCOMPARE(t.fullScore, u"89.5 分"_s);
        // A time-out shows its counts without the unit.
        QCOMPARE(t.questions, u"170"_s);
        QCOMPARE(t.unanswered, u"9"_s);
        QCOMPARE(t.wrong, u"9"_s);
    }

    // The end travels as an int and is cast back in the test, which spares declaring the enum as a
    // metatype.
    void randomPapersNameNoCourse_data() {
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("paper");
        QTest::newRow("hand-in") << int(zr::ExamEnd::HandIn) << u"随机试卷"_s;
        QTest::newRow("time-out") << int(zr::ExamEnd::TimeOut) << u"随机考试"_s;
    }
    void randomPapersNameNoCourse() {
        QFETCH(int, end);
        QFETCH(QString, paper);
        // The kind "随机考试" makes the result ignore the course and paper names in kWindow. Empty
        // figures also put the rate to the test with a full score of 0.
        const zr::ResultTexts t =
            zr::ExamSummary::resultTexts({}, 0, u"随机考试"_s, kWindow, zr::ExamEnd(end));
        QCOMPARE(t.course, u"随机课程"_s);
        QCOMPARE(t.section, paper);
        QCOMPARE(t.rate, u"0.0%"_s);
    }

    // With a total of 0, write must leave page_total untouched rather than store a row of zeros.
    void anAttemptWithoutRecordsGetsNoRow() {
        zr::ExamSummary::write(*m_db, QString(), 0, {}, u"5秒"_s, u"模拟考试"_s);
        QCOMPARE(m_db->scalar(u"select count(*) from page_total"_s).toInt(), 0);
    }

    void handingInAgainRewritesTheRow() {
        appendRecords(*m_db, {{2, 1.0, 1, 1}});
        zr::ExamSummary::write(*m_db, kKey, 2, zr::ExamSummary::figures(*m_db, kKey, 2), u"5秒"_s,
                               u"模拟考试"_s);
        // Turns the one unanswered record into a right one. The figures are read anew for the
        // second write, which moves the row from 1 right of 2 to 2 of 2 and replaces time and
        // kind, still as a single row.
        m_db->exec(u"update test_page set p_do_yn=1, p_real_yn=1"_s);
        zr::ExamSummary::write(*m_db, kKey, 2, zr::ExamSummary::figures(*m_db, kKey, 2), u"9秒"_s,
                               u"重新考试"_s);
        QCOMPARE(summaryRow(*m_db), u"2/0/0/2/9秒/重新考试/2.0"_s);
        QCOMPARE(m_db->scalar(u"select count(*) from page_total"_s).toInt(), 1);
    }

    // Ties at one decimal go to the even digit: 1/16 is 6.25%, shown as 6.2, and 3/16 is 18.75%,
    // shown as 18.8. Sixteenths are exact in binary, so these are true ties. A total of 0 gives
    // 0.0% instead of a division by zero.
    void rates_data() {
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("rate");
        QTest::newRow("80 of 100") << 80.0 << 100.0 << u"80.0%"_s;
        QTest::newRow("nothing to score") << 0.0 << 0.0 << u"0.0%"_s;
        QTest::newRow("a third") << 1.0 << 3.0 << u"33.3%"_s;
        QTest::newRow("two thirds") << 2.0 << 3.0 << u"66.7%"_s;
        QTest::newRow("half a tenth down to even") << 1.0 << 16.0 << u"6.2%"_s;
        QTest::newRow("half a tenth up to even") << 3.0 << 16.0 << u"18.8%"_s;
        QTest::newRow("all") << 99.5 << 99.5 << u"100.0%"_s;
    }
    void rates() {
        QFETCH(double, score);
        QFETCH(double, total);
        QFETCH(QString, rate);
        QCOMPARE(zr::ExamSummary::rateText(score, total), rate);
    }

    // A minute is taken off after each 60 ticks, so 120 minutes last 120 × 60 = 7200 ticks. After
    // 7199 the text still says 1 minute, and the next tick brings both 0 and the time-out.
    void countdownSchedule_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("timedOut");
        QTest::newRow("59 ticks keep the minute") << 120 << 59 << u"120分钟"_s << false;
        QTest::newRow("the 60th takes one") << 120 << 60 << u"119分钟"_s << false;
        QTest::newRow("one tick before the end") << 120 << 7199 << u"1分钟"_s << false;
        QTest::newRow("7200 ticks time out") << 120 << 7200 << u"0分钟"_s << true;
        QTest::newRow("one minute") << 1 << 60 << u"0分钟"_s << true;
    }
    void countdownSchedule() {
        QFETCH(int, start);
        QFETCH(int, ticks);
        QFETCH(QString, text);
        QFETCH(bool, timedOut);
        zr::Countdown countdown(start);
        bool out = false;
        for (int i = 0; i < ticks; ++i) {
            // Looks at the previous tick's result, so a time-out before the last tick fails here
            // and the final comparison is left to judge the last tick alone.
            QVERIFY2(!out, "timed out early");
            out = countdown.tick();
        }
        QCOMPARE(countdown.text(), text);
        QCOMPARE(out, timedOut);
    }

    // Leading units that are zero are dropped, but those below the largest one stay: 3600 seconds
    // read 1小时0分0秒. 4350 is 3600 + 12 × 60 + 30.
    void elapsedTexts_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 seconds") << 59 << u"59秒"_s;
        QTest::newRow("one minute") << 60 << u"1分0秒"_s;
        QTest::newRow("one hour") << 3600 << u"1小时0分0秒"_s;
        QTest::newRow("1:12:30") << 4350 << u"1小时12分30秒"_s;
    }
    void elapsedTexts() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        zr::ElapsedClock clock;
        QString shown;
        // The clock has no way in by seconds here, so it is ticked up from the start; each tick
        // returns the new text and the last one is compared.
        for (int i = 0; i < seconds; ++i) {
            shown = clock.tick();
        }
        QCOMPARE(shown, text);
    }

private:
    std::unique_ptr<zr::test::TempProgramFolder> m_folder;
    std::unique_ptr<zr::Database> m_db;
};

QTEST_GUILESS_MAIN(SummaryTest)
#include "SummaryTest.moc"
