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

/// Whether the bank holds the index (it may still lag behind the texts; see the stamp).
bool hasQuestionTextIndex(Database& db);

/// Whether the index is missing or was last brought up to date with another set of
/// questions than the bank holds now (their number and highest rowid differ from its stamp):
/// a bank made or updated by a program that does not keep the index, or an index made before
/// the counts of its pairs were kept beside it.
bool questionTextIndexStale(Database& db);

/// Creates the index when it is missing and brings it to the texts as they are: entries of
/// questions gone or changed are taken out, those of new or changed ones added, and the stamp
/// written. Runs inside the caller's transaction, so the index always commits with the texts
/// it describes.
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
