#include "quiz/AnswerWrites.h"

#include "quiz/AttemptResume.h"
#include "quiz/CacheUpkeep.h"
#include "quiz/ChapterTotals.h"
#include "quiz/MistakeState.h"
#include "storage/ChangeLog.h"
#include "storage/QuestionTextIndex.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kUnanswered = u"您还未做.."_s;

// Where this write's entries of the change log begin. Entries another program left since
// the start are taken in with them when they are few; many wait for the next start, which
// works the caches out whole rather than make an answer wait.
qint64 catchUpFrom(Database& db) {
    if (!db.hasTable(changeLogShape().name)) {
        return -1;
    }
    return changesAfter(db, 0, kChangesTakenOneByOne + 1) > kChangesTakenOneByOne ? lastChange(db)
                                                                                  : 0;
}

void catchUp(Database& db, qint64 from) {
    if (from >= 0) {
        catchUpCaches(db, from);
    }
}

}  // namespace

void writeAnswer(Database& db, const AnswerWrite& answer, const std::function<void()>& alongside) {
    Transaction transaction(db);
    const qint64 from = catchUpFrom(db);
    if (!answer.letters.isEmpty()) {
        QVariantList values;
        for (bool tick : answer.ticks) {
            values << tick;
        }
        values << answer.letters << answer.keepsFirstAnswer << answer.letters << answer.right
               << answer.pageId << answer.questionId;
        // The first answer is kept only while the record is unanswered, so later answers
        // change p_answer and the judgement but never what was answered first.
        db.exec(
            u"update test_page set p_a=?, p_b=?, p_c=?, p_d=?, p_e=?, p_f=?, p_answer=?,"
            u" p_first_answer=case when ? and not p_do_yn then ? else p_first_answer end,"
            u" p_do_yn=1, p_real_yn=? where page_id=? and p_id=?"_s,
            values);
    }
    if (alongside) {
        alongside();
    }
    catchUp(db, from);
    transaction.commit();
}

void resetAnswers(Database& db, const QString& pageId, const std::function<void()>& alongside) {
    Transaction transaction(db);
    const qint64 from = catchUpFrom(db);
    db.exec(
        u"update test_page set p_a=0, p_b=0, p_c=0, p_d=0, p_e=0, p_f=0, p_answer=?,"
        u" p_do_yn=0, p_real_yn=0 where page_id=?"_s,
        {kUnanswered, pageId});
    if (alongside) {
        alongside();
    }
    catchUp(db, from);
    transaction.commit();
}

void clearAnswerRecords(Database& db) {
    Transaction transaction(db);
    // Of the caches only the search index outlives the records: it takes in what the log
    // holds of the texts, and the triggers stay out while the records go, so that deleting
    // them is one step of the engine rather than one logged row per record.
    const bool logged = changeLogInPlace(db);
    if (logged) {
        noteQuestionTextChanges(db, 0);
        dropChangeLogTriggers(db);
    }
    db.exec(u"delete from page_total"_s);
    db.exec(u"delete from test_page"_s);
    clearMistakeBook(db);
    clearChapterTotals(db);
    if (logged) {
        installChangeLog(db);
    }
    // Nothing of a cleared attempt is offered to take up again.
    clearAttemptResumes(db);
    transaction.commit();
}

}  // namespace zr
