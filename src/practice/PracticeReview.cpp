#include "practice/PracticeReview.h"

#include "quiz/AnswerWrites.h"

#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kUnanswered = u"您还未做.."_s;

struct ReviewRule {
    /// Which answer records of the attempt the review takes; empty for all of them. The "+"
    /// keeps the engine on the attempt's index rather than an index led by a flag.
    QString records;
    /// The message when a selection that is checked finds none; empty for no check.
    QString emptyMessage;
    bool clockRuns;
    bool answerPanelVisible;
    bool showAnswerEnabled;
    bool coverHidden;
    QString picture;
};

ReviewRule ruleFor(ReviewKind kind) {
    switch (kind) {
        case ReviewKind::Right:
            return {u"+p_do_yn=1 and +p_real_yn=1"_s,
                    u"对不起!....当前全是错误记录,请点击重新进行练习"_s,
                    true,
                    false,
                    true,
                    true,
                    {}};
        case ReviewKind::Wrong:
            return {u"+p_do_yn=1 and +p_real_yn=0"_s,
                    u"当前无错误记录或全部未做完,请考虑是否进行练习..."_s,
                    true,
                    true,
                    true,
                    true,
                    u"skin/e_1.bmp"_s};
        case ReviewKind::Unanswered:
            return {
                u"+p_do_yn=0"_s,  u"恭喜!....当前记录全部已做完...."_s, true, false, true, false,
                u"skin/n_1.bmp"_s};
        case ReviewKind::AllAnswers:
            return {{}, {}, false, true, false, true, u"skin/a_1.bmp"_s};
        case ReviewKind::Restart:
            break;
    }
    return {{}, {}, true, false, true, true, u"skin/s_1.bmp"_s};
}

int countRecords(Database& db, const QString& key, const QString& condition) {
    QString sql = u"select count(*) from test_page where page_id=?"_s;
    if (!condition.isEmpty()) {
        sql += u" and "_s + condition;
    }
    return db.scalar(sql, {key}).toInt();
}

// The answers go, the first answers and the marks stay: the window then shows what the user
// answered the first time under "【您以前做过的答案】" until the question is answered again.
void resetAttempt(Database& db, const QString& key) {
    resetAnswers(db, key, [&] {
        if (db.scalar(u"select count(*) from tmp where page_id=?"_s, {key}).toInt() == 0) {
            db.exec(kFillTmpSql, {key});
        } else {
            db.exec(
                u"update tmp set d_p_a=0, d_p_b=0, d_p_c=0, d_p_d=0, d_p_e=0, d_p_f=0,"
                u" p_answer=?, p_do_yn=0, p_real_yn=0 where page_id=?"_s,
                {kUnanswered, key});
        }
    });
}

QuestionSetQuery questionSetFor(ReviewKind kind, const ReviewRule& rule, const QString& key) {
    switch (kind) {
        case ReviewKind::AllAnswers:
            // Every working row of the attempt in the table's own order, as the attempt was
            // last laid out.
            return {u"page_id=?"_s, {key}, false, key};
        case ReviewKind::Restart:
            return QuestionSetQuery::attempt(key);
        default:
            return {u"page_id=? and c_p_id in (select p_id from test_page where "_s + rule.records +
                        u" and page_id=?)"_s,
                    {key, key},
                    true,
                    key};
    }
}

}  // namespace

ReviewOutcome prepareReview(Database& db, ReviewKind kind, const ReviewContext& context) {
    const ReviewRule rule = ruleFor(kind);
    const QString& key = context.attemptKey;
    ReviewOutcome outcome;
    const int selected = countRecords(db, key, rule.records);
    if (selected == 0 && !rule.emptyMessage.isEmpty()) {
        outcome.refusal = Message{rule.emptyMessage, {}, Severity::Information};
        return outcome;
    }
    if (kind == ReviewKind::Restart) {
        resetAttempt(db, key);
    } else if (db.scalar(u"select count(*) from tmp where page_id=?"_s, {key}).toInt() == 0) {
        // The working rows are those of the attempt built last; an older attempt whose result
        // is still shown gets its rows back beside them, since the newer attempt's window
        // may still be reading its own.
        db.exec(kFillTmpSql, {key});
    }

    PracticeOpening& opening = outcome.opening;
    opening.pageId = key;
    opening.attemptKind = context.attemptKind;
    opening.windowCaption = context.attemptKind;
    opening.countdownText = context.countdownText;
    opening.questionCountText = QString::number(selected);
    opening.startTimeText = context.now.toString(u"hh:mm:ss"_s);
    opening.questionTotal = selected;
    opening.paceSeconds = 0;
    opening.paceTimerOn = false;
    opening.clockTimerOn = rule.clockRuns;
    opening.typeNumberText = u"1"_s;
    opening.answerPanelVisible = rule.answerPanelVisible;
    opening.coverHidden = rule.coverHidden;
    opening.showAnswerEnabled = rule.showAnswerEnabled;
    opening.fontSize = 0;
    opening.questionSet = questionSetFor(kind, rule, key);
    outcome.picture = rule.picture;
    return outcome;
}

}  // namespace zr
