#pragma once

#include "storage/Database.h"

namespace zr {

// Every cache of ours (the mistake book, the chapter totals, the search index of the texts)
// follows the answer records and the questions, and the book its own rows edited by hand,
// through the bank's change log
// (storage/ChangeLog.h). A new cache adds its part here and nowhere else.

/// Brings every cache to the changes the log holds above `after` and drops those entries;
/// runs inside the caller's transaction, the one that made the changes when it is ours. Each
/// question and each chapter of an attempt named is worked out again once; what that logs in
/// turn is dropped with the rest.
void catchUpCaches(Database& db, qint64 after);

/// How many entries of the log the caches take in one by one at most; a longer log (a whole
/// update merged, a history answered by an older version) has every cache worked out again.
inline constexpr qint64 kChangesTakenOneByOne = 20000;

/// Works every cache out again from the records and the texts and installs the log afresh,
/// in one transaction: after a start found the log missing or too long to take in.
void rebuildCaches(Database& db);

}  // namespace zr
