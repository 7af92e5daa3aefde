/*
 * Prepares an exam window over the records of an existing attempt, either to review some of them
 * or to sit the exam again. The kind of review selects a rule, whose filter decides which records
 * are counted, totalled and later browsed. No records are appended: the window works under the
 * attempt's own key, and a re-sit clears the answers in place.
 */
#include "exam/ExamReview.h"

#include "quiz/AnswerWrites.h"

#include "exam/ExamRecordSet.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

struct ReviewRule {
    ExamRecordFilter records;
    QString emptyMessage;  ///< empty: the window opens even on no records
    bool answerPanelShown;
    bool answerChoiceEnabled;
    QString banner;
};

// A re-sit leaves the switch and takes the final return, which browses every record with the
// answer panel hidden. Reviewing all answers is the one kind that disables the answer choice.
ReviewRule ruleFor(ExamReviewKind kind) {
    switch (kind) {
        case ExamReviewKind::AllAnswers:
            return {ExamRecordFilter::All, {}, true, false, u"skin/a_1.bmp"_s};
        case ExamReviewKind::Wrong:
            return {ExamRecordFilter::Wrong, u"恭喜!....当前无错误记录,无需再次考试了"_s, true,
                    true, u"skin/e_2.bmp"_s};
        case ExamReviewKind::Right:
            return {ExamRecordFilter::Right,
                    u"对不起!....当前全是错误记录,请点击重新进行考试"_s,
                    true,
                    true,
                    {}};
        case ExamReviewKind::Unanswered:
            return {ExamRecordFilter::Unanswered, u"当前没有未做的记录....."_s, false, true,
                    u"skin/n_2.bmp"_s};
        case ExamReviewKind::Resit:
            break;
    }
    return {ExamRecordFilter::All, {}, false, true, u"skin/s_1.bmp"_s};
}

}  // namespace

ExamBuildOutcome prepareExamReview(Database& db, ExamReviewKind kind,
                                   const ExamReviewContext& context) {
    // The fields are read first, so a bad text stops a re-sit before it resets anything.
    int minutes = 0;
    int font = 0;
    if (auto refusal = readMinutesAndFont(context.minutesText, context.fontText, minutes, font)) {
        return *refusal;
    }
    const ReviewRule rule = ruleFor(kind);
    const QString& key = context.pageId;
    const QString picked = ExamRecordSet::condition(rule.records);
    // The count and the sum share this clause, so both describe exactly the records the window
    // will browse.
    const QString where = u" from test_page d where d.page_id=?"_s +
                          (picked.isEmpty() ? QString() : u" and "_s + picked);
    const int shown = db.scalar(u"select count(*)"_s + where, {key}).toInt();
    ExamBuildOutcome outcome;
    // Reviewing all answers and re-sitting have no empty message, so they go on even with no
    // records.
    if (shown == 0 && !rule.emptyMessage.isEmpty()) {
        outcome.refusal = Message{rule.emptyMessage, {}, Severity::Information};
        return outcome;
    }
    // The reset waits until every refusal is behind it. A re-sit uses no filter, so clearing the
    // answers does not change which records the sum below covers.
    if (kind == ExamReviewKind::Resit) {
        resetAnswers(db, key);
    }
    const double sum = db.scalar(u"select sum(d.p_score)"_s + where, {key}).toDouble();
    // A hand-in from a review counts the unanswered questions of the whole attempt.
    const int total = db.scalar(u"select count(*) from test_page where page_id=?"_s, {key}).toInt();

    const QString kindText = kind == ExamReviewKind::Resit ? u"重新考试"_s : context.attemptKind;
    // For an attempt of 160 questions with 12 wrong, the wrong-answer review keeps 160 as the
    // question total while its status line shows 12.
    outcome.opening = examOpening(key, kindText, context.now, total, shown, sum,
                                  context.minutesText, minutes, font);
    ExamOpening& o = outcome.opening;
    // The minutes had to be valid and are shown, but no countdown runs in a review or a re-sit.
    o.countdownOn = false;
    o.records = rule.records;
    o.answerPanelShown = rule.answerPanelShown;
    o.coverShown = false;
    o.answerChoiceEnabled = rule.answerChoiceEnabled;
    o.banner = rule.banner;
    return outcome;
}

}  // namespace zr
