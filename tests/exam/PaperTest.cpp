/*
 * Checks the way from a course to a started exam. PaperCatalog lists a course's papers as buttons
 * and gives the facts of one paper; ExamBuilder checks the chosen minutes and font size and writes
 * the attempt's records. init() sets up two courses and one ordinary chapter, and the tests add
 * their papers on top. A fixed clock makes the attempt keys predictable.
 */
#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "TempProgramFolder.h"
#include "exam/ExamBuilder.h"
#include "exam/PaperCatalog.h"
#include "quiz/ScoreText.h"

using namespace Qt::StringLiterals;
using zr::QuestionType;

namespace {

// In the order single, multiple, true/false, as the texts in factsOfAPaper() show.
const zr::PerType<QString> kScoreTexts{{u"0.5分"_s, u"1分"_s, u"0.5分"_s}};

}  // namespace

class PaperTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_folder = std::make_unique<zr::test::TempProgramFolder>();
        m_db = std::make_unique<zr::Database>(m_folder->open());
        m_bank = std::make_unique<zr::test::PracticeBank>(*m_db);
        m_bank->addCourse(u"M1"_s, u"计算机基础"_s);
        m_bank->addCourse(u"M2"_s, u"没有试卷的课程"_s);
        // Added without the "2" that marks a paper, so the catalog has to pass it over in its
        // lists and in paperName().
        m_bank->addChapter(u"C1"_s, u"第一章"_s, u"M1"_s);
    }
    void cleanup() {
        // The bank works on the database and the database was opened from the folder, so they go
        // in this order.
        m_bank.reset();
        m_db.reset();
        m_folder.reset();
    }

    void captions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // 26 ASCII bytes then a double-byte character: the 28th byte is its second half, the
        // cut may take 29 bytes, and the character stays whole in 28 of them.
        const QString ascii40 = QString(40, u'a');
        // Blanks at the ends are trimmed before measuring. All captions come to 32 bytes, a
        // Chinese character counting as two: this one takes 10 and gets 22 blanks.
        QTest::newRow("short name, padded")
            << u"  模拟试卷一  "_s << u"模拟试卷一"_s + QString(22, u' ');
        QTest::newRow("40 letters") << ascii40 << QString(28, u'a') + QString(4, u' ');
        // 27 letters and the first half of 模 reach the limit of 28, so the character is kept
        // whole, 29 bytes in all, and only 3 blanks follow.
        QTest::newRow("28th byte starts a character")
            << QString(27, u'a') + u"模拟试卷"_s << QString(27, u'a') + u"模"_s + QString(3, u' ');
        // 40 bytes are cut to 28, which is 14 characters.
        QTest::newRow("20 characters")
            << QString(20, u'卷') << QString(14, u'卷') + QString(4, u' ');
        QTest::newRow("28th byte ends a character")
            << QString(26, u'a') + u"模拟试卷"_s << QString(26, u'a') + u"模"_s + QString(4, u' ');
    }
    void captions() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        m_bank->addChapter(u"P7"_s, name, u"M1"_s, u"2"_s);
        const zr::PaperList list = zr::PaperCatalog(*m_db).papers(u"M1"_s);
        QCOMPARE(list.buttons.size(), 1);
        const zr::ChapterButton& button = list.buttons.first();
        QCOMPARE(button.caption, caption);
        QCOMPARE(button.toolTip, name.trimmed());
        // The button carries the paper's id behind a t, and paperIdFromButton() takes it off
        // again, so a click can be traced back to its paper.
        QCOMPARE(button.objectName, u"tP7"_s);
        QCOMPARE(zr::PaperCatalog::paperIdFromButton(button.objectName), u"P7"_s);
    }

    void papersOfACourseOnlyInWrittenOrder() {
        // P2 is written before P1, so a list sorted by id would fail below.
        m_bank->addChapter(u"P2"_s, u"试卷乙"_s, u"M1"_s, u"2"_s);
        m_bank->addChapter(u"P1"_s, u"试卷甲"_s, u"M1"_s, u"2"_s);
        const zr::PaperList list = zr::PaperCatalog(*m_db).papers(u"M1"_s);
        QVERIFY(!list.emptyMessage);
        // The ordinary chapter C1 belongs to this course too but is not among the buttons.
        QCOMPARE(list.buttons.size(), 2);
        QCOMPARE(list.buttons[0].chapterId, u"P2"_s);
        QCOMPARE(list.buttons[1].top, 40);
        QCOMPARE(list.buttons[1].picture, u"skin/001_45.bmp"_s);

        const zr::PaperList none = zr::PaperCatalog(*m_db).papers(u"M2"_s);
        QVERIFY(none.buttons.isEmpty());
        // The message is set only when there is nothing to list; the course above has none.
        QCOMPARE(none.emptyMessage->text, u"当前试卷记录为零...."_s);
        QCOMPARE(none.emptyMessage->caption, u"信息提醒"_s);
    }

    void factsOfAPaper() {
        m_bank->addChapter(u"P1"_s, u"试卷甲"_s, u"M1"_s, u"2"_s);
        m_bank->addChapter(u"P2"_s, u"空试卷"_s, u"M1"_s, u"2"_s);
        m_bank->addQuestion(u"P1"_s, u"J1"_s, QuestionType::Judge, u"A"_s);
        m_bank->addQuestion(u"P1"_s, u"S1"_s, QuestionType::Single, u"A"_s);
        m_bank->addQuestion(u"P1"_s, u"S2"_s, QuestionType::Single, u"B"_s);
        zr::PaperCatalog catalog(*m_db);
        const zr::PaperFacts facts = catalog.facts(u"P1"_s, kScoreTexts);
        QCOMPARE(facts.totalText, u"3"_s);
        QVERIFY(facts.startEnabled);
        QCOMPARE(facts.typeTexts[QuestionType::Single], u"2  题,每题0.5分"_s);
        // In a paper that has questions, a type without any still shows its points.
        QCOMPARE(facts.typeTexts[QuestionType::Multiple], u"0  题,每题1分"_s);
        QCOMPARE(facts.typeTexts[QuestionType::Judge], u"1  题,每题0.5分"_s);

        const zr::PaperFacts empty = catalog.facts(u"P2"_s, kScoreTexts);
        QCOMPARE(empty.totalText, u"0"_s);
        QVERIFY(!empty.startEnabled);
        // In an empty paper the points are left out, and there is one blank instead of two.
        QCOMPARE(empty.typeTexts[QuestionType::Multiple], u"0 题"_s);
        QCOMPARE(catalog.paperName(u"P2"_s).value(), u"空试卷"_s);
        // C1 exists, but as a chapter, so it has no paper name.
        QVERIFY(!catalog.paperName(u"C1"_s));
    }

    void buildRefusesBadFieldsWritingNothing_data() {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("field");
        // Each row spoils one field only, so the expected focus field shows which check refused.
        // Edit11 stands for the minutes and Edit10 for the font size.
        QTest::newRow("minutes not a number") << u"12x"_s << u"12"_s << u"Edit11"_s;
        QTest::newRow("zero minutes never time out") << u"0"_s << u"12"_s << u"Edit11"_s;
        QTest::newRow("negative minutes") << u"-5"_s << u"12"_s << u"Edit11"_s;
        QTest::newRow("font not a number") << u"120"_s << u"big"_s << u"Edit10"_s;
        // 9 and 17 lie just outside what is accepted; the other tests build with 12 and 14.
        QTest::newRow("font below the spinner") << u"120"_s << u"9"_s << u"Edit10"_s;
        QTest::newRow("font above the spinner") << u"120"_s << u"17"_s << u"Edit10"_s;
    }
    void buildRefusesBadFieldsWritingNothing() {
        QFETCH(QString, minutes);
        QFETCH(QString, font);
        QFETCH(QString, field);
        // The paper has questions, so a build that went through would leave rows in test_page; the
        // count of 0 below shows that the refusal wrote none.
        addPaper(1);
        zr::test::FixedClock clock;
        const zr::ExamBuildOutcome outcome =
            zr::ExamBuilder(*m_db, clock).build({u"P1"_s, u"模拟考试"_s, true, minutes, font});
        QVERIFY(outcome.refusal);
        QCOMPARE(outcome.refusal->caption, u"错误信息"_s);
        QCOMPARE(outcome.focusField, field);
        QCOMPARE(m_bank->rowCount(u"test_page"_s), 0);
    }

    void buildAppendsRecordsByTypeUnderAFreeKey() {
        addPaper(1);
        zr::test::FixedClock clock;
        // An older attempt in this very second: the new one takes the next.
        m_db->exec(u"insert into page_total (page_id) values ('20240315093000')"_s);
        // The key is the clock's time down to the second. 20240315093000 is taken in page_total,
        // though it has no records in test_page, so the attempt gets 20240315093001.
        const zr::ExamBuildOutcome outcome =
            zr::ExamBuilder(*m_db, clock).build({u"P1"_s, u"模拟考试"_s, false, u"45"_s, u"14"_s});
        QVERIFY(!outcome.refusal);
        const zr::ExamOpening& o = outcome.opening;
        QCOMPARE(o.pageId, u"20240315093001"_s);
        // Single choice comes first, then multiple, then true/false. Within a type the written
        // order holds: S1 before S2.
        QCOMPARE(m_bank->texts(u"select p_id from test_page where page_id=? order by rowid"_s,
                               {o.pageId}),
                 (QStringList{u"S1"_s, u"S2"_s, u"M1"_s, u"J1"_s}));
        // One distinct text for all four records: both answers hold the starting text, and the
        // done, right and mark fields are 0.
        QCOMPARE(m_bank->texts(u"select distinct p_answer || p_first_answer || p_do_yn ||"
                               u" p_real_yn || p_mask from test_page"_s),
                 QStringList{u"您还未做..您还未做..000"_s});
        QCOMPARE(o.questionTotal, 4);
        // 0.5 for S1, 1 each for S2 and M1, and 0.5 for J1 make 3 points.
        QCOMPARE(o.statusLine, u"(本次共计4题,共计3分,当前第1题)"_s);
        QCOMPARE(o.remainingText, u"45分钟"_s);
        QCOMPARE(o.remainingMinutes, 45);
        QCOMPARE(o.fontSize, 14);
        QVERIFY(!o.countdownOn);
        QCOMPARE(o.attemptKind, u"模拟考试"_s);
    }

    void halfPointSumsGoToTheEvenWholeNumber_data() {
        QTest::addColumn<double>("extra");
        QTest::addColumn<QString>("statusLine");
        QTest::addColumn<int>("whole");
        // A half goes to the even neighbour, so 99.5 and 100.5 both become 100. Only the whole
        // score is rounded; the status line keeps the exact sum.
        QTest::newRow("99.5 goes up to 100")
            << 96.5 << u"(本次共计4题,共计99.5分,当前第1题)"_s << 100;
        QTest::newRow("100.5 goes down to 100")
            << 97.5 << u"(本次共计4题,共计100.5分,当前第1题)"_s << 100;
        QTest::newRow("whole sum") << 97.0 << u"(本次共计4题,共计100分,当前第1题)"_s << 100;
    }
    void halfPointSumsGoToTheEvenWholeNumber() {
        QFETCH(double, extra);
        QFETCH(QString, statusLine);
        QFETCH(int, whole);
        // The other three questions bring 3 points, so 96.5 gives a sum of 99.5.
        addPaper(extra);
        zr::test::FixedClock clock;
        const zr::ExamOpening o = zr::ExamBuilder(*m_db, clock)
                                      .build({u"P1"_s, u"模拟考试"_s, true, u"1"_s, u"12"_s})
                                      .opening;
        QCOMPARE(o.wholeScore, whole);
        QCOMPARE(o.statusLine, statusLine);
        QVERIFY(o.countdownOn);
    }

private:
    // Paper P1 written with its types mixed: a multiple choice question of 1 point, two
    // single choice and one true/false at 0.5, and a last single choice worth `extra`.
    void addPaper(double extra) {
        m_bank->addChapter(u"P1"_s, u"试卷甲"_s, u"M1"_s, u"2"_s);
        m_bank->addQuestion(u"P1"_s, u"M1"_s, QuestionType::Multiple, u"AB"_s, 1.0);
        // S1 carries the extra points, except that an extra of 1 stands for the plain paper: S1
        // then gets 0.5 and S2 gets 1, for a sum of 3. With any other value S2 gets 1.5 and the
        // sum is extra plus 3.
        m_bank->addQuestion(u"P1"_s, u"S1"_s, QuestionType::Single, u"A"_s,
                            extra == 1 ? 0.5 : extra);
        m_bank->addQuestion(u"P1"_s, u"J1"_s, QuestionType::Judge, u"A"_s, 0.5);
        m_bank->addQuestion(u"P1"_s, u"S2"_s, QuestionType::Single, u"B"_s, extra == 1 ? 1.0 : 1.5);
        // A question of another chapter, which must not get into P1's attempt; the expected total
        // of 4 would give it away.
        m_bank->addQuestion(u"C1"_s, u"X1"_s, QuestionType::Single, u"B"_s);
    }

    std::unique_ptr<zr::test::TempProgramFolder> m_folder;
    std::unique_ptr<zr::Database> m_db;
    std::unique_ptr<zr::test::PracticeBank> m_bank;
};

// Catalog and builder need no window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(PaperTest)
#include "PaperTest.moc"
