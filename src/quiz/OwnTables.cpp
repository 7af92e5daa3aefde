#include "quiz/OwnTables.h"

#include <QStringList>

#include "quiz/AttemptResume.h"
#include "quiz/CacheUpkeep.h"
#include "quiz/ChapterTotals.h"
#include "quiz/MistakeState.h"
#include "storage/ChangeLog.h"
#include "storage/QuestionTextIndex.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

struct UserTable {
    const TableShape& shape;
    QString what;  ///< how the user knows it
};

// Tables earlier versions kept to notice changes, which the change log now notices.
const QStringList kRetired{u"zr_mistake_bank"_s, u"zr_chapter_totals_seen"_s,
                           u"zr_question_text_stamp"_s};

QStringList keyColumns(Database& db, const QString& table) {
    QStringList keys;
    Statement info = db.prepare(u"pragma table_info(\""_s + table + u"\")"_s);
    while (info.next()) {
        if (info.integer(5) > 0) {
            keys << info.text(1);
        }
    }
    return keys;
}

// Moves a table of the user's state that is not of our shape aside, makes ours and copies
// into it every row whose key can be read, through the columns both have. The table aside is
// dropped when nothing was lost, else kept for whoever can read it.
std::optional<Message> keepReadable(Database& db, const UserTable& table) {
    const QString& name = table.shape.name;
    if (!db.hasTable(name) || hasShape(db, table.shape)) {
        return std::nullopt;
    }
    const QString aside = u"zr_set_aside_"_s + name.mid(3);
    db.exec(u"drop table if exists "_s + aside);
    db.exec(u"alter table "_s + name + u" rename to "_s + aside);
    db.exec(table.shape.createSql());
    const QStringList had = db.columnNames(aside);
    QStringList common;
    QStringList lacking;
    for (const QString& column : db.columnNames(name)) {
        (had.contains(column, Qt::CaseInsensitive) ? common : lacking) << column;
    }
    const qint64 rows = db.scalar(u"select count(*) from "_s + aside).toLongLong();
    qint64 kept = 0;
    QStringList keyed;
    for (const QString& key : keyColumns(db, name)) {
        if (!common.contains(key)) {
            keyed.clear();
            break;
        }
        keyed << key + u" is not null"_s;
    }
    if (!keyed.isEmpty()) {
        const QString columns = common.join(u", "_s);
        kept = db.exec(u"insert or ignore into "_s + name + u" ("_s + columns + u") select "_s +
                       columns + u" from "_s + aside + u" where "_s + keyed.join(u" and "_s));
    }
    if (kept == rows) {
        db.exec(u"drop table "_s + aside);
        if (lacking.isEmpty()) {
            return std::nullopt;
        }
        return Message{u"%1缺少 %2 等内容,%3 条记录已保留,缺少的内容按空白处理。"_s
                           .arg(table.what, lacking.join(u", "_s))
                           .arg(kept),
                       u"检查题库"_s, Severity::Warning};
    }
    return Message{
        u"%1有 %2 条无法读取,已略去(原表另存于题库的 %3 表);其余 %4 条已保留。"_s.arg(table.what)
            .arg(rows - kept)
            .arg(aside)
            .arg(kept),
        u"检查题库"_s, Severity::Warning};
}

// Drops every cache that is not of our shape; it is made again below.
void dropMisshapenCaches(Database& db) {
    for (const TableShape* cache : {&mistakeStateShape(), &chapterTotalsShape()}) {
        if (db.hasTable(cache->name) && !hasShape(db, *cache)) {
            db.exec(u"drop table "_s + cache->name);
        }
    }
    const bool anyIndexPart =
        db.scalar(
              u"select count(*) from sqlite_master where name like 'zr\\_question\\_%'"
              u" escape '\\'"_s)
            .toInt() > 0;
    if (anyIndexPart && !questionTextIndexSound(db)) {
        dropQuestionTextIndex(db);
    }
    for (const QString& retired : kRetired) {
        db.exec(u"drop table if exists "_s + retired);
    }
}

bool cachesMissing(Database& db) {
    return mistakeBookMissing(db) || chapterTotalsMissing(db) || questionTextIndexStale(db);
}

}  // namespace

bool ownTablesNeedTime(Database& db) {
    // A thousand entries take about a second to take in on the large bank.
    constexpr qint64 kNoticeable = 1000;
    return cachesMissing(db) || !changeLogInPlace(db) ||
           changesAfter(db, 0, kNoticeable + 1) > kNoticeable;
}

QList<Message> startOwnTables(Database& db) {
    QList<Message> messages;
    bool wholeAgain = false;
    {
        Transaction transaction(db);
        upgradeAttemptResumeTable(db);
        for (const UserTable& table : {UserTable{mistakeOutShape(), u"移出错题本的题目"_s},
                                       UserTable{attemptResumeShape(), u"未完成的练习和考试"_s}}) {
            if (std::optional<Message> message = keepReadable(db, table)) {
                messages << *message;
            }
        }
        ensureAttemptResumeTable(db);
        dropMisshapenCaches(db);
        wholeAgain = cachesMissing(db);
        // The book's triggers need its table.
        createMistakeTables(db);
        if (!changeLogInPlace(db)) {
            // Whatever changed before the log was in place left no trace.
            installChangeLog(db);
            wholeAgain = true;
        }
        wholeAgain =
            wholeAgain || changesAfter(db, 0, kChangesTakenOneByOne + 1) > kChangesTakenOneByOne;
        transaction.commit();
    }
    if (wholeAgain) {
        rebuildCaches(db);
    } else {
        repairMistakeBook(db);
        Transaction transaction(db);
        catchUpCaches(db, 0);
        transaction.commit();
    }
    // Indexes of the caches dropped by hand come back; the tables are there by now.
    ensureMistakeTables(db);
    ensureChapterTotals(db);
    return messages;
}

}  // namespace zr
