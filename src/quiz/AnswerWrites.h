#pragma once

#include <QString>
#include <functional>

#include "quiz/OptionTicks.h"
#include "storage/Database.h"

namespace zr {

// The one way an answer record of an attempt changes. Each write commits with every cache of
// ours brought up to it (quiz/CacheUpkeep.h), so no window and no cache of a later feature
// needs a hook of its own.

/// One judged answer to store in the record of `questionId` in attempt `pageId`.
struct AnswerWrite {
    QString pageId;
    QString questionId;
    OptionTicks ticks{};
    QString letters;  ///< the answer as letters; empty when nothing is ticked
    bool right = false;
    /// A practice keeps what was answered first, shown after a restart; an exam does not.
    bool keepsFirstAnswer = false;
};

/// Stores `answer` when it has letters (an answer without any keeps what the record had),
/// runs `alongside` (the room's own rows that change with it), and brings the caches up to
/// it: one transaction.
void writeAnswer(Database& db, const AnswerWrite& answer,
                 const std::function<void()>& alongside = {});

/// Takes the answers of attempt `pageId` back (ticks, answer, judgement; the first answers
/// and the marks stay), runs `alongside` and brings the caches up to it: one transaction.
void resetAnswers(Database& db, const QString& pageId, const std::function<void()>& alongside = {});

/// Deletes every summary and answer record, and with them every cache, the questions taken
/// out of the mistake book and the resume rows: one transaction.
void clearAnswerRecords(Database& db);

}  // namespace zr
