#include "practice/MistakeBook.h"

#include <QHash>

#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kDayFormat = u"yyyyMMdd"_s;

// A row of zr_mistake `s` is in the book unless it was taken out after its latest wrong
// answer.
const QString kTakenOut =
    u" exists (select 1 from zr_mistake_out o where o.p_id=s.p_id and o.upto>=s.last_wrong)"_s;
const QString kInBook = u" not"_s + kTakenOut;

// The level as a number (0, 1, 2 in the order of MistakeLevel), the mastery count bound.
const QString kLevel = u" case when s.streak=0 then 0 when s.streak<? then 1 else 2 end as level"_s;

void add(LevelCounts& counts, int level, int n) {
    switch (level) {
        case 0:
            counts.unmastered += n;
            break;
        case 1:
            counts.consolidating += n;
            break;
        default:
            counts.mastered += n;
            break;
    }
}

}  // namespace

QString levelText(MistakeLevel level) {
    switch (level) {
        case MistakeLevel::Unmastered:
            return u"未掌握"_s;
        case MistakeLevel::Consolidating:
            return u"巩固中"_s;
        case MistakeLevel::Mastered:
            return u"已掌握"_s;
    }
    return {};
}

CourseMistakes mistakeCounts(Database& db, const QString& courseId, int masteryCount) {
    CourseMistakes book;
    QHash<QString, qsizetype> chapterAt;
    // One chapter at a time, each summed in one pass over its questions: grouping the whole
    // course's rows would sort tens of thousands of them first.
    Statement chapters =
        db.prepare(u"select c_id, c_name from cap_id where m_id=?"_s + kWrittenOrder, {courseId});
    Statement sums = db.prepare(
        u"select count(*), sum(s.streak=0), sum(s.streak>=?) from ex_page_id q, zr_mistake s"
        u" where q.c_id=? and s.p_id=q.p_id"_s);
    while (chapters.next()) {
        sums.bindAll({masteryCount, chapters.text(0)});
        if (sums.next() && sums.integer(0) > 0) {
            const int all = int(sums.integer(0));
            const int unmastered = int(sums.integer(1));
            const int mastered = int(sums.integer(2));
            const LevelCounts counts{unmastered, all - unmastered - mastered, mastered};
            chapterAt.insert(chapters.text(0), book.chapters.size());
            book.chapters.append({chapters.text(0), chapters.text(1), counts});
            book.total.unmastered += counts.unmastered;
            book.total.consolidating += counts.consolidating;
            book.total.mastered += counts.mastered;
        }
        sums.reset();
    }
    // The few taken out by hand are subtracted; asking each of tens of thousands of rows
    // whether it was taken out would double the time. The joins from the table of those
    // taken out keep their written order (cross join), so the engine walks that small table
    // rather than the book.
    Statement out = db.prepare(u"select q.c_id,"_s + kLevel +
                                   u" from zr_mistake_out o cross join zr_mistake s"
                                   u" cross join ex_page_id q cross join cap_id c"
                                   u" where s.p_id=o.p_id and o.upto>=s.last_wrong"
                                   u" and q.p_id=s.p_id and c.c_id=q.c_id and c.m_id=?"_s,
                               {masteryCount, courseId});
    while (out.next()) {
        const int level = int(out.integer(1));
        ChapterMistakes& chapter = book.chapters[chapterAt.value(out.text(0))];
        add(chapter.counts, level, -1);
        ++chapter.takenOut;
        add(book.total, level, -1);
    }
    return book;
}

QList<MistakeQuestion> chapterMistakes(Database& db, const QString& chapterId, int masteryCount) {
    QList<MistakeQuestion> questions;
    Statement rows =
        db.prepare(u"select q.p_id, q.p_type, q.p_subject_name,"_s + kLevel +
                       u", s.last_right, s.last_page, s.due,"_s + kTakenOut +
                       u" from ex_page_id q, zr_mistake s where q.c_id=? and s.p_id=q.p_id"
                       u" order by q.p_type, q.p_id"_s,
                   {masteryCount, chapterId});
    while (rows.next()) {
        MistakeQuestion q;
        q.questionId = rows.text(0);
        q.typeCode = rows.text(1);
        q.text = rows.text(2);
        q.level = MistakeLevel(rows.integer(3));
        q.lastRight = rows.flag(4);
        q.lastDay = QDate::fromString(rows.text(5).left(8), kDayFormat);
        q.due = QDate::fromString(rows.text(6), kDayFormat);
        q.takenOut = rows.flag(7);
        questions.append(std::move(q));
    }
    return questions;
}

void takeOutOfBook(Database& db, const QString& questionId) {
    db.exec(
        u"insert or replace into zr_mistake_out (p_id, upto)"
        u" select p_id, last_wrong from zr_mistake where p_id=?"_s,
        {questionId});
}

void putBackInBook(Database& db, const QString& questionId) {
    db.exec(u"delete from zr_mistake_out where p_id=?"_s, {questionId});
}

BoundQuery mistakePracticeQuery(const QString& courseId, const QStringList& chapterIds,
                                int masteryCount) {
    BoundQuery query;
    QString chapters;
    if (!chapterIds.isEmpty()) {
        QStringList marks(chapterIds.size(), u"?"_s);
        chapters = u" and c.c_id in ("_s + marks.join(u',') + u')';
    }
    query.sql =
        u"select q.p_id, q.p_type, s.last_page as p from cap_id c, ex_page_id q,"
        u" zr_mistake s where c.m_id=?"_s +
        chapters + u" and q.c_id=c.c_id and s.p_id=q.p_id and s.streak<? and"_s + kInBook +
        u" order by c.rowid, q.p_type, q.p_id"_s;
    query.params << courseId;
    for (const QString& id : chapterIds) {
        query.params << id;
    }
    query.params << masteryCount;
    return query;
}

BoundQuery dailyReviewQuery(const QDate& today, int cap) {
    return {
        u"select q.p_id, q.p_type, s.last_page as p from zr_mistake s, ex_page_id q"
        u" where s.due<=? and q.p_id=s.p_id and"_s +
            kInBook + u" order by s.due, s.p_id limit ?"_s,
        {today.toString(kDayFormat), cap}};
}

int dueCount(Database& db, const QDate& today) {
    // The index of days counts the rows due; those taken out by hand, few, are subtracted,
    // walking their table first (cross join) rather than every row due.
    // Rows of questions an update removed left the book when the program started.
    const QString day = today.toString(kDayFormat);
    return db.scalar(u"select count(*) from zr_mistake where due<=?"_s, {day}).toInt() -
           db.scalar(
                 u"select count(*) from zr_mistake_out o cross join zr_mistake s"
                 u" where s.p_id=o.p_id"
                 u" and o.upto>=s.last_wrong and s.due<=?"_s,
                 {day})
               .toInt();
}

QList<CourseDue> dueByCourse(Database& db, const QDate& today) {
    QList<CourseDue> courses;
    Statement rows = db.prepare(
        u"select m.m_id, m.m_name, count(*) from zr_mistake s, ex_page_id q, cap_id c, ma_id m"
        u" where s.due<=? and q.p_id=s.p_id and c.c_id=q.c_id and m.m_id=c.m_id and"_s +
            kInBook + u" group by m.m_id order by min(m.rowid)"_s,
        {today.toString(kDayFormat)});
    while (rows.next()) {
        courses.append({rows.text(0), rows.text(1), int(rows.integer(2))});
    }
    return courses;
}

}  // namespace zr
