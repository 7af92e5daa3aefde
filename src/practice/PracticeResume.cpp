#include "practice/PracticeResume.h"

#include "practice/PracticeSettings.h"
#include "practice/PracticeSummary.h"
#include "practice/QuestionSet.h"
#include "quiz/AttemptSummary.h"
#include "quiz/ElapsedClock.h"
#include "quiz/OpeningCodec.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kNoun = u"练习"_s;

// What the practice window reads from its opening beyond what every opening has, with the
// ranges the window works with.
const auto kFields = [](auto& io, PracticeOpening& o) {
    attemptOpeningFields(io, o);
    io.text(u"windowCaption"_s, o.windowCaption);
    io.number(u"paceSeconds"_s, o.paceSeconds, 0, kMostClockSeconds);
    io.flag(u"paceTimerOn"_s, o.paceTimerOn);
    io.text(u"countdownText"_s, o.countdownText);
    io.flag(u"clockTimerOn"_s, o.clockTimerOn);
    io.text(u"questionCountText"_s, o.questionCountText);
    io.text(u"typeNumberText"_s, o.typeNumberText);
    // 0 stands for the default size, any other value is a size the spinner offers.
    io.number(u"fontSize"_s, o.fontSize, 0, kMaxFontSize);
    if (o.fontSize != 0) {
        o.fontSize = qMax(o.fontSize, kMinFontSize);
    }
    io.flag(u"answerPanelVisible"_s, o.answerPanelVisible);
    io.flag(u"coverHidden"_s, o.coverHidden);
    io.flag(u"showAnswerEnabled"_s, o.showAnswerEnabled);
    QuestionSetQuery& set = o.questionSet;
    io.text(u"condition"_s, set.condition);
    QStringList params;
    for (const QVariant& param : set.params) {
        params << param.toString();
    }
    io.texts(u"params"_s, params);
    set.params = QVariantList(params.begin(), params.end());
    // The set must count its placeholders' values, or the window's first read would fail.
    io.check(set.condition.count(u'?') == set.params.size());
    io.flag(u"byType"_s, set.byType);
    io.text(u"attemptKey"_s, set.attemptKey);
};

// A window on the attempt's whole set at its first question: what a damaged row falls back to.
PracticeOpening plainOpening(const UnfinishedAttempt& attempt) {
    PracticeOpening o;
    o.pageId = attempt.pageId;
    o.attemptKind = attempt.attemptKind;
    o.windowCaption = attempt.attemptKind;
    o.questionCountText = QString::number(attempt.total);
    o.questionTotal = attempt.total;
    o.typeNumberText = u"1"_s;
    o.questionSet = QuestionSetQuery::attempt(attempt.pageId);
    return o;
}

}  // namespace

QByteArray practiceOpeningData(const PracticeOpening& opening) {
    return writeOpening(opening, kFields);
}

void startPracticeResume(Database& db, const PracticeOpening& opening, const QDateTime& now) {
    startAttemptResume(db, AttemptRoom::Practice, opening.pageId, opening.attemptKind,
                       practiceOpeningData(opening), ResumePoint{}, now);
}

PracticeResumeOutcome preparePracticeResume(Database& db, const UnfinishedAttempt& attempt) {
    PracticeResumeOutcome outcome = keptOrPlainOpening<PracticeOpening>(
        attempt, kFields, [&] { return plainOpening(attempt); }, kNoun);
    {
        // The working rows come back from the answer records, which every answer and mark
        // reaches; rows of questions removed since no longer join and stay away.
        Transaction transaction(db);
        db.exec(u"delete from tmp where page_id=?"_s, {attempt.pageId});
        db.exec(kFillTmpSql, {attempt.pageId});
        transaction.commit();
    }
    const QuestionSetQuery& set = outcome.opening.questionSet;
    const int left = QuestionSet::countOf(db, set);
    if (left == 0) {
        outcome.endsNow = true;
        outcome.message = Message{u"该练习的题目已不在题库中,无法继续,将直接结束练习...."_s,
                                  u"提示信息"_s, Severity::Information};
        return outcome;
    }
    // The side panel counts what the window browses, not what the attempt started with.
    outcome.opening.questionTotal = left;
    outcome.opening.questionCountText = QString::number(left);
    ResumePoint& point = *outcome.opening.resumeAt;
    const std::optional<Message> placed =
        placeResumePoint(point, left, QuestionSet::positionOf(db, set, point.questionId), kNoun);
    if (!outcome.message) {
        outcome.message = placed;
    }
    return outcome;
}

ResultTexts finishUnfinishedPractice(Database& db, const UnfinishedAttempt& attempt) {
    const AttemptFigures figures = countAttempt(db, attempt.pageId);
    ElapsedClock clock;
    clock.resumeAt(attempt.point.elapsedSeconds);
    const QString elapsed = clock.text();
    writeSummary(db, attempt.pageId, figures, elapsed, attempt.attemptKind);
    forgetAttemptResume(db, attempt.pageId);
    const std::optional<PracticeOpening> kept = keptOpening<PracticeOpening>(attempt, kFields);
    const PracticeOpening opening = kept ? *kept : plainOpening(attempt);
    ResultTexts texts = PracticeSummary::panelTexts(
        figures, {attempt.courseName, attempt.sectionName, opening.startTimeText, elapsed,
                  opening.questionCountText});
    texts.pageId = attempt.pageId;
    texts.attemptKind = attempt.attemptKind;
    return texts;
}

}  // namespace zr
