#include "SpecialSetBuilder.h"

#include "Schema.h"
#include "WholeNumber.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kUnanswered = u"您还未做.."_s;

}  // namespace

SpecialBuildOutcome SpecialSetBuilder::build(const SpecialSetSettings& settings) {
    SpecialBuildOutcome outcome;
    const std::optional<int> count = parseWholeNumber(settings.countText);
    if (!count || *count < 0) {
        outcome.build = refuseBuild(u"练习题数必须是不小于零的整数,请重新设置...."_s, u"Edit4"_s);
        return outcome;
    }
    const std::optional<int> start = parseWholeNumber(settings.startText);
    if (!start) {
        outcome.build = refuseBuild(u"开始题号必须是整数,请重新设置...."_s, u"Edit5"_s);
        return outcome;
    }
    int pace = 0;
    int font = 0;
    if (std::optional<BuildOutcome> refusal = readPaceAndFont(
            {settings.paceText, u"Edit6"_s}, {settings.fontText, u"Edit7"_s}, pace, font)) {
        outcome.build = *refusal;
        return outcome;
    }
    // An attempt without a question would open an empty window that can only be finished.
    if (*count == 0) {
        outcome.build =
            refuseBuild(u"当前设置练习题为零,无法进行练习,请重新设置...."_s, u"Edit4"_s);
        return outcome;
    }
    if (*count < *start) {
        outcome.notice = PracticeMessage{u"您重新设置的题型,最后题目数不能从:"_s +
                                             settings.startText + u"开始,程序自动从第1题开始..."_s,
                                         {},
                                         Severity::Information};
        outcome.startNumber = 1;
    } else {
        outcome.startNumber = *start;
    }

    const QDateTime now = m_clock.now();
    Transaction transaction(m_db);
    m_db.exec(u"delete from tmp"_s);
    const SpecialSelection selection = selectSpecialSet(m_db, settings.criteria);
    const QString key = freeAttemptKey(m_db, now);
    // A search copies no earlier answer and no mark: its questions were found by their text,
    // not by what the user did with them.
    const bool fresh = settings.criteria.kind == SpecialKind::Search;
    Statement append = m_db.prepare(
        fresh ? u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_score)"
                u" select ?, p_id, ?, ?, p_score from test_page where p_id=? and page_id=?"
                u" limit 1"_s
              : u"insert into test_page"
                u" (page_id, p_id, p_answer, p_first_answer, p_mask, p_ok_mask, p_score)"
                u" select ?, p_id, ?, p_first_answer, p_mask, p_ok_mask, p_score from test_page"
                u" where p_id=? and page_id=? limit 1"_s);
    const int written = std::min(*count, int(selection.rows.size()));
    for (int i = 0; i < written; ++i) {
        const SelectedQuestion& question = selection.rows.at(i);
        QVariantList values{key, kUnanswered};
        if (fresh) {
            values.append(kUnanswered);
        }
        values << question.questionId << question.pageId;
        append.bindAll(values);
        append.execute();
        append.reset();
    }
    m_db.exec(kFillTmpSql, {key});
    transaction.commit();

    PracticeOpening& opening = outcome.build.opening;
    opening.pageId = key;
    opening.attemptKind = settings.attemptKind;
    opening.countdownText = settings.paceText;
    opening.questionCountText = QString::number(written);
    opening.startTimeText = now.toString(u"hh:mm:ss"_s);
    opening.questionTotal = written;
    opening.paceSeconds = pace;
    opening.paceTimerOn = settings.paceTicked && pace > 0;
    opening.clockTimerOn = true;
    opening.typeNumberText = QString::number(outcome.startNumber);
    opening.coverHidden = true;
    opening.fontSize = font;
    opening.questionSet = QuestionSetQuery::attempt(key);
    return outcome;
}

}  // namespace zr
