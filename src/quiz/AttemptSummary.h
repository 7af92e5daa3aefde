#pragma once

#include <QString>

#include "quiz/ResultTexts.h"
#include "storage/Database.h"

namespace zr {

/// The six figures of an attempt, counted over all its answer records.
struct AttemptFigures {
    int answered = 0;
    int unanswered = 0;
    int right = 0;
    double rightScore = 0;
    double totalScore = 0;
    int wrong = 0;  ///< every record not judged right, unanswered ones included
};

/// Counts the answer records of `pageId`.
AttemptFigures countAttempt(Database& db, const QString& pageId);

/// Writes the summary row of `pageId`, appending it the first time and rewriting it on every
/// later finishing, in one transaction so a failure leaves the row as it was.
void writeSummary(Database& db, const QString& pageId, const AttemptFigures& figures,
                  const QString& elapsed, const QString& attemptKind);

/// The figure texts of a result box from `figures`: the counts with `unit` after them (" 题",
/// or nothing), the scores in points, and `rate`. The box's names and times are the window's.
ResultTexts figureTexts(const AttemptFigures& figures, const QString& unit, const QString& rate);

}  // namespace zr
