#include "storage/ChangeLog.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

struct Trigger {
    QString name;
    QString table;
    QString sql;
};

// Only what a cache reads: an answer record counts once answered (p_do_yn=1), by its attempt,
// question, judgement and points; a question by its key, chapter and text. A mark or a tick
// stored while the judgement stays the same logs nothing, and neither does a new attempt's
// unanswered record, so building an attempt writes no entry.
const QList<Trigger>& triggers() {
    static const QList<Trigger> all{
        {u"zr_changes_record_added"_s, u"test_page"_s,
         u"CREATE TRIGGER zr_changes_record_added after insert on test_page"
         u" when new.p_do_yn=1 begin insert into zr_changes (kind, page_id, p_id)"
         u" values (1, new.page_id, new.p_id); end"_s},
        {u"zr_changes_record_changed"_s, u"test_page"_s,
         u"CREATE TRIGGER zr_changes_record_changed after update of page_id, p_id, p_do_yn,"
         u" p_real_yn, p_score on test_page when (old.p_do_yn=1 or new.p_do_yn=1) and"
         u" (old.page_id is not new.page_id or old.p_id is not new.p_id"
         u" or old.p_do_yn is not new.p_do_yn or old.p_real_yn is not new.p_real_yn"
         u" or old.p_score is not new.p_score) begin insert into zr_changes"
         u" (kind, page_id, p_id) values (1, old.page_id, old.p_id), (1, new.page_id, new.p_id);"
         u" end"_s},
        {u"zr_changes_record_removed"_s, u"test_page"_s,
         u"CREATE TRIGGER zr_changes_record_removed after delete on test_page"
         u" when old.p_do_yn=1 begin insert into zr_changes (kind, page_id, p_id)"
         u" values (1, old.page_id, old.p_id); end"_s},
        {u"zr_changes_question_added"_s, u"ex_page_id"_s,
         u"CREATE TRIGGER zr_changes_question_added after insert on ex_page_id"
         u" begin insert into zr_changes (kind, p_id, c_id, row)"
         u" values (2, new.p_id, new.c_id, new.rowid); end"_s},
        {u"zr_changes_question_changed"_s, u"ex_page_id"_s,
         u"CREATE TRIGGER zr_changes_question_changed after update of p_id, c_id,"
         u" p_subject_name on ex_page_id when old.p_id is not new.p_id"
         u" or old.c_id is not new.c_id or old.p_subject_name is not new.p_subject_name"
         u" begin insert into zr_changes (kind, p_id, c_id, row) values (2, case when"
         u" old.p_id is not new.p_id or old.c_id is not new.c_id then old.p_id end, case when"
         u" old.p_id is not new.p_id or old.c_id is not new.c_id then old.c_id end, old.rowid),"
         u" (2, case when old.p_id is not new.p_id or old.c_id is not new.c_id then new.p_id end,"
         u" case when old.p_id is not new.p_id or old.c_id is not new.c_id then new.c_id end,"
         u" new.rowid); end"_s},
        // A row of the mistake book written by anyone but the catch-up (which drops what it
        // logs itself) is worked out again: an edit by hand never stays.
        {u"zr_changes_book_added"_s, u"zr_mistake"_s,
         u"CREATE TRIGGER zr_changes_book_added after insert on zr_mistake"
         u" begin insert into zr_changes (kind, p_id) values (3, new.p_id); end"_s},
        {u"zr_changes_book_changed"_s, u"zr_mistake"_s,
         u"CREATE TRIGGER zr_changes_book_changed after update on zr_mistake"
         u" begin insert into zr_changes (kind, p_id) values (3, old.p_id), (3, new.p_id); end"_s},
        {u"zr_changes_book_removed"_s, u"zr_mistake"_s,
         u"CREATE TRIGGER zr_changes_book_removed after delete on zr_mistake"
         u" begin insert into zr_changes (kind, p_id) values (3, old.p_id); end"_s},
        {u"zr_changes_question_removed"_s, u"ex_page_id"_s,
         u"CREATE TRIGGER zr_changes_question_removed after delete on ex_page_id"
         u" begin insert into zr_changes (kind, p_id, c_id, row)"
         u" values (2, old.p_id, old.c_id, old.rowid); end"_s},
    };
    return all;
}

QString storedTrigger(Database& db, const QString& name) {
    return db.scalar(u"select sql from sqlite_master where type='trigger' and name=?"_s, {name})
        .toString();
}

}  // namespace

const TableShape& changeLogShape() {
    static const TableShape shape{
        u"zr_changes"_s, u"(kind integer, page_id text, p_id text, c_id text, row integer)"_s};
    return shape;
}

bool changeLogInPlace(Database& db) {
    if (!hasShape(db, changeLogShape())) {
        return false;
    }
    for (const Trigger& trigger : triggers()) {
        if (storedTrigger(db, trigger.name) != trigger.sql) {
            return false;
        }
    }
    return true;
}

void dropChangeLogTriggers(Database& db) {
    for (const Trigger& trigger : triggers()) {
        db.exec(u"drop trigger if exists "_s + trigger.name);
    }
}

void installChangeLog(Database& db) {
    dropChangeLogTriggers(db);
    if (!hasShape(db, changeLogShape())) {
        db.exec(u"drop table if exists "_s + changeLogShape().name);
        db.exec(changeLogShape().createSql());
    }
    // What the log held described a history that is worked out again whole now.
    db.exec(u"delete from zr_changes"_s);
    for (const Trigger& trigger : triggers()) {
        // A table not made yet gets its trigger at the start that makes it.
        if (db.hasTable(trigger.table)) {
            db.exec(trigger.sql);
        }
    }
}

qint64 lastChange(Database& db) {
    return db.scalar(u"select ifnull(max(rowid), 0) from zr_changes"_s).toLongLong();
}

qint64 changesAfter(Database& db, qint64 after, qint64 limit) {
    return db
        .scalar(u"select count(*) from (select 1 from zr_changes where rowid>? limit ?)"_s,
                {after, limit})
        .toLongLong();
}

void dropChangesAfter(Database& db, qint64 after) {
    db.exec(u"delete from zr_changes where rowid>?"_s, {after});
}

}  // namespace zr
