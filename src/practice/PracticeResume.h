#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>

#include "practice/PracticeOpening.h"
#include "quiz/AttemptResume.h"
#include "quiz/ResultTexts.h"
#include "storage/Database.h"

namespace zr {

/// The opening as it is kept for a later resume. Read back, a value out of the window's range
/// is bounded, and a text that is not a whole opening (a damaged or half-written row) counts
/// as no opening.
QByteArray practiceOpeningData(const PracticeOpening& opening);

/// Keeps a newly opened practice window's opening, at its first question.
void startPracticeResume(Database& db, const PracticeOpening& opening, const QDateTime& now);

/// What "继续" on an unfinished practice comes to. It ends at once, to be finished, when none
/// of its questions is left in the bank.
using PracticeResumeOutcome = ResumeOutcome<PracticeOpening>;

/// Prepares the resume of `attempt`: brings its working rows back from its answer records
/// (the rows of questions an update removed stay away) and places the window at the stored
/// question and clock, its count the questions left. A kept opening that cannot be read
/// starts at the first question with a message instead.
PracticeResumeOutcome preparePracticeResume(Database& db, const UnfinishedAttempt& attempt);

/// "结束" on an unfinished practice, as "退出练习" would end it: counts its records, writes
/// the summary with the stored clock, forgets the resume and returns the result panel's texts.
ResultTexts finishUnfinishedPractice(Database& db, const UnfinishedAttempt& attempt);

}  // namespace zr
