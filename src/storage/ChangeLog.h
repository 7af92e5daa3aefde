#pragma once

#include <QString>

#include "storage/Database.h"
#include "storage/TableShape.h"

namespace zr {

// Our caches are worked out from the answer records (test_page) and the questions
// (ex_page_id). Triggers stored in the bank note every change to those rows, and to the
// mistake book's own rows (zr_mistake), in a log of ours,
// whoever makes it: this program, an older version, the updater, the engine's shell. The
// triggers only append to a plain table, so every program that can open the bank can still
// write it. A cache reads the log to know what to work out again, and the log is emptied in
// the transaction that brings the caches up to it.

/// What a row of the log says changed.
enum class ChangeKind { AnswerRecord = 1, Question = 2, BookRow = 3 };

/// The log: kind, the record's attempt and question (an answer record); the question, its
/// chapter and rowid (a question row; an edit of the text alone logs the rowid only); the
/// question (a row of the mistake book). A change that moves a row logs it before and after.
const TableShape& changeLogShape();

/// Whether the log and every trigger are in the bank as this program makes them. When not,
/// changes may have gone unnoticed and every cache must be worked out again.
bool changeLogInPlace(Database& db);

/// Makes the log and its triggers as this program makes them, replacing any other version.
/// Runs inside the caller's transaction.
void installChangeLog(Database& db);

/// Takes the triggers out, inside the caller's transaction: for a write that empties every
/// cache anyway (the clearing), which would otherwise log every record it deletes. The
/// caller puts them back with installChangeLog before it commits.
void dropChangeLogTriggers(Database& db);

/// The highest entry of the log (0 when empty): entries above it were written after this.
qint64 lastChange(Database& db);

/// How many entries lie above `after`, counting at most `limit`.
qint64 changesAfter(Database& db, qint64 after, qint64 limit);

/// Drops the entries above `after`, once every cache has taken them in.
void dropChangesAfter(Database& db, qint64 after);

}  // namespace zr
