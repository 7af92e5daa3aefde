#include "practice/SpecialSetBuilder.h"
#include "quiz/AttemptKey.h"

#include "platform/WholeNumber.h"
#include "storage/QuestionTextIndex.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kUnanswered = u"您还未做.."_s;

}  // namespace

std::optional<int> SpecialSetBuilder::writeAttempt(const SpecialCriteria& criteria,
                                                   const BoundQuery& query, const QString& key,
                                                   int count, const BuildProgress& progress) {
    // The selection is read first, up to the count, so the progress knows its end and a start
    // of a few hundred does not walk the whole course; then each selected record gets its new
    // record and each new record its working row, one by one, in the order one statement over
    // the selection would write them.
    QList<SelectedQuestion> selected;
    {
        Statement found = m_db.prepare(query.sql, query.params);
        while (selected.size() < count && found.next()) {
            if (!found.isNull(2)) {
                selected.append({found.text(0), found.text(2), found.text(1)});
            }
        }
    }
    const qint64 total = 2 * qint64(selected.size());
    qint64 done = 0;
    const auto report = [&] { return !progress || progress(++done, total); };
    // A search copies no earlier answer and no mark: its questions were found by their text,
    // not by what the user did with them.
    const bool fresh = criteria.kind == SpecialKind::Search;
    Statement append = m_db.prepare(
        u"insert into test_page"
        u" (page_id, p_id, p_answer, p_first_answer, p_mask, p_ok_mask, p_score)"
        u" select ?, p_id, ?, "_s +
        (fresh ? u"?, 0, 0"_s : u"p_first_answer, p_mask, p_ok_mask"_s) +
        u", p_score from test_page where p_id=? and page_id=? limit ?"_s);
    int written = 0;
    for (const SelectedQuestion& question : selected) {
        if (written >= count) {
            break;
        }
        QVariantList params{key, kUnanswered};
        if (fresh) {
            params.append(kUnanswered);
        }
        params << question.questionId << question.pageId << count - written;
        append.bindAll(params);
        written += append.execute();
        append.reset();
        if (!report()) {
            return std::nullopt;
        }
    }
    QList<qint64> records;
    Statement rowids =
        m_db.prepare(u"select rowid from test_page where page_id=?"_s + kWrittenOrder, {key});
    while (rowids.next()) {
        records.append(rowids.integer(0));
    }
    if (!fillWorkingRows(m_db, records, report)) {
        return std::nullopt;
    }
    return written;
}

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

SpecialBuildOutcome SpecialSetBuilder::build(const SpecialSetSettings& settings,
                                             const BuildProgress& progress) {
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
    // A selection of its own (the mistake book's, the daily review's) is drawn the same way.
    const BoundQuery selection =
        settings.selection ? *settings.selection : specialSetQuery(m_db, settings.criteria);
    const std::optional<int> written =
        writeAttempt(settings.criteria, selection, key, count, progress);
    if (!written) {
        // The transaction ends unfinished: the last attempt's working rows come back.
        outcome.cancelled = true;
        return outcome;
    }
    transaction.commit();

    PracticeOpening& opening = outcome.build.opening;
    opening.pageId = key;
    opening.attemptKind = settings.attemptKind;
    opening.countdownText = settings.paceText;
    opening.questionCountText = QString::number(*written);
    opening.startTimeText = now.toString(u"hh:mm:ss"_s);
    opening.questionTotal = *written;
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
