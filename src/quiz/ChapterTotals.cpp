#include "quiz/ChapterTotals.h"

#include "quiz/CacheUpkeep.h"
#include "storage/ChangeLog.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kTable = u"zr_chapter_totals"_s;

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

}  // namespace

const TableShape& chapterTotalsShape() {
    static const TableShape shape{
        kTable,
        u"(c_id varchar(14), page_id varchar(14), answered integer,"
        u" answered_points double, right_points double, primary key (c_id, page_id))"
        u" without rowid"_s};
    return shape;
}

namespace {

void createTables(Database& db) {
    db.exec(chapterTotalsShape().createSql());
    db.exec(
        u"create index if not exists zr_chapter_totals_attempt on zr_chapter_totals(page_id)"_s);
}

}  // namespace

bool chapterTotalsMissing(Database& db) {
    return !db.hasTable(kTable);
}

void ensureChapterTotals(Database& db) {
    if (chapterTotalsMissing(db)) {
        rebuildChapterTotals(db);
        return;
    }
    // Records another program wrote while this one runs are taken in before a reader counts,
    // when they are few; many wait for the next start.
    if (db.hasTable(changeLogShape().name)) {
        const qint64 pending = changesAfter(db, 0, kChangesTakenOneByOne + 1);
        if (pending > 0 && pending <= kChangesTakenOneByOne) {
            Transaction transaction(db);
            catchUpCaches(db, 0);
            transaction.commit();
        }
    }
}

void noteChapterTotal(Database& db, const QString& pageId, const QString& chapterId) {
    db.exec(u"delete from zr_chapter_totals where c_id=? and page_id=?"_s, {chapterId, pageId});
    db.exec(kWorkOut + u" and d.page_id=? and c.c_id=?"_s + kPerChapterAndAttempt,
            {pageId, chapterId});
}

void rebuildChapterTotals(Database& db) {
    Transaction transaction(db);
    workOutChapterTotals(db);
    transaction.commit();
}

void workOutChapterTotals(Database& db) {
    createTables(db);
    db.exec(u"delete from zr_chapter_totals"_s);
    db.exec(kWorkOut + kPerChapterAndAttempt);
}

void clearChapterTotals(Database& db) {
    if (!db.hasTable(kTable)) {
        return;
    }
    db.exec(u"delete from zr_chapter_totals"_s);
}

}  // namespace zr
