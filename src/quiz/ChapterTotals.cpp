#include "quiz/ChapterTotals.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kTable = u"zr_chapter_totals"_s;
const QString kSeenTable = u"zr_chapter_totals_seen"_s;

// A chapter's accuracy counts only answered records: their number, their points and the
// points of those judged right. Each use adds its own conditions and groups by chapter and
// attempt, so a chapter an attempt never answered gets no row. The records lead and each
// finds its question by key: left to itself the engine reads every answered record through
// the index of wrong answers (a tenth of a second) to total one attempt of one chapter.
const QString kWorkOut =
    u"insert into zr_chapter_totals (c_id, page_id, answered, answered_points, right_points)"
    u" select c.c_id, d.page_id, count(*), total(d.p_score),"
    u" total(case when d.p_real_yn=1 then d.p_score end)"
    u" from test_page d cross join ex_page_id c on c.p_id=d.p_id where +d.p_do_yn=1"_s;
const QString kPerChapterAndAttempt = u" group by c.c_id, d.page_id"_s;

// The bank's questions as the totals last saw them: an update that adds or removes questions
// changes it, and with it which records count for which chapter.
QString questionsNow(Database& db) {
    return db.scalar(u"select count(*)||':'||ifnull(max(rowid), 0) from ex_page_id"_s).toString();
}

// The first or last attempt key of `table`, read from an index; empty when it has none. One
// query each: asked for both at once the engine reads every row.
QString attemptKey(Database& db, const QString& table, const QString& end) {
    return db.scalar(u"select ifnull("_s + end + u"(page_id), '') from "_s + table).toString();
}

QString newestAttempt(Database& db) {
    return attemptKey(db, u"test_page"_s, u"max"_s);
}

void createTables(Database& db) {
    db.exec(
        u"create table if not exists zr_chapter_totals (c_id varchar(14), page_id varchar(14),"
        u" answered integer, answered_points double, right_points double,"
        u" primary key (c_id, page_id)) without rowid"_s);
    db.exec(
        u"create index if not exists zr_chapter_totals_attempt on zr_chapter_totals(page_id)"_s);
    // The newest attempt the totals were checked against, so the next check works out again
    // only the attempts that came after it.
    db.exec(u"create table if not exists zr_chapter_totals_seen (questions text, upto text)"_s);
}

void markSeen(Database& db, const QString& questions, const QString& upto) {
    db.exec(u"delete from zr_chapter_totals_seen"_s);
    db.exec(u"insert into zr_chapter_totals_seen (questions, upto) values (?, ?)"_s,
            {questions, upto});
}

}  // namespace

bool chapterTotalsMissing(Database& db) {
    if (!db.hasTable(kTable) || !db.hasTable(kSeenTable)) {
        return true;
    }
    if (db.scalar(u"select questions from zr_chapter_totals_seen"_s).toString() !=
        questionsNow(db)) {
        return true;
    }
    // Every total comes from records, so its attempts lie within theirs; outside them, records
    // were deleted by a program that does not keep the totals.
    const QString last = attemptKey(db, kTable, u"max"_s);
    return !last.isEmpty() &&
           (last > newestAttempt(db) ||
            attemptKey(db, kTable, u"min"_s) < attemptKey(db, u"test_page"_s, u"min"_s));
}

void ensureChapterTotals(Database& db) {
    if (chapterTotalsMissing(db)) {
        rebuildChapterTotals(db);
        return;
    }
    const QString upto = db.scalar(u"select upto from zr_chapter_totals_seen"_s).toString();
    const QString newest = newestAttempt(db);
    if (newest <= upto) {
        return;
    }
    Transaction transaction(db);
    db.exec(u"delete from zr_chapter_totals where page_id>?"_s, {upto});
    db.exec(kWorkOut + u" and d.page_id>?"_s + kPerChapterAndAttempt, {upto});
    // The questions were just found as the totals saw them.
    db.exec(u"update zr_chapter_totals_seen set upto=?"_s, {newest});
    transaction.commit();
}

void noteChapterAnswer(Database& db, const QString& pageId, const QString& questionId) {
    if (!db.hasTable(kTable)) {
        return;
    }
    const QVariant chapter = db.scalar(u"select c_id from ex_page_id where p_id=?"_s, {questionId});
    if (chapter.isNull()) {
        return;
    }
    db.exec(u"delete from zr_chapter_totals where c_id=? and page_id=?"_s, {chapter, pageId});
    db.exec(kWorkOut + u" and d.page_id=? and c.c_id=?"_s + kPerChapterAndAttempt,
            {pageId, chapter});
}

void noteChapterAttempt(Database& db, const QString& pageId) {
    if (!db.hasTable(kTable)) {
        return;
    }
    db.exec(
        u"delete from zr_chapter_totals where page_id=?1 and c_id in (select c.c_id"
        u" from test_page d cross join ex_page_id c on c.p_id=d.p_id where d.page_id=?1)"_s,
        {pageId});
    db.exec(kWorkOut + u" and d.page_id=?"_s + kPerChapterAndAttempt, {pageId});
}

void rebuildChapterTotals(Database& db) {
    Transaction transaction(db);
    createTables(db);
    db.exec(u"delete from zr_chapter_totals"_s);
    db.exec(kWorkOut + kPerChapterAndAttempt);
    markSeen(db, questionsNow(db), newestAttempt(db));
    transaction.commit();
}

void clearChapterTotals(Database& db) {
    if (!db.hasTable(kTable)) {
        return;
    }
    db.exec(u"delete from zr_chapter_totals"_s);
}

}  // namespace zr
