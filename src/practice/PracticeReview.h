#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/Message.h"
#include "practice/PracticeOpening.h"
#include "storage/Database.h"

namespace zr {

/// The five ways back into a finished practice, one per button of the result panel.
enum class ReviewKind {
    AllAnswers,  ///< SpeedButton16 "查看所有答案"
    Wrong,       ///< SpeedButton13 "查看错题"
    Right,       ///< SpeedButton14 "查看对题"
    Unanswered,  ///< SpeedButton17 "未做题目"
    Restart,     ///< SpeedButton15 "重新练习"
};

/// What a review button comes to: a message instead of a window, or the window to open with
/// the picture that says which review it is (a program-folder file, empty for none).
struct ReviewOutcome {
    std::optional<Message> refusal;
    PracticeOpening opening;
    QString picture;
};

/// What the window of every review shares: the attempt, its kind, the countdown text and the
/// time the review starts.
struct ReviewContext {
    QString attemptKey;
    QString attemptKind;
    QString countdownText;  ///< auto_time
    QDateTime now;
};

/// Prepares a review of the attempt `context.attemptKey`. "重新练习" first resets the attempt
/// to unanswered, in one transaction, refilling tmp when it holds none of the attempt's rows.
ReviewOutcome prepareReview(Database& db, ReviewKind kind, const ReviewContext& context);

}  // namespace zr
