#include "quiz/CacheUpkeep.h"

#include <QSet>
#include <QStringList>
#include <utility>

#include "quiz/ChapterTotals.h"
#include "quiz/MistakeState.h"
#include "storage/ChangeLog.h"
#include "storage/QuestionTextIndex.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

using AttemptChapter = std::pair<QString, QString>;

// Every chapter of an attempt whose total a change touches. An answer record counts for the
// chapter its question is in now; a question that moved, left or came back counts for its
// chapter before and after, in every attempt that has a record of it.
QSet<AttemptChapter> chaptersTouched(Database& db, qint64 after) {
    QSet<AttemptChapter> touched;
    Statement records = db.prepare(
        u"select l.page_id, q.c_id from zr_changes l, ex_page_id q"
        u" where l.rowid>? and l.kind=? and q.p_id=l.p_id"_s,
        {after, int(ChangeKind::AnswerRecord)});
    while (records.next()) {
        touched.insert({records.text(0), records.text(1)});
    }
    Statement questions = db.prepare(
        u"select distinct d.page_id, l.c_id from zr_changes l, test_page d"
        u" where l.rowid>? and l.kind=? and d.p_id=l.p_id and l.c_id is not null"_s,
        {after, int(ChangeKind::Question)});
    while (questions.next()) {
        touched.insert({questions.text(0), questions.text(1)});
    }
    return touched;
}

QStringList questionsTouched(Database& db, qint64 after) {
    QStringList questions;
    Statement rows = db.prepare(
        u"select distinct p_id from zr_changes where rowid>? and p_id is not null"_s, {after});
    while (rows.next()) {
        questions << rows.text(0);
    }
    return questions;
}

}  // namespace

void catchUpCaches(Database& db, qint64 after) {
    if (changesAfter(db, after, 1) == 0) {
        return;
    }
    if (db.hasTable(chapterTotalsShape().name)) {
        // The chapters are read before any cache moves, from the questions as they are now.
        for (const AttemptChapter& touched : chaptersTouched(db, after)) {
            noteChapterTotal(db, touched.first, touched.second);
        }
    }
    for (const QString& question : questionsTouched(db, after)) {
        noteAnswer(db, question);
    }
    noteQuestionTextChanges(db, after);
    dropChangesAfter(db, after);
}

void rebuildCaches(Database& db) {
    Transaction transaction(db);
    // The triggers stay out while every row of the book is written again; putting them back
    // empties the log, all of which the work below takes in.
    dropChangeLogTriggers(db);
    workOutMistakeBook(db);
    workOutChapterTotals(db);
    refreshQuestionTextIndex(db);
    installChangeLog(db);
    transaction.commit();
}

}  // namespace zr
