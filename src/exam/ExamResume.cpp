#include "exam/ExamResume.h"

#include <limits>

#include "exam/ExamRecordSet.h"
#include "quiz/ElapsedClock.h"
#include "quiz/OpeningCodec.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kNoun = u"考试"_s;
const QString kHint = u"提示信息"_s;

// What the exam window reads from its opening beyond what every opening has, with the ranges
// the window works with.
const auto kFields = [](auto& io, ExamOpening& o) {
    attemptOpeningFields(io, o);
    io.flag(u"countdownOn"_s, o.countdownOn);
    io.number(u"remainingMinutes"_s, o.remainingMinutes, 0, kMostClockSeconds / 60);
    io.text(u"remainingText"_s, o.remainingText);
    io.number(u"fontSize"_s, o.fontSize, kExamMinFont, kExamMaxFont);
    io.text(u"statusLine"_s, o.statusLine);
    io.fraction(u"scoreSum"_s, o.scoreSum);
    io.number(u"wholeScore"_s, o.wholeScore, 0, std::numeric_limits<int>::max());
    int records = int(o.records);
    io.choice(u"records"_s, records, int(ExamRecordFilter::Unanswered) + 1);
    o.records = ExamRecordFilter(records);
    io.flag(u"answerPanelShown"_s, o.answerPanelShown);
    io.flag(u"coverShown"_s, o.coverShown);
    io.flag(u"answerChoiceEnabled"_s, o.answerChoiceEnabled);
    io.text(u"banner"_s, o.banner);
};

int questionsLeft(Database& db, const QString& key) {
    return db
        .scalar(
            u"select count(*) from test_page d, ex_page_id c where d.page_id=?"
            u" and c.p_id=d.p_id"_s,
            {key})
        .toInt();
}

QString filtered(ExamRecordFilter filter) {
    const QString condition = ExamRecordSet::condition(filter);
    return condition.isEmpty() ? QString() : u" and "_s + condition;
}

// The records the window browses: every one, also those whose question has gone.
int recordCount(Database& db, const QString& key, ExamRecordFilter filter) {
    return db
        .scalar(u"select count(*) from test_page d where d.page_id=?"_s + filtered(filter), {key})
        .toInt();
}

// Where the record of `questionId` stands among them, in the order they were appended;
// nullopt when the window does not browse it.
std::optional<int> recordPosition(Database& db, const QString& key, const QString& questionId,
                                  ExamRecordFilter filter) {
    if (questionId.isEmpty()) {
        return std::nullopt;
    }
    // The highest record up to the kept one that the filter passes is the kept one only when
    // the filter passes it too.
    const QVariant position = db.scalar(
        u"select count(*) from test_page k, test_page d where k.page_id=?1 and k.p_id=?2"
        u" and d.page_id=?1 and d.rowid<=k.rowid"_s +
            filtered(filter) + u" group by k.rowid having max(d.rowid)=k.rowid"_s,
        {key, questionId});
    return position.isNull() ? std::nullopt : std::optional<int>(position.toInt());
}

}  // namespace

void startExamResume(Database& db, const ExamOpening& opening, const QDateTime& now) {
    ResumePoint point;
    point.secondsLeft = opening.countdownOn ? opening.remainingMinutes * 60 : -1;
    startAttemptResume(db, AttemptRoom::Exam, opening.pageId, opening.attemptKind,
                       writeOpening(opening, kFields), point, now);
}

ExamResumeOutcome prepareExamResume(Database& db, const UnfinishedAttempt& attempt) {
    if (questionsLeft(db, attempt.pageId) == 0) {
        ExamResumeOutcome outcome;
        outcome.endsNow = true;
        outcome.message = Message{u"该考试的题目已不在题库中,无法继续,将直接交卷...."_s, kHint,
                                  Severity::Information};
        return outcome;
    }
    // Without its settings the exam goes on untimed: a countdown guessed from nothing could
    // end it at once.
    ExamResumeOutcome outcome = keptOrPlainOpening<ExamOpening>(
        attempt, kFields,
        [&] {
            return examOpening(attempt.pageId, attempt.attemptKind, attempt.touched, attempt.total,
                               attempt.total, 0, u"0"_s, 0, 12);
        },
        kNoun);
    ResumePoint& point = *outcome.opening.resumeAt;
    if (!outcome.opening.countdownOn) {
        point.secondsLeft = -1;
    } else if (point.secondsLeft <= 0) {
        // The time ran out before the exam was handed in (a kill under the time-out's
        // message, say): it is handed in now, not given its time again.
        outcome.endsNow = true;
        outcome.message =
            Message{u"该考试的时间已用完,将直接交卷...."_s, kHint, Severity::Information};
        return outcome;
    } else {
        point.secondsLeft = qMin(point.secondsLeft, outcome.opening.remainingMinutes * 60);
    }
    const ExamRecordFilter filter = outcome.opening.records;
    const std::optional<Message> placed =
        placeResumePoint(point, recordCount(db, attempt.pageId, filter),
                         recordPosition(db, attempt.pageId, point.questionId, filter), kNoun);
    if (!outcome.message) {
        outcome.message = placed;
    }
    return outcome;
}

ResultTexts finishUnfinishedExam(Database& db, const UnfinishedAttempt& attempt) {
    const std::optional<ExamOpening> kept = keptOpening<ExamOpening>(attempt, kFields);
    const int total = kept ? kept->questionTotal : attempt.total;
    const AttemptFigures figures = ExamSummary::figures(db, attempt.pageId, total);
    ElapsedClock clock(kExamClockZero);
    clock.resumeAt(attempt.point.elapsedSeconds);
    const QString elapsed = clock.text();
    ExamSummary::write(db, attempt.pageId, attempt.total, figures, elapsed, attempt.attemptKind);
    forgetAttemptResume(db, attempt.pageId);
    ResultTexts texts = ExamSummary::resultTexts(
        figures, total, attempt.attemptKind,
        {attempt.courseName, attempt.sectionName, kept ? kept->startTimeText : QString(), elapsed},
        ExamEnd::HandIn);
    texts.pageId = attempt.pageId;
    texts.attemptKind = attempt.attemptKind;
    return texts;
}

}  // namespace zr
