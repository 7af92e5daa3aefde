#include "practice/AnswerRecording.h"

#include "quiz/AnswerJudge.h"
#include "quiz/AnswerWrites.h"

using namespace Qt::StringLiterals;

namespace zr {

Judgement recordAnswer(QuestionSet& set, const OptionTicks& ticks) {
    Judgement judgement;
    judgement.letters = AnswerJudge::answerLetters(ticks);
    if (set.isEmpty()) {
        return judgement;
    }
    AnswerWrite write;
    if (!judgement.letters.isEmpty()) {
        const QuestionRow& row = set.current();
        // Exact comparison, case and separators included: answers are bare capital letters
        // in letter order, and a correct answer stored in any other form never matches.
        judgement.right = judgement.letters == row.correctAnswer;
        judgement.recorded = true;
        write = {row.pageId, row.questionId, ticks, judgement.letters, judgement.right, true};
    }
    // The working row changes with the answer record or not at all; the record is written
    // first so that a failure leaves the set's own copy of the row untouched.
    writeAnswer(set.database(), write, [&] { set.storeTicks(ticks); });
    return judgement;
}

}  // namespace zr
