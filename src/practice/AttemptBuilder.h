#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/Clock.h"
#include "platform/Message.h"
#include "platform/RandomSource.h"
#include "practice/PracticeOpening.h"
#include "practice/PracticeSettings.h"
#include "storage/Database.h"

namespace zr {

/// What a build came to: either a refusal to show (nothing was written) or the window to open.
struct BuildOutcome {
    std::optional<Message> refusal;
    /// Object name of the field to put the focus on after a refusal (when it is enabled).
    QString focusField;
    PracticeOpening opening;
    bool cancelled = false;  ///< the progress asked to stop; nothing was written
};

/// Told after every row a start writes how many are written (`done` of `total`); returns
/// false to stop the start.
using BuildProgress = std::function<bool(qint64 done, qint64 total)>;

/// A field of a settings panel as the user left it, with the object name a refusal focuses.
struct NamedField {
    QString text;
    QString name;
};

/// A refusal with the caption every start uses, focusing `field`.
BuildOutcome refuseBuild(const QString& text, const QString& field);

/// Reads the pace and font fields as every practice start does: the pace a whole number, the
/// font a whole number the spinner offers. nullopt when both are good.
std::optional<BuildOutcome> readPaceAndFont(const NamedField& paceField,
                                            const NamedField& fontField, int& pace, int& font);

/// A question a new attempt takes, with the score its answer record carries.
struct NewRecord {
    QString questionId;
    QVariant score;
};

/// Writes an unanswered answer record under `key` for each of `questions`, one by one in that
/// order, calling `report` after each. Returns false as soon as `report` does, leaving the
/// records written so far to the caller's transaction.
bool writeNewRecords(Database& db, const QString& key, const QList<NewRecord>& questions,
                     const std::function<bool()>& report);

/// The answer records of attempt `key` (rowids) grouped by question type, in written order
/// within a type: the order of the attempt's working rows.
QList<qint64> recordsByType(Database& db, const QString& key);

/// Writes the working row in tmp of each answer record in `records` (rowids of test_page),
/// one by one in that order, calling `report` after each. Returns false as soon as `report`
/// does, leaving the rows written so far to the caller's transaction.
bool fillWorkingRows(Database& db, const QList<qint64>& records,
                     const std::function<bool()>& report);

/// Turns the chapter-practice settings into an attempt: a fresh key, the picked questions in
/// tmp_id, one answer record per question in test_page and the joined rows in tmp.
class AttemptBuilder {
public:
    AttemptBuilder(Database& db, const Clock& clock, RandomSource& random)
        : m_db(db), m_clock(clock), m_random(random) {}

    /// Builds the attempt for "开始练习". Refuses, writing nothing, when all three counts read
    /// "0" or when a count, the pace or the font is not a whole number; otherwise writes the
    /// whole attempt in one transaction and returns what the practice window opens with.
    /// Throws DbError when a statement fails; nothing of the attempt is then left behind.
    /// `progress` hears of every record and working row written; when it returns false the
    /// outcome says so and the bank is as it was, the last attempt's working rows included.
    BuildOutcome build(const PracticeSettings& settings, const BuildProgress& progress = {});

private:
    Database& m_db;
    const Clock& m_clock;
    RandomSource& m_random;
};

}  // namespace zr
