#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "quiz/AttemptResume.h"

namespace zr {

/// Which rows of tmp a practice window browses: an optional condition with its bound values,
/// and whether the rows come grouped by type. Within a type, and in an ungrouped set, rows
/// keep the order in which they were written.
struct QuestionSetQuery {
    QString condition;  ///< SQL after "where", with ? for every value; empty for all rows
    QVariantList params;
    bool byType = true;
    /// The attempt the window works on; its finishing needs it even when the set is empty.
    QString attemptKey;

    /// The rows of one attempt, grouped by type: what a new practice shows.
    static QuestionSetQuery attempt(const QString& key) {
        return {QStringLiteral("page_id=?"), {key}, true, key};
    }
};

/// Everything a caller sets on a new practice window before showing it. Builders return
/// this so that opening the window is a plain copy of values onto it.
struct PracticeOpening {
    QString pageId;         ///< the attempt key; becomes current_page_id
    QString attemptKind;    ///< "章节练习" and the like
    QString windowCaption;  ///< the window title
    /// The name of a set of our own (the daily review, a drill, the mistake book's practice),
    /// which the result shows where a chapter would be; empty for a chapter's attempt.
    QString setName;
    QString countdownText;      ///< Label24
    QString questionCountText;  ///< Label27
    QString startTimeText;      ///< Label33, "hh:mm:ss"
    int questionTotal = 0;
    int paceSeconds = 0;
    bool paceTimerOn = false;         ///< Timer1
    bool clockTimerOn = true;         ///< Timer2
    QString typeNumberText;           ///< Label28 until the first refresh replaces it
    bool answerPanelVisible = false;  ///< Panel5
    bool coverHidden = false;         ///< Panel1 hidden, so earlier answers show
    bool showAnswerEnabled = true;    ///< SpeedButton9
    int fontSize = 12;                ///< 0 stands for 12
    QuestionSetQuery questionSet;
    /// Set when the window takes up an unfinished attempt: the question it opens on and its
    /// clock; a new attempt starts at the first question with the clock at 0.
    std::optional<ResumePoint> resumeAt;

    /// The point size the question texts take.
    int effectiveFontSize() const { return fontSize == 0 ? 12 : fontSize; }
};

}  // namespace zr
