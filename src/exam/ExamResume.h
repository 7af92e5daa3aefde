#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>

#include "exam/ExamBuilder.h"
#include "exam/ExamSummary.h"
#include "quiz/AttemptResume.h"
#include "storage/Database.h"

namespace zr {

/// Keeps a newly opened exam window's opening, at its first record with the whole countdown.
/// Read back, a value out of the window's range is bounded.
void startExamResume(Database& db, const ExamOpening& opening, const QDateTime& now);

/// What "继续" on an unfinished exam comes to. It ends at once, to be handed in, when none
/// of its questions is left in the bank or its countdown had run out.
using ExamResumeOutcome = ResumeOutcome<ExamOpening>;

/// Prepares the resume of `attempt`: the window opens on the stored question with the clock
/// and the countdown where they stood. A kept opening that cannot be read starts untimed at
/// the first record with a message instead.
ExamResumeOutcome prepareExamResume(Database& db, const UnfinishedAttempt& attempt);

/// "结束" on an unfinished exam, as "交卷" would end it: counts, writes the summary with the
/// stored clock, forgets the resume and returns the result panel's texts.
ResultTexts finishUnfinishedExam(Database& db, const UnfinishedAttempt& attempt);

}  // namespace zr
