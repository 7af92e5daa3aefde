#pragma once

#include <QDateTime>
#include <QString>

#include "exam/ExamBuilder.h"
#include "storage/Database.h"

namespace zr {

/// The five ways back into a finished exam, one per button of the result box.
enum class ExamReviewKind {
    AllAnswers,  ///< SpeedButton37 "查看所有答案"
    Wrong,       ///< SpeedButton34 "查看错题"
    Right,       ///< SpeedButton35 "查看对题"
    Unanswered,  ///< SpeedButton38 "未做题目"
    Resit,       ///< SpeedButton36 "重新考试"
};

/// The finished attempt and the exam panel's fields a review reads.
struct ExamReviewContext {
    QString pageId;
    QString attemptKind;  ///< the kind the main window holds; a re-sit sets its own
    QString minutesText;  ///< Edit11
    QString fontText;     ///< Edit10
    QDateTime now;
};

/// Prepares a review window over the chosen records of `context.pageId`, or a re-sit of the
/// whole attempt under the same key. Refuses, changing nothing, on bad minutes or font, and
/// with the review's message when a checked set is empty (the message has no caption: the
/// program's title goes there). A re-sit resets every record to unanswered in one
/// transaction; marks, first answers and points stay.
ExamBuildOutcome prepareExamReview(Database& db, ExamReviewKind kind,
                                   const ExamReviewContext& context);

}  // namespace zr
