#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "practice/AttemptBuilder.h"
#include "practice/SpecialSet.h"

namespace zr {

/// What "开始练习" of the special-set panel hands to the builder: the selection to draw from
/// and the panel's fields as the user left them.
struct SpecialSetSettings {
    SpecialCriteria criteria;
    /// Drawn from instead of the criteria's statement when set, shaped as specialSetQuery's.
    std::optional<BoundQuery> selection;
    QString attemptKind;      ///< "精华题目", "错题复习" or "搜索练习"
    QString countText;        ///< Edit4: how many questions
    QString startText;        ///< Edit5: the start question
    bool paceTicked = false;  ///< CheckBox4
    QString paceText;         ///< Edit6
    QString fontText;         ///< Edit7
};

/// A build of a special set: a refusal (nothing written), or the window to open, possibly
/// after an information box about the start number.
struct SpecialBuildOutcome {
    BuildOutcome build;
    std::optional<Message> notice;
    int startNumber = 1;
    bool cancelled = false;  ///< the progress asked to stop; nothing was written
};

/// Builds a practice attempt from a special set.
class SpecialSetBuilder {
public:
    SpecialSetBuilder(Database& db, const Clock& clock) : m_db(db), m_clock(clock) {}

    /// Refuses fields that are no whole numbers and a count of zero before writing anything;
    /// otherwise runs the selection again and, in one transaction, writes an answer record
    /// for each of its first `count` questions (all of them when the count is larger) under a
    /// fresh key, copying the first answer and the marks of the selected record except for a
    /// search, and fills tmp. Throws DbError when a statement fails; nothing is then left.
    /// A `progress` that returns false stops the start: the outcome says it was cancelled and
    /// the bank is as it was, the working rows of the last attempt included.
    SpecialBuildOutcome build(const SpecialSetSettings& settings,
                              const BuildProgress& progress = {});

    /// The checks of the count, start, pace and font fields that every set built like a
    /// special set makes: false with the refusal in `outcome`, or true with the numbers read
    /// and, when the start lies past the count, the notice and start number in `outcome`.
    static bool readFields(const SpecialSetSettings& settings, SpecialBuildOutcome& outcome,
                           int& count, int& pace, int& font);

private:
    /// Writes the records and the working rows of the attempt `key`; nullopt when `progress`
    /// stopped it, else the number of records written.
    std::optional<int> writeAttempt(const SpecialCriteria& criteria, const BoundQuery& query,
                                    const QString& key, int count, const BuildProgress& progress);

    Database& m_db;
    const Clock& m_clock;
};

}  // namespace zr
