#include "exam/ExamResume.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "quiz/ElapsedClock.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kHint = u"提示信息"_s;

struct TextField {
    const char16_t* name;
    QString ExamOpening::*field;
};
struct NumberField {
    const char16_t* name;
    int ExamOpening::*field;
};
struct FlagField {
    const char16_t* name;
    bool ExamOpening::*field;
};

const TextField kTexts[] = {{u"pageId", &ExamOpening::pageId},
                            {u"attemptKind", &ExamOpening::attemptKind},
                            {u"startTimeText", &ExamOpening::startTimeText},
                            {u"statusLine", &ExamOpening::statusLine},
                            {u"remainingText", &ExamOpening::remainingText},
                            {u"banner", &ExamOpening::banner}};
const NumberField kNumbers[] = {{u"questionTotal", &ExamOpening::questionTotal},
                                {u"wholeScore", &ExamOpening::wholeScore},
                                {u"remainingMinutes", &ExamOpening::remainingMinutes},
                                {u"fontSize", &ExamOpening::fontSize}};
const FlagField kFlags[] = {{u"countdownOn", &ExamOpening::countdownOn},
                            {u"answerPanelShown", &ExamOpening::answerPanelShown},
                            {u"coverShown", &ExamOpening::coverShown},
                            {u"answerChoiceEnabled", &ExamOpening::answerChoiceEnabled}};

QString elapsedText(int seconds) {
    ElapsedClock clock;
    clock.resumeAt(seconds);
    return seconds > 0 ? clock.text() : u"0秒"_s;
}

int recordsLeft(Database& db, const QString& key) {
    return db
        .scalar(
            u"select count(*) from test_page d, ex_page_id c where d.page_id=?"
            u" and c.p_id=d.p_id"_s,
            {key})
        .toInt();
}

}  // namespace

QByteArray examOpeningData(const ExamOpening& opening) {
    QJsonObject o;
    for (const TextField& f : kTexts) {
        o[QString::fromUtf16(f.name)] = opening.*(f.field);
    }
    for (const NumberField& f : kNumbers) {
        o[QString::fromUtf16(f.name)] = opening.*(f.field);
    }
    for (const FlagField& f : kFlags) {
        o[QString::fromUtf16(f.name)] = opening.*(f.field);
    }
    o[u"scoreSum"_s] = opening.scoreSum;
    o[u"records"_s] = int(opening.records);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<ExamOpening> examOpeningFrom(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject o = document.object();
    ExamOpening opening;
    for (const TextField& f : kTexts) {
        const QJsonValue v = o.value(QString::fromUtf16(f.name));
        if (!v.isString()) {
            return std::nullopt;
        }
        opening.*(f.field) = v.toString();
    }
    for (const NumberField& f : kNumbers) {
        const QJsonValue v = o.value(QString::fromUtf16(f.name));
        if (!v.isDouble()) {
            return std::nullopt;
        }
        opening.*(f.field) = v.toInt();
    }
    for (const FlagField& f : kFlags) {
        const QJsonValue v = o.value(QString::fromUtf16(f.name));
        if (!v.isBool()) {
            return std::nullopt;
        }
        opening.*(f.field) = v.toBool();
    }
    const int records = o.value(u"records"_s).toInt(-1);
    if (!o.value(u"scoreSum"_s).isDouble() || records < int(ExamRecordFilter::All) ||
        records > int(ExamRecordFilter::Unanswered)) {
        return std::nullopt;
    }
    opening.scoreSum = o.value(u"scoreSum"_s).toDouble();
    opening.records = ExamRecordFilter(records);
    return opening;
}

void startExamResume(Database& db, const ExamOpening& opening, const QDateTime& now) {
    ResumePoint point;
    point.secondsLeft = opening.countdownOn ? opening.remainingMinutes * 60 : -1;
    startAttemptResume(db, AttemptRoom::Exam, opening.pageId, opening.attemptKind,
                       examOpeningData(opening), point, now);
}

ExamResumeOutcome prepareExamResume(Database& db, const UnfinishedAttempt& attempt) {
    ExamResumeOutcome outcome;
    const int left = recordsLeft(db, attempt.pageId);
    if (left == 0) {
        outcome.nothingLeft = true;
        outcome.message = Message{u"该考试的题目已不在题库中,无法继续,将直接交卷...."_s, kHint,
                                  Severity::Information};
        return outcome;
    }
    const std::optional<ExamOpening> kept = examOpeningFrom(attempt.opening);
    ResumePoint point = attempt.point;
    if (kept && kept->pageId == attempt.pageId) {
        outcome.opening = *kept;
    } else {
        // Without its settings the exam goes on untimed from its first record: a countdown
        // guessed from nothing could end it at once.
        outcome.opening = examOpening(attempt.pageId, attempt.attemptKind, attempt.touched,
                                      attempt.total, attempt.total, 0, u"0"_s, 0, 12);
        point = ResumePoint{1, 0, -1, attempt.point.answered};
        outcome.message =
            Message{u"该考试保存的进度已损坏,将从第一题继续考试...."_s, kHint, Severity::Warning};
    }
    if (point.position < 1 || point.position > attempt.total) {
        if (!outcome.message) {
            outcome.message = Message{u"该考试保存的题号已不存在,将从第一题继续考试...."_s, kHint,
                                      Severity::Warning};
        }
        point.position = 1;
    }
    point.elapsedSeconds = qMax(0, point.elapsedSeconds);
    if (!outcome.opening.countdownOn) {
        point.secondsLeft = -1;
    } else if (point.secondsLeft < 1) {
        // A countdown kept at its end still gives the candidate its time-out.
        point.secondsLeft = 1;
    }
    outcome.opening.resumeAt = point;
    return outcome;
}

ResultTexts finishUnfinishedExam(Database& db, const UnfinishedAttempt& attempt) {
    const std::optional<ExamOpening> kept = examOpeningFrom(attempt.opening);
    const int total = kept ? kept->questionTotal : attempt.total;
    const AttemptFigures figures = ExamSummary::figures(db, attempt.pageId, total);
    const QString elapsed = elapsedText(attempt.point.elapsedSeconds);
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
