#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "exam/ExamBuilder.h"
#include "exam/ExamRecordSet.h"

using namespace Qt::StringLiterals;
using zr::QuestionType;

namespace {

QStringList numbered(const QString& prefix, int from, int to) {
    QStringList ids;
    for (int i = from; i <= to; ++i) {
        ids << prefix + u"%1"_s.arg(i, 2, 10, QChar(u'0'));
    }
    return ids;
}

// Each draw answers 0 except those given by their place in the whole sequence of draws.
zr::test::ScriptedRandom drawsOf(int count, const QMap<int, int>& picks = {}) {
    zr::test::ScriptedRandom random;
    for (int i = 0; i < count; ++i) {
        random.push(picks.value(i, 0));
    }
    return random;
}

}  // namespace

class RandomPaperTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_folder = std::make_unique<zr::test::TempProgramFolder>();
        m_db = std::make_unique<zr::Database>(m_folder->open());
        m_bank = std::make_unique<zr::test::PracticeBank>(*m_db);
        m_bank->addCourse(u"M1"_s, u"计算机基础"_s);
        m_bank->addCourse(u"M2"_s, u"另一门课程"_s);
        m_bank->addChapter(u"C1"_s, u"第一章"_s, u"M1"_s);
        m_bank->addChapter(u"P1"_s, u"试卷甲"_s, u"M1"_s, u"2"_s);
        m_bank->addChapter(u"P2"_s, u"试卷乙"_s, u"M1"_s, u"2"_s);
        m_bank->addChapter(u"Q1"_s, u"别的试卷"_s, u"M2"_s, u"2"_s);
        // Neither a chapter question of the course nor a paper question of another course
        // may come up.
        m_bank->addQuestion(u"C1"_s, u"X1"_s, QuestionType::Single, u"A"_s);
        m_bank->addQuestion(u"Q1"_s, u"X2"_s, QuestionType::Judge, u"A"_s);
    }
    void cleanup() {
        m_bank.reset();
        m_db.reset();
        m_folder.reset();
    }

    // 45 single, 40 multiple and 70 true/false questions over two papers: 45 + 40 + 60
    // records, each group in its drawn order, the true/false ones drawn from all 70.
    void capsDrawFromTheWholeTypeInTypeOrder() {
        // Types written interleaved, and the true/false questions spread over both papers.
        for (int i = 1; i <= 70; ++i) {
            const QString n = u"%1"_s.arg(i, 2, 10, QChar(u'0'));
            m_bank->addQuestion(i <= 35 ? u"P1"_s : u"P2"_s, u"J"_s + n, QuestionType::Judge,
                                u"A"_s, 0.5);
            if (i <= 45) {
                m_bank->addQuestion(u"P1"_s, u"S"_s + n, QuestionType::Single, u"A"_s, 0.5);
            }
            if (i <= 40) {
                m_bank->addQuestion(u"P2"_s, u"M"_s + n, QuestionType::Multiple, u"AB"_s, 1.0);
            }
        }
        // The first single choice draw takes the last of 45; the first true/false draw takes
        // the 70th question, beyond the cap of 60.
        zr::test::ScriptedRandom random = drawsOf(44 + 39 + 60, {{0, 44}, {83, 69}});
        zr::test::FixedClock clock;
        m_db->exec(u"insert into test_page (page_id, p_id) values ('20240315093000', 'S01')"_s);
        const zr::ExamBuildOutcome outcome =
            zr::ExamBuilder(*m_db, clock).buildRandom({u"M1"_s, u"90"_s, u"14"_s}, random);
        QVERIFY(!outcome.refusal);
        const zr::ExamOpening& o = outcome.opening;
        QCOMPARE(o.pageId, u"20240315093001"_s);

        QStringList expected =
            QStringList{u"S45"_s} + numbered(u"S"_s, 2, 44) + QStringList{u"S01"_s};
        expected += numbered(u"M"_s, 1, 40);
        expected += QStringList{u"J70"_s} + numbered(u"J"_s, 2, 60);
        QCOMPARE(m_bank->texts(u"select p_id from test_page where page_id=? order by rowid"_s,
                               {o.pageId}),
                 expected);
        QCOMPARE(random.remaining(), 0);
        // Every draw of a type ranges over the questions not taken yet, all 70 at first.
        const QList<int> ranges = random.askedRanges();
        QCOMPARE(ranges.first(), 45);
        QCOMPARE(ranges.at(44), 40);
        QCOMPARE(ranges.at(83), 70);
        QCOMPARE(ranges.last(), 11);
        QCOMPARE(m_bank->texts(u"select distinct p_answer || p_first_answer || p_do_yn ||"
                               u" p_real_yn || p_mask from test_page where page_id=?"_s,
                               {o.pageId}),
                 QStringList{u"您还未做..您还未做..000"_s});

        QCOMPARE(o.questionTotal, 145);
        QCOMPARE(o.attemptKind, u"随机考试"_s);
        QVERIFY(o.countdownOn);
        QCOMPARE(o.remainingText, u"90分钟"_s);
        QCOMPARE(o.remainingMinutes, 90);
        QCOMPARE(o.fontSize, 14);
        // 105 × 0.5 + 40 × 1 = 92.5, whole from the first moment: 92 (halves to even).
        QCOMPARE(o.wholeScore, 92);
        QCOMPARE(o.statusLine, u"(本次共计145题,共计92分,当前第1题)"_s);

        // The paper shown follows each question.
        zr::ExamRecordSet set(*m_db, o.pageId);
        set.open();
        QCOMPARE(set.current().paperName, u"试卷甲"_s);
        set.moveTo(46);
        QCOMPARE(set.current().questionId, u"M01"_s);
        QCOMPARE(set.current().paperName, u"试卷乙"_s);
    }

    // Below the caps every question is taken, each build in its own drawn order.
    void fewQuestionsAreAllTakenInDrawnOrder() {
        m_bank->addQuestion(u"P1"_s, u"S1"_s, QuestionType::Single, u"A"_s, 0.5);
        m_bank->addQuestion(u"P2"_s, u"S2"_s, QuestionType::Single, u"A"_s, 0.5);
        m_bank->addQuestion(u"P1"_s, u"S3"_s, QuestionType::Single, u"A"_s, 0.5);
        zr::test::FixedClock clock;
        const auto build = [&](QList<int> draws) {
            zr::test::ScriptedRandom random(draws);
            const QString key = zr::ExamBuilder(*m_db, clock)
                                    .buildRandom({u"M1"_s, u"120"_s, u"12"_s}, random)
                                    .opening.pageId;
            return m_bank->texts(u"select p_id from test_page where page_id=? order by rowid"_s,
                                 {key});
        };
        // The source comes paper by paper: S1, S3 of P1, then S2 of P2.
        QCOMPARE(build({0, 0}), (QStringList{u"S1"_s, u"S3"_s, u"S2"_s}));
        QCOMPARE(build({2, 0}), (QStringList{u"S2"_s, u"S3"_s, u"S1"_s}));
        QCOMPARE(build({1, 1}), (QStringList{u"S3"_s, u"S2"_s, u"S1"_s}));
    }

    void courseWithoutPaperQuestionsGivesAnEmptyAttempt() {
        zr::test::ScriptedRandom random;
        zr::test::FixedClock clock;
        const zr::ExamBuildOutcome outcome =
            zr::ExamBuilder(*m_db, clock).buildRandom({u"M1"_s, u"120"_s, u"12"_s}, random);
        QVERIFY(!outcome.refusal);
        QCOMPARE(outcome.opening.questionTotal, 0);
        QCOMPARE(outcome.opening.statusLine, u"(本次共计0题,共计0分,当前第1题)"_s);
        QCOMPARE(m_bank->rowCount(u"test_page"_s), 0);
    }

    void badFieldsRefuseBeforeAnythingIsWritten_data() {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("named");
        // The minutes come from the settings file: the message names the setting, and no
        // field of the panel, which a random paper does not read, takes the focus.
        QTest::newRow("configured minutes not a number")
            << u"abc"_s << u"12"_s << QString() << u"[config] e_time_total"_s;
        QTest::newRow("configured minutes zero")
            << u"0"_s << u"12"_s << QString() << u"[config] e_time_total"_s;
        QTest::newRow("font not a number") << u"120"_s << u"12pt"_s << u"Edit10"_s << u"字体"_s;
    }
    void badFieldsRefuseBeforeAnythingIsWritten() {
        QFETCH(QString, minutes);
        QFETCH(QString, font);
        QFETCH(QString, field);
        QFETCH(QString, named);
        m_bank->addQuestion(u"P1"_s, u"S1"_s, QuestionType::Single, u"A"_s);
        zr::test::ScriptedRandom random;
        zr::test::FixedClock clock;
        const zr::ExamBuildOutcome outcome =
            zr::ExamBuilder(*m_db, clock).buildRandom({u"M1"_s, minutes, font}, random);
        QVERIFY(outcome.refusal);
        QCOMPARE(outcome.focusField, field);
        QVERIFY2(outcome.refusal->text.contains(named), qPrintable(outcome.refusal->text));
        QCOMPARE(m_bank->rowCount(u"test_page"_s), 0);
    }

private:
    std::unique_ptr<zr::test::TempProgramFolder> m_folder;
    std::unique_ptr<zr::Database> m_db;
    std::unique_ptr<zr::test::PracticeBank> m_bank;
};

QTEST_GUILESS_MAIN(RandomPaperTest)
#include "RandomPaperTest.moc"
