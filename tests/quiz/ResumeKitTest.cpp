/*
 * Checks how a half-finished attempt is stored, read back, described and reopened. Before each
 * test init builds a database with one attempt of three questions under kKey, and cleanup drops it
 * again. The storage tests write to the row in zr_attempt_resume, by plain SQL or through the save
 * functions, and read it back with only(). The placement and opening codec tests work on values in
 * memory and leave that row alone.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "TempProgramFolder.h"
#include "quiz/AttemptResume.h"
#include "quiz/OpeningCodec.h"

using namespace Qt::StringLiterals;
using zr::OptionTicks;
using zr::ResumePoint;

namespace {

const QString kKey = u"20240315093000"_s;
const QDateTime kNow(QDate(2024, 3, 15), QTime(9, 40));

using OptionalTicks = std::optional<OptionTicks>;

// The fields of a small opening, as a room lists its own.
struct Opening {
    QString name;
    int font = 12;
    int filter = 0;
    bool timed = false;
    QStringList values;
};

// One list serves both directions, so the opening is taken by non-const reference: a reading io
// fills the same fields that a writing io takes from. The key texts are the stored names, so a
// renamed key makes openings kept under the old one unreadable.
template <typename Io>
void fields(Io& io, Opening& o) {
    io.text(u"name"_s, o.name);
    // A number outside 9 to 16 is pulled to the nearest end: 400 reads as 16 and -3 as 9.
    io.number(u"font"_s, o.font, 9, 16);
    // Three choices mean 0, 1 and 2. Unlike a number, a choice outside them is not pulled into
    // range but makes the whole opening unreadable, as the row with 3 shows.
    io.choice(u"filter"_s, o.filter, 3);
    io.flag(u"timed"_s, o.timed);
    io.texts(u"values"_s, o.values);
}

// A function template cannot be passed as a value without fixing its type. This generic lambda
// can, and the writer and the reader each call it with their own io type.
const auto kFields = [](auto& io, Opening& o) { fields(io, o); };

// A kept opening of those fields with `field` set to `value`, or left out when undefined.
QByteArray openingWith(const QString& field, const QJsonValue& value) {
    QJsonObject o{{u"name"_s, u"a"_s},
                  {u"font"_s, 12},
                  {u"filter"_s, 0},
                  {u"timed"_s, false},
                  {u"values"_s, QJsonArray{}}};
    if (value.isUndefined()) {
        o.remove(field);
    } else {
        o[field] = value;
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

}  // namespace

/// The parts of resume both rooms share: the row kept per attempt as a damaged or half-written
/// one reads back, the bar's words, the opening codec, where a window is placed, and the
/// writes of a window that stands still.
class ResumeKitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so each starts from an
    // undamaged attempt. That single row is also why the updates below need no where clause.
    void init() {
        m_folder = std::make_unique<zr::test::TempProgramFolder>();
        m_db = std::make_unique<zr::Database>(m_folder->open());
        zr::ensureAttemptResumeTable(*m_db);
        // The three questions match the total of 3 the tests expect, also where the stored total
        // is null.
        for (const QString& question : {u"Q1"_s, u"Q2"_s, u"Q3"_s}) {
            m_db->exec(
                u"insert into test_page (page_id, p_id, p_answer, p_first_answer) values (?, ?,"
                u" '', '')"_s,
                {kKey, question});
        }
        zr::startAttemptResume(*m_db, zr::AttemptRoom::Practice, kKey, u"章节练习"_s, "{}", {},
                               kNow);
    }
    // The database was opened through the folder object, so it is let go first.
    void cleanup() {
        m_db.reset();
        m_folder.reset();
    }

    // A row another writer damaged or wrote in part is read within what a window can show.
    void storedValuesAreBounded_data() {
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("total");
        QTest::newRow("as written")
            << u"elapsed=65, seconds_left=-1, answered=2"_s << 65 << -1 << 2 << 3;
        // 359999 seconds is 99:59:59 (99 * 3600 + 59 * 60 + 59), the most a clock with two-digit
        // hours can show.
        QTest::newRow("elapsed at the top of 32 bits")
            << u"elapsed=2147483647"_s << 359999 << -1 << 0 << 3;
        // 4294967361 is 2^32 + 65. Cut to 32 bits first, it would pass as a believable 65 seconds,
        // so the limit has to be applied to the wide value.
        QTest::newRow("elapsed beyond 32 bits")
            << u"elapsed=4294967361"_s << 359999 << -1 << 0 << 3;
        QTest::newRow("elapsed below zero") << u"elapsed=-5"_s << 0 << -1 << 0 << 3;
        // The countdown has the same upper limit as the elapsed time, while -1 in the other rows
        // comes through unchanged.
        QTest::newRow("countdown beyond the clock")
            << u"seconds_left=1000000000000"_s << 0 << 359999 << 0 << 3;
        QTest::newRow("more answered than asked") << u"answered=99"_s << 0 << -1 << 3 << 3;
        QTest::newRow("count missing") << u"total=null, answered=1"_s << 0 << -1 << 1 << 3;
    }
    void storedValuesAreBounded() {
        QFETCH(QString, assignment);
        // A fixed text of this test, never outside input.
        m_db->exec(u"update zr_attempt_resume set "_s + assignment);
        const zr::UnfinishedAttempt attempt = only();
        QTEST(attempt.point.elapsedSeconds, "elapsed");
        QTEST(attempt.point.secondsLeft, "secondsLeft");
        QTEST(attempt.point.answered, "answered");
        QTEST(attempt.total, "total");
    }

    // The bar's words in the pieces a line may break between, and what a row that does not
    // say them reads as.
    void barWords_data() {
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("choice");
        // The time is not assigned here: 09:40 is kNow, which init passed to startAttemptResume.
        QTest::newRow("whole") << u"course='计算机基础', section='第一章 计算机概述', answered=2"_s
                               << QStringList{u"未完成的章节练习:"_s, u"计算机基础 "_s,
                                              u"第一章 计算机概述,"_s, u"已做 2/3 题,"_s,
                                              u"最后操作于 2024-03-15 09:40"_s}
                               << u"03-15 09:40 章节练习 第一章 计算机概述"_s;
        QTest::newRow("a time that does not read")
            << u"course='计算机基础', section='第一章', touched='15.03.2024'"_s
            << QStringList{u"未完成的章节练习:"_s, u"计算机基础 "_s, u"第一章,"_s,
                           u"已做 0/3 题,"_s, u"最后操作于 时间不详"_s}
            << u"时间不详 章节练习 第一章"_s;
        // With both names missing, one placeholder part stands in for course and section, so there
        // are four parts instead of five. The missing total still reads as 3 and the missing count
        // as 0.
        QTest::newRow("written in part")
            << u"kind=null, course=null, section=null, total=null, answered=null,"
               u" touched=null"_s
            << QStringList{u"未完成的练习:"_s, u"名称不详,"_s, u"已做 0/3 题,"_s,
                           u"最后操作于 时间不详"_s}
            << u"时间不详 练习"_s;
    }
    void barWords() {
        QFETCH(QString, assignment);
        QFETCH(QStringList, parts);
        m_db->exec(u"update zr_attempt_resume set "_s + assignment);
        const zr::UnfinishedAttempt attempt = only();
        QCOMPARE(zr::unfinishedAttemptParts(attempt), parts);
        QCOMPARE(zr::unfinishedAttemptText(attempt), parts.join(QString()));
        QTEST(zr::unfinishedAttemptChoice(attempt), "choice");
    }

    // The question and its boxes come back with the position they were kept with; a position
    // an earlier version moved since is read alone.
    void questionKeptWithItsPosition() {
        const OptionTicks ticks{true, false, false, true, false, false};
        zr::saveResumePoint(*m_db, kKey, {2, 30, -1, 1, u"Q2"_s, ticks}, kNow);
        ResumePoint point = only().point;
        QCOMPARE(point.position, 2);
        QCOMPARE(point.questionId, u"Q2"_s);
        QCOMPARE(point.ticks, OptionalTicks(ticks));

        // Only the position moves; the row still holds Q2 and its ticks. Returning them with
        // position 3 would put one question's ticks on another, so both must come back empty.
        m_db->exec(u"update zr_attempt_resume set position=3"_s);
        point = only().point;
        QCOMPARE(point.position, 3);
        QVERIFY(point.questionId.isEmpty());
        QVERIFY(!point.ticks);
    }

    // A table an earlier version made gets the columns of the question on screen, and its
    // rows stay offered.
    void earlierTableIsExtended() {
        // init has already made the table with its present columns, so it is dropped and made
        // again without those for the question.
        m_db->exec(u"drop table zr_attempt_resume"_s);
        m_db->exec(
            u"create table zr_attempt_resume (page_id varchar(14) primary key, room integer,"
            u" kind text, course text, section text, total integer, answered integer,"
            u" position integer, elapsed integer, seconds_left integer, touched varchar(19),"
            u" opening text)"_s);
        // No columns are named, so the values follow the order of the create statement: room 1,
        // total 3, answered 0, position 2, elapsed 5, no countdown. Room 1 has to be the stored
        // value of Practice, or only() would not find the row.
        m_db->exec(
            u"insert into zr_attempt_resume values (?, 1, '章节练习', '', '', 3, 0, 2, 5, -1,"
            u" '2024-03-15 09:31:00', '{}')"_s,
            {kKey});
        // The table exists now, so this call must add the columns to it and keep its row; the save
        // below then writes to them.
        zr::ensureAttemptResumeTable(*m_db);
        QCOMPARE(only().point.position, 2);
        zr::saveResumePoint(*m_db, kKey, {3, 6, -1, 0, u"Q3"_s, OptionTicks{}}, kNow);
        QCOMPARE(only().point.questionId, u"Q3"_s);
    }

    // A window that refreshes or ticks without a change writes nothing.
    void keeperWritesOnlyChanges() {
        zr::ResumeKeeper keeper;
        const ResumePoint point{2, 30, -1, 1, u"Q2"_s, OptionTicks{}};
        QVERIFY(keeper.save(*m_db, kKey, point, kNow));
        // The time is no part of the comparison. The same point five seconds later is refused, and
        // the stored time stays that of the first save.
        QVERIFY(!keeper.save(*m_db, kKey, point, kNow.addSecs(5)));
        QCOMPARE(only().touched, kNow);
        ResumePoint ticked = point;
        // Ticks alone count as a change, though position, question and number answered are the
        // same.
        ticked.ticks = OptionTicks{false, true, false, false, false, false};
        QVERIFY(keeper.save(*m_db, kKey, ticked, kNow.addSecs(6)));
        QCOMPARE(only().point.ticks, ticked.ticks);
        QCOMPARE(only().touched, kNow.addSecs(6));
    }

    // Where a window opens on a set of 4 questions, by its kept question first.
    void placement_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("questionPosition");  // 0: the set does not hold it
        QTest::addColumn<int>("placed");
        QTest::addColumn<bool>("ticksKept");
        QTest::addColumn<QString>("message");
        QTest::newRow("the question where it was") << 2 << u"Q2"_s << 2 << 2 << true << QString();
        QTest::newRow("on the last question") << 4 << u"Q4"_s << 4 << 4 << true << QString();
        // The question wins over the number: Q3 was kept at 3 and now stands at 2, so the window
        // opens at 2 with its ticks and says nothing.
        QTest::newRow("a question before it removed")
            << 3 << u"Q3"_s << 2 << 2 << true << QString();
        // Position 3 still exists among 4 questions, so it is used, but the ticks belonged to the
        // lost question and are dropped.
        QTest::newRow("the question removed")
            << 3 << u"Q3"_s << 0 << 3 << false
            << u"该练习保存的题目已不在题库中,将从第3题继续练习...."_s;
        // Position 6 is limited to the last question, 4.
        QTest::newRow("the question removed, past the end")
            << 6 << u"Q6"_s << 0 << 4 << false
            << u"该练习保存的题目已不在题库中,将从第4题继续练习...."_s;
        QTest::newRow("no question kept, on the last")
            << 4 << QString() << 0 << 4 << false << QString();
        // Without a kept question, a position past the end goes back to the first question, not to
        // the last as in the row above for a removed one.
        QTest::newRow("no question kept, past the end")
            << 5 << QString() << 0 << 1 << false
            << u"该练习保存的题号已不存在,将从第一题继续练习...."_s;
        QTest::newRow("no question kept, position 0")
            << 0 << QString() << 0 << 1 << false
            << u"该练习保存的题号已不存在,将从第一题继续练习...."_s;
    }
    void placement() {
        QFETCH(int, position);
        QFETCH(QString, question);
        QFETCH(int, questionPosition);
        QFETCH(bool, ticksKept);
        QFETCH(QString, message);
        // The point is changed in place and the message is returned. The first box is ticked so
        // that ticks are there to lose.
        ResumePoint point{position, 10, -1, 0, question, OptionTicks{true}};
        // The table's 0 becomes an empty optional, which is how placeResumePoint is told that the
        // set does not hold the question.
        const std::optional<zr::Message> said = zr::placeResumePoint(
            point, 4, questionPosition == 0 ? std::nullopt : std::optional<int>(questionPosition),
            u"练习"_s);
        QTEST(point.position, "placed");
        QCOMPARE(point.ticks.has_value(), ticksKept);
        QCOMPARE(said ? said->text : QString(), message);
    }

    // One field list writes and reads an opening; a damaged field makes it unreadable, a
    // number out of its range comes back at the nearest end.
    void openingCodec_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("font");
        QTest::newRow("in range") << openingWith(u"font"_s, 14) << true << 14;
        QTest::newRow("font 400") << openingWith(u"font"_s, 400) << true << 16;
        // 1e300 fits no int, and converting it directly is undefined in C++, so the range must be
        // applied while it is still a double.
        QTest::newRow("font beyond any int") << openingWith(u"font"_s, 1e300) << true << 16;
        QTest::newRow("font below") << openingWith(u"font"_s, -3) << true << 9;
        QTest::newRow("a choice that does not exist") << openingWith(u"filter"_s, 3) << false << 0;
        QTest::newRow("a choice between two") << openingWith(u"filter"_s, 1.5) << false << 0;
        QTest::newRow("a number as text") << openingWith(u"font"_s, u"12"_s) << false << 0;
        QTest::newRow("a value not a text")
            << openingWith(u"values"_s, QJsonArray{1}) << false << 0;
        QTest::newRow("a field missing")
            << openingWith(u"timed"_s, QJsonValue::Undefined) << false << 0;
        // Keys are written in sorted order, so 20 bytes end inside the font's 12, as
        // {"filter":0,"font":1, and the text no longer parses as JSON.
        QTest::newRow("cut off") << openingWith(u"font"_s, 12).left(20) << false << 0;
    }
    void openingCodec() {
        QFETCH(QByteArray, data);
        QFETCH(bool, whole);
        const std::optional<Opening> read = zr::readOpening<Opening>(data, kFields);
        QCOMPARE(read.has_value(), whole);
        // The font column means something only for openings that read; the 0 in the other rows is
        // never compared.
        if (read) {
            QTEST(read->font, "font");
        }
    }
    void openingRoundTrip() {
        // Every value lies within its limits (font 14, filter 2 as the highest choice), so nothing
        // is adjusted and the result must equal the input.
        const std::optional<Opening> read = zr::readOpening<Opening>(
            zr::writeOpening(Opening{u"名称"_s, 14, 2, true, {u"x"_s, u"?"_s}}, kFields), kFields);
        QVERIFY(read);
        QCOMPARE(read->name, u"名称"_s);
        QCOMPARE(read->font, 14);
        QCOMPARE(read->filter, 2);
        QVERIFY(read->timed);
        QCOMPARE(read->values, (QStringList{u"x"_s, u"?"_s}));
    }

private:
    // Reads the one attempt back the way the practice room lists it.
    zr::UnfinishedAttempt only() {
        const QList<zr::UnfinishedAttempt> attempts =
            zr::unfinishedAttempts(*m_db, zr::AttemptRoom::Practice);
        // On failure QCOMPARE executes a return without a value, which this function's return type
        // does not allow, so it sits in a lambda. The caller carries on after a failure, and
        // value(0) then gives a default attempt instead of reading past an empty list.
        [&] { QCOMPARE(attempts.size(), 1); }();
        return attempts.value(0);
    }

    // Declared before the database so that it is destroyed after it, the order cleanup keeps too.
    std::unique_ptr<zr::test::TempProgramFolder> m_folder;
    std::unique_ptr<zr::Database> m_db;
};

QTEST_GUILESS_MAIN(ResumeKitTest)
#include "ResumeKitTest.moc"
