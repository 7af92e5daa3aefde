#include "practice/PracticeResume.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "practice/PracticeSummary.h"
#include "quiz/AttemptSummary.h"
#include "quiz/ElapsedClock.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kHint = u"提示信息"_s;

// Every field a window reads from its opening; a kept row missing one is not trusted.
const QStringList kTextFields{u"pageId"_s,         u"attemptKind"_s,       u"windowCaption"_s,
                              u"countdownText"_s,  u"questionCountText"_s, u"startTimeText"_s,
                              u"typeNumberText"_s, u"condition"_s,         u"attemptKey"_s};

QStringList textsOf(const PracticeOpening& o) {
    return {o.pageId,         o.attemptKind,           o.windowCaption,
            o.countdownText,  o.questionCountText,     o.startTimeText,
            o.typeNumberText, o.questionSet.condition, o.questionSet.attemptKey};
}

QString* textField(PracticeOpening& o, int i) {
    QString* fields[] = {&o.pageId,         &o.attemptKind,           &o.windowCaption,
                         &o.countdownText,  &o.questionCountText,     &o.startTimeText,
                         &o.typeNumberText, &o.questionSet.condition, &o.questionSet.attemptKey};
    return fields[i];
}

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

QString elapsedText(int seconds) {
    ElapsedClock clock;
    clock.resumeAt(seconds);
    return clock.text();
}

}  // namespace

QByteArray practiceOpeningData(const PracticeOpening& opening) {
    QJsonObject o;
    const QStringList texts = textsOf(opening);
    for (qsizetype i = 0; i < kTextFields.size(); ++i) {
        o[kTextFields[i]] = texts[i];
    }
    o[u"questionTotal"_s] = opening.questionTotal;
    o[u"paceSeconds"_s] = opening.paceSeconds;
    o[u"paceTimerOn"_s] = opening.paceTimerOn;
    o[u"clockTimerOn"_s] = opening.clockTimerOn;
    o[u"answerPanelVisible"_s] = opening.answerPanelVisible;
    o[u"coverHidden"_s] = opening.coverHidden;
    o[u"showAnswerEnabled"_s] = opening.showAnswerEnabled;
    o[u"fontSize"_s] = opening.fontSize;
    o[u"byType"_s] = opening.questionSet.byType;
    o[u"params"_s] = QJsonArray::fromStringList([&] {
        QStringList params;
        for (const QVariant& param : opening.questionSet.params) {
            params << param.toString();
        }
        return params;
    }());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<PracticeOpening> practiceOpeningFrom(const QByteArray& data) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    const QJsonObject o = document.object();
    PracticeOpening opening;
    for (qsizetype i = 0; i < kTextFields.size(); ++i) {
        const QJsonValue value = o.value(kTextFields[i]);
        if (!value.isString()) {
            return std::nullopt;
        }
        *textField(opening, int(i)) = value.toString();
    }
    const QStringList numbers{u"questionTotal"_s, u"paceSeconds"_s, u"fontSize"_s};
    const QStringList flags{u"paceTimerOn"_s, u"clockTimerOn"_s,      u"answerPanelVisible"_s,
                            u"coverHidden"_s, u"showAnswerEnabled"_s, u"byType"_s};
    for (const QString& name : numbers) {
        if (!o.value(name).isDouble()) {
            return std::nullopt;
        }
    }
    for (const QString& name : flags) {
        if (!o.value(name).isBool()) {
            return std::nullopt;
        }
    }
    if (!o.value(u"params"_s).isArray()) {
        return std::nullopt;
    }
    opening.questionTotal = o.value(u"questionTotal"_s).toInt();
    opening.paceSeconds = o.value(u"paceSeconds"_s).toInt();
    opening.fontSize = o.value(u"fontSize"_s).toInt();
    opening.paceTimerOn = o.value(u"paceTimerOn"_s).toBool();
    opening.clockTimerOn = o.value(u"clockTimerOn"_s).toBool();
    opening.answerPanelVisible = o.value(u"answerPanelVisible"_s).toBool();
    opening.coverHidden = o.value(u"coverHidden"_s).toBool();
    opening.showAnswerEnabled = o.value(u"showAnswerEnabled"_s).toBool();
    opening.questionSet.byType = o.value(u"byType"_s).toBool();
    for (const QJsonValue& param : o.value(u"params"_s).toArray()) {
        opening.questionSet.params << param.toString();
    }
    // The set must count its placeholders' values, or the window's first read would fail.
    if (opening.questionSet.condition.count(u'?') != opening.questionSet.params.size()) {
        return std::nullopt;
    }
    return opening;
}

void startPracticeResume(Database& db, const PracticeOpening& opening, const QDateTime& now) {
    startAttemptResume(db, AttemptRoom::Practice, opening.pageId, opening.attemptKind,
                       practiceOpeningData(opening), ResumePoint{}, now);
}

PracticeResumeOutcome preparePracticeResume(Database& db, const UnfinishedAttempt& attempt) {
    PracticeResumeOutcome outcome;
    const std::optional<PracticeOpening> kept = practiceOpeningFrom(attempt.opening);
    ResumePoint point = attempt.point;
    if (kept && kept->pageId == attempt.pageId) {
        outcome.opening = *kept;
    } else {
        outcome.opening = plainOpening(attempt);
        point = ResumePoint{1, 0, -1, attempt.point.answered};
        outcome.message =
            Message{u"该练习保存的进度已损坏,将从第一题继续练习...."_s, kHint, Severity::Warning};
    }
    {
        // The working rows come back from the answer records, which every answer and mark
        // reaches; rows of questions removed since no longer join and stay away.
        Transaction transaction(db);
        db.exec(u"delete from tmp where page_id=?"_s, {attempt.pageId});
        db.exec(kFillTmpSql, {attempt.pageId});
        transaction.commit();
    }
    const int left =
        db.scalar(u"select count(*) from tmp where page_id=?"_s, {attempt.pageId}).toInt();
    if (left == 0) {
        outcome.nothingLeft = true;
        outcome.message = Message{u"该练习的题目已不在题库中,无法继续,将直接结束练习...."_s, kHint,
                                  Severity::Information};
        return outcome;
    }
    if (point.position < 1 || point.position > left) {
        if (!outcome.message) {
            outcome.message = Message{u"该练习保存的题号已不存在,将从第一题继续练习...."_s, kHint,
                                      Severity::Warning};
        }
        point.position = 1;
    }
    point.elapsedSeconds = qMax(0, point.elapsedSeconds);
    outcome.opening.resumeAt = point;
    return outcome;
}

ResultTexts finishUnfinishedPractice(Database& db, const UnfinishedAttempt& attempt) {
    const AttemptFigures figures = countAttempt(db, attempt.pageId);
    const QString elapsed = elapsedText(attempt.point.elapsedSeconds);
    writeSummary(db, attempt.pageId, figures, elapsed, attempt.attemptKind);
    forgetAttemptResume(db, attempt.pageId);
    const std::optional<PracticeOpening> kept = practiceOpeningFrom(attempt.opening);
    const PracticeOpening opening = kept ? *kept : plainOpening(attempt);
    ResultTexts texts = PracticeSummary::panelTexts(
        figures, {attempt.courseName, attempt.sectionName, opening.startTimeText, elapsed,
                  opening.questionCountText});
    texts.pageId = attempt.pageId;
    texts.attemptKind = attempt.attemptKind;
    return texts;
}

}  // namespace zr
