#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>

#include "exam/ExamBuilder.h"
#include "exam/ExamSummary.h"
#include "platform/Message.h"
#include "quiz/AttemptResume.h"
#include "storage/Database.h"

namespace zr {

/// The exam opening as it is kept for a later resume, and read back; nullopt for a text that
/// is not a whole opening (a damaged or half-written row).
QByteArray examOpeningData(const ExamOpening& opening);
std::optional<ExamOpening> examOpeningFrom(const QByteArray& data);

/// Keeps a newly opened exam window's opening, at its first record with the whole countdown.
void startExamResume(Database& db, const ExamOpening& opening, const QDateTime& now);

/// What "继续" on an unfinished exam comes to: the window to open where the candidate was,
/// possibly after a message, or, when none of its questions is left in the bank, a message
/// and no window (the exam is then to be handed in).
struct ExamResumeOutcome {
    std::optional<Message> message;
    bool nothingLeft = false;
    ExamOpening opening;
};

/// Prepares the resume of `attempt`: the window opens on the stored record with the clock and
/// the countdown where they stood. A kept opening that cannot be read, or a position past the
/// records, starts at the first record with a message instead.
ExamResumeOutcome prepareExamResume(Database& db, const UnfinishedAttempt& attempt);

/// "结束" on an unfinished exam, as "交卷" would end it: counts, writes the summary with the
/// stored clock, forgets the resume and returns the result panel's texts.
ResultTexts finishUnfinishedExam(Database& db, const UnfinishedAttempt& attempt);

}  // namespace zr
