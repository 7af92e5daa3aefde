#include <QTemporaryDir>
#include <QTest>

#include "FixedClock.h"
#include "PracticeBank.h"
#include "ScriptedRandom.h"
#include "TempProgramFolder.h"
#include "practice/AnswerRecording.h"
#include "practice/AttemptBuilder.h"
#include "practice/MistakeBook.h"
#include "practice/MistakeSettings.h"
#include "practice/QuestionSet.h"
#include "practice/SpecialSetBuilder.h"
#include "quiz/MistakeState.h"
#include "quiz/OwnTables.h"
#include "records/HistoryRecords.h"

using namespace Qt::StringLiterals;
using zr::MistakeLevel;
using zr::test::PracticeBank;
using zr::test::ticksOf;
using zr::test::wrongAnswer;

namespace {

// The standard bank with the book's tables; answers go through the practice window's own
// recording, one chapter attempt of C1 per call.
struct Fixture {
    zr::test::TempProgramFolder folder;
    zr::Database db = folder.open();
    PracticeBank bank{db};
    zr::test::FixedClock clock;
    zr::test::ScriptedRandom random;

    Fixture() {
        bank.fillStandard();
        zr::startOwnTables(db);
    }

    // Builds an attempt of chapter C1 at 09:00 on `day` and answers the questions of
    // `answers` (id and whether right), each once unless `changeTo` names one answered
    // again the other way afterwards.
    QString practise(const QDate& day, const QList<std::pair<QString, bool>>& answers,
                     const QString& changeTo = {}) {
        clock.set(QDateTime(day, QTime(9, 0)));
        zr::AttemptBuilder builder(db, clock, random);
        const zr::PracticeOpening opening =
            builder.build(zr::test::chapterSettings(u"99"_s, u"99"_s, u"99"_s)).opening;
        zr::QuestionSet set(db, opening.questionSet);
        set.open();
        for (int i = 1; i <= set.count(); ++i) {
            set.moveTo(i);
            const QString id = set.current().questionId;
            for (const auto& [question, right] : answers) {
                if (question != id) {
                    continue;
                }
                const QString correct = PracticeBank::standardAnswer(id);
                zr::recordAnswer(set, ticksOf(right ? correct : wrongAnswer(correct)));
                if (question == changeTo) {
                    zr::recordAnswer(set, ticksOf(right ? wrongAnswer(correct) : correct));
                }
            }
        }
        return opening.pageId;
    }

    // Every stored row of the book, as text, in question order.
    QStringList bookRows() {
        return bank.texts(
            u"select p_id||'|'||last_wrong||'|'||last_page||'|'||last_right||'|'||streak||'|'||"
            u"quote(stability)||'|'||quote(difficulty)||'|'||reviewed||'|'||due from zr_mistake"
            u" order by p_id"_s);
    }

    QStringList practiceSelection(int mastery, const QStringList& chapters = {}) {
        QStringList ids;
        for (const zr::SelectedQuestion& q :
             zr::selectQuestions(db, zr::mistakePracticeQuery(u"M1"_s, chapters, mastery)).rows) {
            ids << q.questionId;
        }
        return ids;
    }
};

QDate day(int n) {
    return QDate(2024, 3, 1).addDays(n);
}

}  // namespace

class MistakeBookTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One question answered in successive attempts, one a day ("W" wrong, "R" right): its
    // level under the mastery count, and whether "练习错题本" still draws it.
    void levelsFollowAnswers_data() {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("mastery");
        QTest::addColumn<int>("level");  // -1: not in the book
        QTest::newRow("wrong once") << u"W"_s << 2 << int(MistakeLevel::Unmastered);
        QTest::newRow("then right") << u"WR"_s << 2 << int(MistakeLevel::Consolidating);
        QTest::newRow("right twice") << u"WRR"_s << 2 << int(MistakeLevel::Mastered);
        QTest::newRow("twice of three") << u"WRR"_s << 3 << int(MistakeLevel::Consolidating);
        QTest::newRow("once is enough") << u"WR"_s << 1 << int(MistakeLevel::Mastered);
        QTest::newRow("wrong again") << u"WRRW"_s << 2 << int(MistakeLevel::Unmastered);
        QTest::newRow("streak restarts") << u"WRRWR"_s << 2 << int(MistakeLevel::Consolidating);
        QTest::newRow("right before wrong") << u"RRW"_s << 2 << int(MistakeLevel::Unmastered);
        QTest::newRow("never wrong") << u"RR"_s << 2 << -1;
    }

    void levelsFollowAnswers() {
        QFETCH(QString, answers);
        QFETCH(int, mastery);
        QFETCH(int, level);
        Fixture f;
        for (int i = 0; i < answers.size(); ++i) {
            f.practise(day(i), {{u"S07"_s, answers[i] == u'R'}, {u"S03"_s, true}});
        }
        const zr::CourseMistakes counts = zr::mistakeCounts(f.db, u"M1"_s, mastery);
        const QList<zr::MistakeQuestion> listed = zr::chapterMistakes(f.db, u"C1"_s, mastery);
        if (level < 0) {
            QCOMPARE(counts.total.total(), 0);
            QVERIFY(listed.isEmpty());
            QVERIFY(f.practiceSelection(mastery).isEmpty());
            return;
        }
        zr::LevelCounts expected;
        (level == 0   ? expected.unmastered
         : level == 1 ? expected.consolidating
                      : expected.mastered) = 1;
        QCOMPARE(counts.total, expected);
        QCOMPARE(counts.chapters.size(), 1);
        QCOMPARE(counts.chapters[0].chapterId, u"C1"_s);
        QCOMPARE(counts.chapters[0].counts, expected);
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed[0].questionId, u"S07"_s);
        QCOMPARE(int(listed[0].level), level);
        QCOMPARE(listed[0].lastRight, answers.back() == u'R');
        QCOMPARE(listed[0].lastDay, day(int(answers.size()) - 1));
        QCOMPARE(f.practiceSelection(mastery),
                 level == int(MistakeLevel::Mastered) ? QStringList{} : QStringList{u"S07"_s});
    }

    // An answer changed within one attempt replaces the one before: the records hold only the
    // latest, and so does the book.
    void answerChangedInTheSameAttempt() {
        Fixture f;
        f.practise(day(0), {{u"S07"_s, false}}, u"S07"_s);  // wrong, then right
        QVERIFY(!zr::storedMistakeState(f.db, u"S07"_s));
        f.practise(day(1), {{u"S05"_s, true}}, u"S05"_s);  // right, then wrong
        const std::optional<zr::MistakeState> state = zr::storedMistakeState(f.db, u"S05"_s);
        QVERIFY(state);
        QVERIFY(!state->lastRight);
        QCOMPARE(state->memory.due, day(2));
    }

    // A clock set back between two attempts gives the later one an earlier key: the book
    // follows the order the answers were given in, so a question answered right last is
    // consolidating, not unmastered, and a rebuild agrees.
    void clockSetBackKeepsTheOrderOfAnswers() {
        Fixture f;
        f.practise(day(5), {{u"S07"_s, false}});
        const QString earlierKey = f.practise(day(3), {{u"S07"_s, true}});
        QVERIFY(earlierKey.startsWith(u"20240304"_s));
        const auto check = [&f] {
            const QList<zr::MistakeQuestion> listed = zr::chapterMistakes(f.db, u"C1"_s, 2);
            QCOMPARE(listed.size(), 1);
            QCOMPARE(listed[0].level, MistakeLevel::Consolidating);
            QVERIFY(listed[0].lastRight);
            QCOMPARE(listed[0].lastDay, day(3));
            // Counted as given on the later day; a first right answer after a lapse waits a
            // day (stability 0.4872).
            QCOMPARE(listed[0].due, day(6));
        };
        check();
        zr::rebuildMistakeBook(f.db);
        check();
    }

    // The book is a cache of the records: a damaged row is worked out again alone, and a
    // rebuild of the whole book gives back every row as the answers wrote it, without the
    // questions an update removed from the bank.
    void rebuildFromTheRecords() {
        Fixture f;
        f.practise(day(0), {{u"S07"_s, false}, {u"S05"_s, false}, {u"M02"_s, false}});
        f.practise(day(1), {{u"S07"_s, true}, {u"J03"_s, false}});
        f.practise(day(4), {{u"S07"_s, true}, {u"S05"_s, false}, {u"M02"_s, true}});
        f.practise(day(9), {{u"S07"_s, true}, {u"J03"_s, true}, {u"M02"_s, false}});
        const QStringList written = f.bookRows();
        QCOMPARE(written.size(), 4);

        f.db.exec(u"update zr_mistake set due='x', stability=null where p_id='S07'"_s);
        f.db.exec(u"update zr_mistake set difficulty=42 where p_id='M02'"_s);
        QCOMPARE(zr::repairMistakeBook(f.db), 2);
        QCOMPARE(f.bookRows(), written);
        QCOMPARE(zr::repairMistakeBook(f.db), 0);

        f.db.exec(u"delete from zr_mistake where p_id='S05'"_s);
        f.db.exec(u"update zr_mistake set streak=7 where p_id='J03'"_s);
        f.db.exec(u"delete from ex_page_id where p_id='M02'"_s);  // gone with an update
        QList<qint64> progress;
        zr::rebuildMistakeBook(f.db, [&](qint64 done, qint64 total) {
            QCOMPARE(total, 4);  // every question answered wrongly, the removed one too
            progress << done;
        });
        QCOMPARE(progress.last(), 4);
        QStringList expected = written;
        expected.removeIf([](const QString& row) { return row.startsWith(u"M02|"_s); });
        QCOMPARE(f.bookRows(), expected);
    }

    // A question an update removed from the bank leaves the book silently when the program
    // next starts: no count, no due review, no row. Brought back by a later update, it is in
    // the book again, and one the user had taken out is still out.
    void questionRemovedByAnUpdate() {
        Fixture f;
        f.practise(day(0), {{u"S07"_s, false}, {u"S05"_s, false}});
        zr::takeOutOfBook(f.db, u"S05"_s);
        f.db.exec(
            u"create temp table removed as select * from ex_page_id"
            u" where p_id in ('S07', 'S05')"_s);
        f.db.exec(u"delete from ex_page_id where p_id in ('S07', 'S05')"_s);
        zr::startOwnTables(f.db);
        QCOMPARE(zr::dueCount(f.db, day(5)), 0);
        QCOMPARE(zr::mistakeCounts(f.db, u"M1"_s, 2).total.total(), 0);
        QCOMPARE(f.bank.rowCount(u"zr_mistake"_s), 0);

        f.db.exec(u"insert into ex_page_id select * from temp.removed"_s);
        zr::startOwnTables(f.db);
        QCOMPARE(f.bookRows().size(), 2);
        QCOMPARE(zr::dueCount(f.db, day(5)), 1);
        QCOMPARE(f.practiceSelection(2), QStringList{u"S07"_s});
    }

    // Taken out by hand, a question is neither counted nor drawn, but listed as taken out;
    // it comes back when put back, or when answered wrongly again, and a rebuild keeps both.
    void takeOutAndPutBack() {
        Fixture f;
        f.practise(day(0), {{u"S07"_s, false}, {u"S05"_s, false}});
        zr::takeOutOfBook(f.db, u"S07"_s);
        zr::rebuildMistakeBook(f.db);
        QCOMPARE(zr::mistakeCounts(f.db, u"M1"_s, 2).total.unmastered, 1);
        QCOMPARE(f.practiceSelection(2), QStringList{u"S05"_s});
        const QList<zr::MistakeQuestion> listed = zr::chapterMistakes(f.db, u"C1"_s, 2);
        QCOMPARE(listed.size(), 2);
        QVERIFY(listed[0].questionId == u"S05"_s && !listed[0].takenOut);
        QVERIFY(listed[1].questionId == u"S07"_s && listed[1].takenOut);

        zr::putBackInBook(f.db, u"S07"_s);
        QCOMPARE(f.practiceSelection(2), (QStringList{u"S05"_s, u"S07"_s}));
        zr::takeOutOfBook(f.db, u"S07"_s);
        f.practise(day(1), {{u"S07"_s, true}});
        QCOMPARE(f.practiceSelection(2), QStringList{u"S05"_s});
        f.practise(day(2), {{u"S07"_s, false}});
        QCOMPARE(f.practiceSelection(2), (QStringList{u"S05"_s, u"S07"_s}));
        // Only chapter C2 chosen: nothing of C1.
        QVERIFY(f.practiceSelection(2, {u"C2"_s}).isEmpty());
    }

    // A chapter whose every question was taken out stays listed, with nothing in its levels
    // and its questions counted as taken out, so they can still be put back.
    void chapterOfQuestionsTakenOutStaysListed() {
        Fixture f;
        f.practise(day(0), {{u"S07"_s, false}, {u"S05"_s, false}});
        zr::takeOutOfBook(f.db, u"S07"_s);
        zr::takeOutOfBook(f.db, u"S05"_s);
        const zr::CourseMistakes book = zr::mistakeCounts(f.db, u"M1"_s, 2);
        QCOMPARE(book.total, (zr::LevelCounts{0, 0, 0}));
        QCOMPARE(book.chapters.size(), 1);
        QCOMPARE(book.chapters[0].chapterId, u"C1"_s);
        QCOMPARE(book.chapters[0].counts, (zr::LevelCounts{0, 0, 0}));
        QCOMPARE(book.chapters[0].takenOut, 2);
        zr::putBackInBook(f.db, u"S05"_s);
        const zr::CourseMistakes back = zr::mistakeCounts(f.db, u"M1"_s, 2);
        QCOMPARE(back.chapters[0].counts, (zr::LevelCounts{1, 0, 0}));
        QCOMPARE(back.chapters[0].takenOut, 1);
    }

    // The due count follows the clock; the daily review takes the most overdue first, as many
    // as its cap allows, and builds an attempt of its own kind with the special sets' checks.
    void dailyReview() {
        Fixture f;
        f.practise(day(0), {{u"S07"_s, false}, {u"S05"_s, true}});
        f.practise(day(2), {{u"S05"_s, false}, {u"J03"_s, false}});
        f.practise(day(3), {{u"M02"_s, false}});
        // Due: S07 on day 1, S05 and J03 on day 3, M02 on day 4.
        QCOMPARE(zr::dueCount(f.db, day(0)), 0);
        QCOMPARE(zr::dueCount(f.db, day(1)), 1);
        QCOMPARE(zr::dueCount(f.db, day(3)), 3);
        QCOMPARE(zr::dueCount(f.db, day(10)), 4);
        zr::takeOutOfBook(f.db, u"M02"_s);
        QCOMPARE(zr::dueCount(f.db, day(10)), 3);
        zr::putBackInBook(f.db, u"M02"_s);
        const QList<zr::CourseDue> perCourse = zr::dueByCourse(f.db, day(10));
        QCOMPARE(perCourse.size(), 1);
        QCOMPARE(perCourse[0].name, u"计算机基础"_s);
        QCOMPARE(perCourse[0].count, 4);

        QStringList drawn;
        for (const auto& q : zr::selectQuestions(f.db, zr::dailyReviewQuery(day(10), 3)).rows) {
            drawn << q.questionId;
        }
        QCOMPARE(drawn, (QStringList{u"S07"_s, u"J03"_s, u"S05"_s}));

        f.clock.set(QDateTime(day(10), QTime(8, 0)));
        zr::SpecialSetSettings settings;
        settings.selection = zr::dailyReviewQuery(day(10), 3);
        settings.attemptKind = u"每日复习"_s;
        settings.countText = u"3"_s;
        settings.startText = u"1"_s;
        settings.paceText = u"x"_s;
        settings.fontText = u"12"_s;
        QVERIFY(zr::SpecialSetBuilder(f.db, f.clock).build(settings).build.refusal);
        settings.paceText = u"10"_s;
        const zr::SpecialBuildOutcome outcome =
            zr::SpecialSetBuilder(f.db, f.clock).build(settings);
        QVERIFY(!outcome.build.refusal);
        QCOMPARE(outcome.build.opening.attemptKind, u"每日复习"_s);
        QCOMPARE(f.bank.texts(u"select p_id from test_page where page_id=? order by p_id"_s,
                              {outcome.build.opening.pageId}),
                 (QStringList{u"J03"_s, u"S05"_s, u"S07"_s}));

        // Answered right in the review, S07 leaves the day's list.
        zr::QuestionSet set(f.db, outcome.build.opening.questionSet);
        set.open();
        for (int i = 1; i <= set.count(); ++i) {
            set.moveTo(i);
            if (set.current().questionId == u"S07"_s) {
                zr::recordAnswer(set, ticksOf(PracticeBank::standardAnswer(u"S07"_s)));
            }
        }
        QCOMPARE(zr::dueCount(f.db, day(10)), 3);
    }

    // Clearing the records empties the book with them, the questions taken out included.
    void clearingTheRecordsEmptiesTheBook() {
        Fixture f;
        f.practise(day(0), {{u"S07"_s, false}, {u"S05"_s, false}});
        zr::takeOutOfBook(f.db, u"S07"_s);
        zr::HistoryRecords::clear(f.db);
        QCOMPARE(f.bank.rowCount(u"zr_mistake"_s), 0);
        QCOMPARE(f.bank.rowCount(u"zr_mistake_out"_s), 0);
    }

    // The mastery count (1 to 5) and the review's cap (1 to 500) are stored together: what
    // is no whole number in range is refused with a message naming its field, and then
    // neither is stored, so a refused cap never saves the count typed beside it.
    void settingsRefuseNonNumbers_data() {
        QTest::addColumn<QString>("mastery");
        QTest::addColumn<QString>("cap");
        QTest::addColumn<QString>("refusal");  // empty when both are stored
        QTest::addColumn<bool>("masteryField");
        const QString masteryRefused = u"掌握次数必须是1到5之间的整数,请重新设置...."_s;
        const QString capRefused = u"每日复习题数上限必须是1到500之间的整数,请重新设置...."_s;
        QTest::newRow("both in range") << u"3"_s << u"120"_s << QString() << false;
        QTest::newRow("with blanks") << u" 5 "_s << u" 1"_s << QString() << false;
        QTest::newRow("mastery text")
            << u"两次"_s << u"120"_s << masteryRefused + u"(两次)"_s << true;
        QTest::newRow("mastery empty") << u""_s << u"120"_s << masteryRefused + u"()"_s << true;
        QTest::newRow("mastery 0") << u"0"_s << u"120"_s << masteryRefused + u"(0)"_s << true;
        QTest::newRow("mastery 6") << u"6"_s << u"120"_s << masteryRefused + u"(6)"_s << true;
        QTest::newRow("mastery decimal")
            << u"2.5"_s << u"120"_s << masteryRefused + u"(2.5)"_s << true;
        QTest::newRow("cap text, mastery fine")
            << u"3"_s << u"abc"_s << capRefused + u"(abc)"_s << false;
        QTest::newRow("cap 501, mastery fine")
            << u"4"_s << u"501"_s << capRefused + u"(501)"_s << false;
    }

    void settingsRefuseNonNumbers() {
        QFETCH(QString, mastery);
        QFETCH(QString, cap);
        QFETCH(QString, refusal);
        QFETCH(bool, masteryField);
        QTemporaryDir dir;
        const QString ini = dir.filePath(u"main.ini"_s);
        const std::optional<zr::MistakeSettingsRefusal> refused =
            zr::saveMistakeSettings(ini, mastery, cap);
        const zr::MistakeSettings read = zr::loadMistakeSettings(ini);
        if (refusal.isEmpty()) {
            QVERIFY(!refused);
            QCOMPARE(read.masteryCount, mastery.trimmed().toInt());
            QCOMPARE(read.reviewCap, cap.trimmed().toInt());
            return;
        }
        QVERIFY(refused);
        QCOMPARE(refused->message.text, refusal);
        QCOMPARE(refused->message.caption, u"错误信息"_s);
        QCOMPARE(refused->masteryField, masteryField);
        QCOMPARE(read.masteryCount, 2);
        QCOMPARE(read.reviewCap, 50);
    }

    void handEditedSettings() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(u"main.ini"_s);
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[zarudava]\nmistake_mastery=x\nreview_cap=80\n");
        file.close();
        const zr::MistakeSettings read = zr::loadMistakeSettings(ini);
        QCOMPARE(read.masteryCount, 2);
        QCOMPARE(read.reviewCap, 80);
    }

    // A bank whose book tables were never made (one an older program made) records answers
    // as before; the new program's first start builds its book from them.
    void bankWithoutTheBook() {
        zr::test::TempProgramFolder folder;
        zr::Database db = folder.open();
        PracticeBank bank(db);
        bank.fillStandard();
        zr::test::FixedClock clock;
        zr::test::ScriptedRandom random;
        const zr::PracticeOpening opening =
            zr::AttemptBuilder(db, clock, random)
                .build(zr::test::chapterSettings(u"1"_s, u"0"_s, u"0"_s))
                .opening;
        zr::QuestionSet set(db, opening.questionSet);
        set.open();
        QVERIFY(zr::recordAnswer(set, ticksOf(u"D"_s)).recorded);
        QVERIFY(!db.hasTable(u"zr_mistake"_s));
        // The first start of the new program works the book out from the records there.
        zr::ensureMistakeTables(db);
        const std::optional<zr::MistakeState> state =
            zr::storedMistakeState(db, set.current().questionId);
        QVERIFY(state);
        QCOMPARE(state->lastWrongPageId, opening.pageId);
        zr::HistoryRecords::clear(db);
        QCOMPARE(bank.rowCount(u"zr_mistake"_s), 0);
    }
};

QTEST_GUILESS_MAIN(MistakeBookTest)
#include "MistakeBookTest.moc"
