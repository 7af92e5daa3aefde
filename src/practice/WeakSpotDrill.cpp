#include "practice/WeakSpotDrill.h"

#include "quiz/AttemptKey.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kUnanswered = u"您还未做.."_s;

// The questions of the chapters bound first whose latest answered record, if any, is not
// right; the chapter ids are bound as the statement's first values.
QString drillSelection(int chapterCount) {
    QStringList marks;
    for (int i = 0; i < chapterCount; ++i) {
        marks << u"?"_s;
    }
    return u"from ex_page_id c where c.c_id in ("_s + marks.join(u',') +
           // The "+" keeps the engine on the index by question and attempt; led by the
           // answered flag it would walk every answered record for each question.
           u") and coalesce((select k.p_real_yn from test_page k where k.p_id=c.p_id"
           u" and +k.p_do_yn=1 order by k.page_id desc limit 1), 0)=0"_s;
}

QVariantList chapterValues(const QStringList& chapterIds) {
    QVariantList values;
    for (const QString& id : chapterIds) {
        values << id;
    }
    return values;
}

}  // namespace

int WeakSpotDrill::available(const QStringList& chapterIds) {
    if (chapterIds.isEmpty()) {
        return 0;
    }
    return m_db
        .scalar(u"select count(*) "_s + drillSelection(int(chapterIds.size())),
                chapterValues(chapterIds))
        .toInt();
}

SpecialBuildOutcome WeakSpotDrill::build(const QStringList& chapterIds,
                                         const SpecialSetSettings& fields) {
    SpecialBuildOutcome outcome;
    int count = 0;
    int pace = 0;
    int font = 0;
    if (!SpecialSetBuilder::readFields(fields, outcome, count, pace, font)) {
        return outcome;
    }
    if (chapterIds.isEmpty()) {
        outcome.build = refuseBuild(u"请先选择要强化练习的章节...."_s, {});
        return outcome;
    }
    const QDateTime now = m_clock.now();
    Transaction transaction(m_db);
    const QString key = freeAttemptKey(m_db, now);
    QVariantList params{key, kUnanswered, kUnanswered};
    params += chapterValues(chapterIds);
    params.append(count);
    const int written = m_db.exec(
        u"insert into test_page (page_id, p_id, p_answer, p_first_answer, p_score)"
        u" select ?, c.p_id, ?, ?, c.p_score "_s +
            drillSelection(int(chapterIds.size())) + u" order by c.rowid limit ?"_s,
        params);
    if (written == 0) {
        // Nothing is kept of a drill without a question; the working rows stay as they were.
        outcome.build = refuseBuild(u"所选章节没有错题和未做的题目,无需强化练习...."_s, {});
        return outcome;
    }
    m_db.exec(u"delete from tmp"_s);
    m_db.exec(kFillTmpByTypeSql, {key});
    transaction.commit();

    PracticeOpening& opening = outcome.build.opening;
    opening.pageId = key;
    opening.attemptKind = kWeakSpotDrillKind;
    opening.windowCaption = kWeakSpotDrillKind;
    opening.countdownText = fields.paceText;
    opening.questionCountText = QString::number(written);
    opening.startTimeText = now.toString(u"hh:mm:ss"_s);
    opening.questionTotal = written;
    opening.paceSeconds = pace;
    opening.paceTimerOn = fields.paceTicked && pace > 0;
    opening.clockTimerOn = true;
    opening.typeNumberText = QString::number(outcome.startNumber);
    opening.fontSize = font;
    opening.questionSet = QuestionSetQuery::attempt(key);
    return outcome;
}

}  // namespace zr
