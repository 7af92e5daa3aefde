#include "practice/SpecialSetBuilder.h"
#include "quiz/AttemptKey.h"

#include "platform/WholeNumber.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kUnanswered = u"您还未做.."_s;

}  // namespace

bool SpecialSetBuilder::readFields(const SpecialSetSettings& settings, SpecialBuildOutcome& outcome,
                                   int& count, int& pace, int& font) {
    const std::optional<int> countNumber = parseWholeNumber(settings.countText);
    if (!countNumber || *countNumber < 0) {
        outcome.build = refuseBuild(u"练习题数必须是不小于零的整数,请重新设置...."_s, u"Edit4"_s);
        return false;
    }
    const std::optional<int> start = parseWholeNumber(settings.startText);
    if (!start) {
        outcome.build = refuseBuild(u"开始题号必须是整数,请重新设置...."_s, u"Edit5"_s);
        return false;
    }
    if (std::optional<BuildOutcome> refusal = readPaceAndFont(
            {settings.paceText, u"Edit6"_s}, {settings.fontText, u"Edit7"_s}, pace, font)) {
        outcome.build = *refusal;
        return false;
    }
    // An attempt without a question would open an empty window that can only be finished.
    if (*countNumber == 0) {
        outcome.build =
            refuseBuild(u"当前设置练习题为零,无法进行练习,请重新设置...."_s, u"Edit4"_s);
        return false;
    }
    if (*countNumber < *start) {
        outcome.notice = Message{u"您重新设置的题型,最后题目数不能从:"_s + settings.startText +
                                     u"开始,程序自动从第1题开始..."_s,
                                 {},
                                 Severity::Information};
        outcome.startNumber = 1;
    } else {
        outcome.startNumber = *start;
    }
    count = *countNumber;
    return true;
}

SpecialBuildOutcome SpecialSetBuilder::build(const SpecialSetSettings& settings) {
    SpecialBuildOutcome outcome;
    int count = 0;
    int pace = 0;
    int font = 0;
    if (!readFields(settings, outcome, count, pace, font)) {
        return outcome;
    }

    const QDateTime now = m_clock.now();
    Transaction transaction(m_db);
    m_db.exec(u"delete from tmp"_s);
    const QString key = freeAttemptKey(m_db, now);
    // One statement walks the selection and appends a record for each of its first `count`
    // questions, so a set of tens of thousands is built as fast as one of a few. A question
    // without a qualifying record has a null page_id there and joins no record.
    const BoundQuery selection = specialSetQuery(settings.criteria);
    // A search copies no earlier answer and no mark: its questions were found by their text,
    // not by what the user did with them.
    const bool fresh = settings.criteria.kind == SpecialKind::Search;
    QVariantList params{key, kUnanswered};
    if (fresh) {
        params.append(kUnanswered);
    }
    params += selection.params;
    params.append(count);
    const int written = m_db.exec(
        u"insert into test_page"
        u" (page_id, p_id, p_answer, p_first_answer, p_mask, p_ok_mask, p_score)"
        u" select ?, k.p_id, ?, "_s +
            (fresh ? u"?, 0, 0"_s : u"k.p_first_answer, k.p_mask, k.p_ok_mask"_s) +
            u", k.p_score from ("_s + selection.sql +
            u") s, test_page k where k.p_id=s.p_id and k.page_id=s.p limit ?"_s,
        params);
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
