#pragma once

#include <QString>

#include "storage/Database.h"
#include "storage/TableShape.h"

namespace zr {

// Per chapter and attempt, the answered records of the attempt in that chapter, their points
// and their right points: a cache of the answer records, so that a chapter's accuracy is a sum
// of a few rows rather than of every record. Attempt keys are start times, so the rows of a
// period are a range of keys.

/// The totals' table: a cache of the answer records.
const TableShape& chapterTotalsShape();

/// Creates the totals when missing and works them out from the records; else takes in the
/// changes other programs logged since (quiz/CacheUpkeep.h), when they are few. A reader of
/// the totals calls it first.
void ensureChapterTotals(Database& db);

/// True when ensureChapterTotals will work out every total: seconds on a long history.
bool chapterTotalsMissing(Database& db);

/// Works out again the row of chapter `chapterId` in attempt `pageId`: what a change to one
/// of its records or questions asks.
void noteChapterTotal(Database& db, const QString& pageId, const QString& chapterId);

/// Throws the totals away and works every one out again from the records, in one
/// transaction.
void rebuildChapterTotals(Database& db);

/// The same inside the caller's transaction.
void workOutChapterTotals(Database& db);

/// Empties the totals; meant for the caller's transaction that clears the records.
void clearChapterTotals(Database& db);

}  // namespace zr
