#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "quiz/MemoryModel.h"
#include "storage/Database.h"
#include "storage/TableShape.h"

namespace zr {

/// One answer record of a question as the mistake book reads it: its attempt and whether it
/// was judged right.
struct RecordedAnswer {
    QString pageId;
    bool right = false;
};

/// A question's row of the mistake book, worked out from its answers in the order written.
struct MistakeState {
    QString questionId;
    QString lastWrongPageId;  ///< the attempt of its latest wrong answer
    QString lastPageId;       ///< the attempt of its latest answer
    bool lastRight = false;
    int streak = 0;  ///< right answers in a row since the latest wrong one
    MemoryState memory;
    bool operator==(const MistakeState&) const = default;
};

/// The book's row of a question from its answers in the order written; nullopt for a question
/// never answered wrongly, which is not in the book. An answer whose attempt key holds no
/// date is passed over.
std::optional<MistakeState> mistakeStateOf(const QString& questionId,
                                           const QList<RecordedAnswer>& answers);

/// The book's state: a cache of the answer records, one row per question in the book.
const TableShape& mistakeStateShape();

/// The questions the user took out by hand: the user's own state, never rebuilt.
const TableShape& mistakeOutShape();

/// Creates the book's tables when missing; a bank that had none gets its book worked out from
/// the records it holds. Quick when the tables are there.
void ensureMistakeTables(Database& db);

/// True while the bank has no mistake book yet: its first start will work one out from the
/// records, which takes seconds on a long history.
bool mistakeBookMissing(Database& db);

/// Works the book's row of one question out again from its answer records and writes it
/// (one indexed write), or takes it out when the question is no longer in the bank; called
/// inside the transaction that takes in the change log (quiz/CacheUpkeep.h), so the row never
/// lags behind the record. Does nothing on a bank without the book's tables.
void noteAnswer(Database& db, const QString& questionId);

/// Throws the book's state away and works it out again from every answer record of a
/// question that is still in the bank, in one transaction; `progress` hears how many of the
/// questions are done out of how many. The questions taken out stay out.
void rebuildMistakeBook(Database& db,
                        const std::function<void(qint64 done, qint64 total)>& progress = {});

/// The same inside the caller's transaction.
void workOutMistakeBook(Database& db,
                        const std::function<void(qint64 done, qint64 total)>& progress = {});

/// Works out again every row whose stored values the model cannot have written (no date
/// where a date belongs, a stability or difficulty out of range), as a damaged file leaves
/// them; returns how many it rewrote. Run at every start; rows edited by hand reach the
/// catch-up through the change log.
int repairMistakeBook(Database& db);

/// Creates the book's tables when missing, empty; inside the caller's transaction.
void createMistakeTables(Database& db);

/// Empties the book: its state and the questions taken out by hand. Two statements, meant
/// for the caller's transaction that clears the records.
void clearMistakeBook(Database& db);

/// The row of one question as stored; nullopt when it is not in the book.
std::optional<MistakeState> storedMistakeState(Database& db, const QString& questionId);

}  // namespace zr
