#include "practice/AnswerRecording.h"

#include "quiz/AnswerJudge.h"
#include "quiz/ChapterTotals.h"
#include "quiz/MistakeState.h"

using namespace Qt::StringLiterals;

namespace zr {

Judgement recordAnswer(QuestionSet& set, const OptionTicks& ticks) {
    Judgement judgement;
    judgement.letters = AnswerJudge::answerLetters(ticks);
    if (set.isEmpty()) {
        return judgement;
    }
    Database& db = set.database();
    // The working row and the answer record change together or not at all; the record is
    // written first so that a failure leaves the set's own copy of the row untouched.
    Transaction transaction(db);
    if (!judgement.letters.isEmpty()) {
        const QuestionRow& row = set.current();
        // Exact comparison, case and separators included: answers are bare capital letters
        // in letter order, and a correct answer stored in any other form never matches.
        judgement.right = judgement.letters == row.correctAnswer;
        QVariantList values;
        for (bool tick : ticks) {
            values << tick;
        }
        values << judgement.letters << judgement.letters << judgement.right << row.pageId
               << row.questionId;
        // The first answer is kept only while the record is unanswered, so later answers
        // change p_answer and the judgement but never what was answered first.
        db.exec(
            u"update test_page set p_a=?, p_b=?, p_c=?, p_d=?, p_e=?, p_f=?, p_answer=?,"
            u" p_first_answer=case when p_do_yn then p_first_answer else ? end,"
            u" p_do_yn=1, p_real_yn=? where page_id=? and p_id=?"_s,
            values);
        noteAnswer(db, row.questionId);
        noteChapterAnswer(db, row.pageId, row.questionId);
        judgement.recorded = true;
    }
    set.storeTicks(ticks);
    transaction.commit();
    return judgement;
}

}  // namespace zr
