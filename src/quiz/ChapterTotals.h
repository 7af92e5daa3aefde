#pragma once

#include <QString>

#include "storage/Database.h"

namespace zr {

// Per chapter and attempt, the answered records of the attempt in that chapter, their points
// and their right points: a cache of the answer records, so that a chapter's accuracy is a sum
// of a few rows rather than of every record. Attempt keys are start times, so the rows of a
// period are a range of keys.

/// Creates the totals when missing and works them out from the records; works them out again
/// when the bank's questions changed (an update) or records were deleted behind them, and
/// catches up with the attempts newer than the last call (answered by a program that does not
/// keep the totals). Quick when nothing changed.
void ensureChapterTotals(Database& db);

/// True when ensureChapterTotals will work out every total again: seconds on a long history.
bool chapterTotalsMissing(Database& db);

/// Works out again the row of the chapter of `questionId` in attempt `pageId`; called inside
/// the transaction that records the answer. Does nothing on a bank without the totals.
void noteChapterAnswer(Database& db, const QString& pageId, const QString& questionId);

/// The same for every chapter of attempt `pageId`, after its answers were reset.
void noteChapterAttempt(Database& db, const QString& pageId);

/// Throws the totals away and works every one out again from the records, in one
/// transaction.
void rebuildChapterTotals(Database& db);

/// Empties the totals; meant for the caller's transaction that clears the records.
void clearChapterTotals(Database& db);

}  // namespace zr
