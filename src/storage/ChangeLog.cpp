#include "storage/ChangeLog.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

struct Trigger {
    QString name;
    QString sql;
};

// Only what a cache reads: an answer record counts once answered (p_do_yn=1), by its attempt,
// question, judgement and points; a question by its key, chapter and text. A mark or a tick
// stored while the judgement stays the same logs nothing, and neither does a new attempt's
// unanswered record, so building an attempt writes no entry.
const QList<Trigger>& triggers() {
    static const QList<Trigger> all{
        {u"zr_changes_record_added"_s,
         u"CREATE TRIGGER zr_changes_record_added after insert on test_page"
         u" when new.p_do_yn=1 begin insert into zr_changes (kind, page_id, p_id)"
         u" values (1, new.page_id, new.p_id); end"_s},
        {u"zr_changes_record_changed"_s,
         u"CREATE TRIGGER zr_changes_record_changed after update of page_id, p_id, p_do_yn,"
         u" p_real_yn, p_score on test_page when (old.p_do_yn=1 or new.p_do_yn=1) and"
         u" (old.page_id is not new.page_id or old.p_id is not new.p_id"
         u" or old.p_do_yn is not new.p_do_yn or old.p_real_yn is not new.p_real_yn"
         u" or old.p_score is not new.p_score) begin insert into zr_changes"
         u" (kind, page_id, p_id) values (1, old.page_id, old.p_id), (1, new.page_id, new.p_id);"
         u" end"_s},
        {u"zr_changes_record_removed"_s,
         u"CREATE TRIGGER zr_changes_record_removed after delete on test_page"
         u" when old.p_do_yn=1 begin insert into zr_changes (kind, page_id, p_id)"
         u" values (1, old.page_id, old.p_id); end"_s},
        {u"zr_changes_question_added"_s,
         u"CREATE TRIGGER zr_changes_question_added after insert on ex_page_id"
         u" begin insert into zr_changes (kind, p_id, c_id, row)"
         u" values (2, new.p_id, new.c_id, new.rowid); end"_s},
        {u"zr_changes_question_changed"_s,
         u"CREATE TRIGGER zr_changes_question_changed after update of p_id, c_id,"
         u" p_subject_name on ex_page_id when old.p_id is not new.p_id"
         u" or old.c_id is not new.c_id or old.p_subject_name is not new.p_subject_name"
         u" begin insert into zr_changes (kind, p_id, c_id, row)"
         u" values (2, old.p_id, old.c_id, old.rowid), (2, new.p_id, new.c_id, new.rowid); end"_s},
        {u"zr_changes_question_removed"_s,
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

void installChangeLog(Database& db) {
    for (const Trigger& trigger : triggers()) {
        db.exec(u"drop trigger if exists "_s + trigger.name);
    }
    if (!hasShape(db, changeLogShape())) {
        db.exec(u"drop table if exists "_s + changeLogShape().name);
        db.exec(changeLogShape().createSql());
    }
    // What the log held described a history that is worked out again whole now.
    db.exec(u"delete from zr_changes"_s);
    for (const Trigger& trigger : triggers()) {
        db.exec(trigger.sql);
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
