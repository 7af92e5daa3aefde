#include "practice/WeakSpotDrill.h"

#include "quiz/AttemptKey.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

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

// The chapters in the order given (the weakest first), each in written order; the chapter
// ids are bound again, after those of the selection.
QString chapterOrder(int chapterCount) {
    QString order = u" order by case c.c_id"_s;
    for (int i = 0; i < chapterCount; ++i) {
        order += u" when ? then "_s + QString::number(i);
    }
    return order + u" end, c.rowid"_s;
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
                                         const SpecialSetSettings& fields,
                                         const BuildProgress& progress) {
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
    // The questions are read first, up to the count, so the progress knows its end; then
    // each gets its record and each record its working row, one by one.
    QList<NewRecord> taken;
    {
        const int chapters = int(chapterIds.size());
        QVariantList params = chapterValues(chapterIds) + chapterValues(chapterIds);
        params.append(count);
        Statement found = m_db.prepare(u"select c.p_id, c.p_score "_s + drillSelection(chapters) +
                                           chapterOrder(chapters) + u" limit ?"_s,
                                       params);
        while (found.next()) {
            taken.append({found.text(0), found.value(1)});
        }
    }
    if (taken.isEmpty()) {
        // Nothing is kept of a drill without a question; the working rows stay as they were.
        outcome.build = refuseBuild(u"所选章节没有错题和未做的题目,无需强化练习...."_s, {});
        return outcome;
    }
    const QString key = freeAttemptKey(m_db, now);
    const qint64 total = 2 * qint64(taken.size());
    qint64 done = 0;
    const auto report = [&] { return !progress || progress(++done, total); };
    m_db.exec(u"delete from tmp"_s);
    if (!writeNewRecords(m_db, key, taken, report) ||
        !fillWorkingRows(m_db, recordsByType(m_db, key), report)) {
        // The transaction ends unfinished: the last attempt's working rows come back.
        outcome.cancelled = true;
        return outcome;
    }
    transaction.commit();
    const int written = int(taken.size());

    PracticeOpening& opening = outcome.build.opening;
    opening.pageId = key;
    opening.attemptKind = kWeakSpotDrillKind;
    opening.windowCaption = kWeakSpotDrillKind;
    opening.setName = kWeakSpotDrillKind;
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
