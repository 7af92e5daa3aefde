#pragma once

#include <QString>
#include <optional>

#include "storage/Database.h"

struct sqlite3;

namespace zr {

/// A full-text index of our own over the question texts (ex_page_id.p_subject_name), one
/// entry per question under its rowid. A text is indexed as its overlapping pairs of
/// characters, ASCII letters in lower case as the engine's LIKE compares them, so a question
/// whose text contains a search text of two or more characters holds every pair of it in a
/// row: the index narrows a search to candidates, and the literal match still decides.
/// Nothing of the bank's own tables refers to it; an older program simply ignores it.
inline const QString kQuestionTextIndex = QStringLiteral("zr_question_words");

/// Makes the pair tokenizer known to one connection. Every connection that reads or writes
/// the index needs it; Database does this when it opens a file.
void registerTextPairs(sqlite3* handle);

/// Whether the bank holds the index (it may still lag behind the texts until
/// the change log is taken in).
bool hasQuestionTextIndex(Database& db);

/// Whether the index or the counts of its pairs are missing. An index that is there follows
/// the texts through the bank's log of changes (storage/ChangeLog.h), which the start takes in.
bool questionTextIndexStale(Database& db);

/// Whether the index and the module's tables behind it are there as this program makes them
/// and answer a search. False for a table of that name made by hand or a module table lost.
bool questionTextIndexSound(Database& db);

/// Takes the index and everything of it out of the bank, whatever state it is in.
void dropQuestionTextIndex(Database& db);

/// Brings the entries of the questions the change log names above `after` to their texts
/// now; runs inside the caller's transaction, before the log is emptied.
void noteQuestionTextChanges(Database& db, qint64 after);

/// Creates the index when it is missing and brings it to the texts as they are: entries of
/// questions gone or changed are taken out, those of new or changed ones added, and the
/// counts of pairs made. Runs inside the caller's transaction, so the index always commits with the
/// texts it describes.
void refreshQuestionTextIndex(Database& db);

/// Refreshes the index in a transaction of its own when it is stale; quick when it is not.
void ensureQuestionTextIndex(Database& db);

/// The MATCH expression that finds every question whose text may contain `text` literally:
/// each run of two or more characters between characters the expression language reserves
/// becomes a phrase. nullopt when there is no such run (a single character): the search then
/// reads every text.
std::optional<QString> questionTextMatch(const QString& text);

/// The same narrowing with the fewest candidates the bank's counts of pairs allow: its
/// rarest pair alone. Falls back to the expression above when the bank holds no counts.
std::optional<QString> questionTextMatch(Database& db, const QString& text);

}  // namespace zr
