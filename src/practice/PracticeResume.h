#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>

#include "platform/Message.h"
#include "practice/PracticeOpening.h"
#include "quiz/AttemptResume.h"
#include "quiz/ResultTexts.h"
#include "storage/Database.h"

namespace zr {

/// The opening as it is kept for a later resume, and read back; nullopt for a text that is
/// not a whole opening (a damaged or half-written row).
QByteArray practiceOpeningData(const PracticeOpening& opening);
std::optional<PracticeOpening> practiceOpeningFrom(const QByteArray& data);

/// Keeps a newly opened practice window's opening, at its first question.
void startPracticeResume(Database& db, const PracticeOpening& opening, const QDateTime& now);

/// What "继续" on an unfinished practice comes to: the window to open where the user was,
/// possibly after a message, or, when none of its questions is left in the bank, a message
/// and no window (the attempt is then to be finished).
struct PracticeResumeOutcome {
    std::optional<Message> message;
    bool nothingLeft = false;
    PracticeOpening opening;
};

/// Prepares the resume of `attempt`: brings its working rows back from its answer records
/// (the rows of questions an update removed stay away) and places the window at the stored
/// question and clock. A kept opening that cannot be read, or a position past the questions
/// left, starts at the first question with a message instead.
PracticeResumeOutcome preparePracticeResume(Database& db, const UnfinishedAttempt& attempt);

/// "结束" on an unfinished practice, as "退出练习" would end it: counts its records, writes
/// the summary with the stored clock, forgets the resume and returns the result panel's texts.
ResultTexts finishUnfinishedPractice(Database& db, const UnfinishedAttempt& attempt);

}  // namespace zr
