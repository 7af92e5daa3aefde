#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "TempProgramFolder.h"
#include "exam/ExamBuilder.h"
#include "exam/ExamRecordSet.h"
#include "exam/ExamResume.h"
#include "quiz/AttemptResume.h"

using namespace Qt::StringLiterals;
using zr::OptionTicks;
using zr::QuestionType;

/// Unfinished exams taken up again: the countdown decides whether the exam goes on or is
/// handed in, the kept opening is read within the window's range, and the window opens on
/// its question with the boxes as they were.
class ExamResumeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_folder = std::make_unique<zr::test::TempProgramFolder>();
        m_db = std::make_unique<zr::Database>(m_folder->open());
        zr::ensureAttemptResumeTable(*m_db);
        zr::test::PracticeBank bank(*m_db);
        bank.addCourse(u"M1"_s, u"计算机基础"_s);
        bank.addChapter(u"P1"_s, u"模拟试卷一"_s, u"M1"_s, u"2"_s);
        bank.addQuestion(u"P1"_s, u"J1"_s, QuestionType::Judge, u"B"_s);
        bank.addQuestion(u"P1"_s, u"X1"_s, QuestionType::Multiple, u"ACD"_s, 1.0);
        bank.addQuestion(u"P1"_s, u"S1"_s, QuestionType::Single, u"D"_s);
        m_clock.set(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    }
    void cleanup() {
        m_db.reset();
        m_folder.reset();
    }

    void timeLeftDecidesTheResume_data() {
        QTest::addColumn<bool>("timed");
        QTest::addColumn<int>("secondsLeft");  // as kept
        QTest::addColumn<int>("resumedLeft");  // 0: handed in at once
        QTest::newRow("run out") << true << 0 << 0;
        // An earlier version kept no countdown once its time-out had stopped it.
        QTest::newRow("run out, kept by an earlier version") << true << -1 << 0;
        QTest::newRow("one second left") << true << 1 << 1;
        QTest::newRow("more than its whole time") << true << 100000 << 300;
        QTest::newRow("untimed") << false << 0 << -1;
    }
    void timeLeftDecidesTheResume() {
        QFETCH(bool, timed);
        QFETCH(int, secondsLeft);
        QFETCH(int, resumedLeft);
        const QString key = start(timed);
        zr::ExamRecordSet set(*m_db, key);
        set.open();
        set.judge(zr::test::ticksOf(set.current().correctAnswer));
        zr::saveResumePoint(*m_db, key, {2, 75, secondsLeft, 1}, m_clock.now());

        const zr::ExamResumeOutcome outcome = zr::prepareExamResume(*m_db, only());
        QCOMPARE(outcome.endsNow, resumedLeft == 0);
        if (resumedLeft != 0) {
            QVERIFY(!outcome.message);
            QCOMPARE(outcome.opening.resumeAt->secondsLeft, resumedLeft);
            QCOMPARE(outcome.opening.resumeAt->position, 2);
            return;
        }
        QCOMPARE(outcome.message->text, u"该考试的时间已用完,将直接交卷...."_s);
        // Handed in as "结束" hands in, with the clock it had.
        const zr::ResultTexts texts = zr::finishUnfinishedExam(*m_db, only());
        QCOMPARE(texts.elapsed, u"1分15秒"_s);
        QCOMPARE(texts.right, u"1 题"_s);
        QCOMPARE(m_db->scalar(u"select p_time from page_total where page_id=?"_s, {key}).toString(),
                 u"1分15秒"_s);
        QVERIFY(zr::unfinishedAttempts(*m_db, zr::AttemptRoom::Exam).isEmpty());
    }

    // A kept opening is read within the range the window works with; a filter that does not
    // exist has no nearest one and counts as damage.
    void keptOpeningIsBounded_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("font");
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("as kept") << u"fontSize"_s << 14.0 << 14 << 200 << false;
        QTest::newRow("font 400") << u"fontSize"_s << 400.0 << 16 << 200 << false;
        QTest::newRow("font 2") << u"fontSize"_s << 2.0 << 10 << 200 << false;
        QTest::newRow("minutes beyond any clock")
            << u"remainingMinutes"_s << 1e12 << 12 << 200 << false;
        QTest::newRow("less time than was left")
            << u"remainingMinutes"_s << 1.0 << 12 << 60 << false;
        QTest::newRow("a filter that does not exist") << u"records"_s << 7.0 << 12 << -1 << true;
    }
    void keptOpeningIsBounded() {
        QFETCH(QString, field);
        QFETCH(double, stored);
        QFETCH(bool, damaged);
        const QString key = start(true);
        QJsonObject opening = QJsonDocument::fromJson(only().opening).object();
        opening[field] = stored;
        m_db->exec(u"update zr_attempt_resume set opening=?"_s,
                   {QString::fromUtf8(QJsonDocument(opening).toJson())});
        zr::saveResumePoint(*m_db, key, {1, 5, 200, 0}, m_clock.now());

        const zr::ExamResumeOutcome outcome = zr::prepareExamResume(*m_db, only());
        QVERIFY(!outcome.endsNow);
        QCOMPARE(outcome.message.has_value(), damaged);
        QTEST(outcome.opening.fontSize, "font");
        QTEST(outcome.opening.resumeAt->secondsLeft, "secondsLeft");
    }

    // The window opens on the kept record with the boxes that were on screen, judged or not.
    void questionAndBoxesComeBack() {
        const QString key = start(true);
        const OptionTicks ticks{true, false, true, false, false, false};
        zr::saveResumePoint(*m_db, key, {2, 40, 260, 0, u"X1"_s, ticks}, m_clock.now());
        const zr::ExamResumeOutcome outcome = zr::prepareExamResume(*m_db, only());
        QVERIFY(!outcome.message);
        QCOMPARE(outcome.opening.resumeAt->position, 2);
        QCOMPARE(outcome.opening.resumeAt->ticks, std::optional<OptionTicks>(ticks));
        zr::ExamRecordSet set(*m_db, key);
        set.open();
        set.moveTo(2);
        QCOMPARE(set.current().questionId, u"X1"_s);
    }

private:
    // A five-minute exam on P1 (untimed when `timed` is false), kept as its window keeps it.
    QString start(bool timed) {
        zr::ExamOpening opening = zr::ExamBuilder(*m_db, m_clock)
                                      .build({u"P1"_s, u"模拟考试"_s, timed, u"5"_s, u"12"_s})
                                      .opening;
        zr::startExamResume(*m_db, opening, m_clock.now());
        return opening.pageId;
    }
    zr::UnfinishedAttempt only() {
        const QList<zr::UnfinishedAttempt> attempts =
            zr::unfinishedAttempts(*m_db, zr::AttemptRoom::Exam);
        [&] { QCOMPARE(attempts.size(), 1); }();
        return attempts.value(0);
    }

    std::unique_ptr<zr::test::TempProgramFolder> m_folder;
    std::unique_ptr<zr::Database> m_db;
    zr::test::FixedClock m_clock;
};

QTEST_GUILESS_MAIN(ExamResumeTest)
#include "ResumeTest.moc"
