#pragma once

#include <QStringList>

#include "practice/SpecialSetBuilder.h"

namespace zr {

/// The kind, and window title, of a drill of weak spots.
inline const QString kWeakSpotDrillKind = QStringLiteral("薄弱强化");

/// Builds a drill of the weak spots ("强化练习"): an attempt of its own of the questions of the
/// chosen chapters that were never answered or whose latest answer was wrong, with the fields
/// and checks of the special sets.
class WeakSpotDrill {
public:
    WeakSpotDrill(Database& db, const Clock& clock) : m_db(db), m_clock(clock) {}

    /// Refuses what the special sets refuse, with their messages, and a choice without a
    /// chapter or without such a question; otherwise writes, in one transaction, an answer
    /// record for each of the first `count` of them under a fresh key, taken from the
    /// chapters in the order of `chapterIds` (the weakest first) and each in written order,
    /// fills tmp and returns the window's opening. `progress` hears of every record and
    /// working row written; when it returns false the outcome says the drill was cancelled
    /// and the bank is as it was, the last attempt's working rows included.
    SpecialBuildOutcome build(const QStringList& chapterIds, const SpecialSetSettings& fields,
                              const BuildProgress& progress = {});

    /// How many questions the chapters offer a drill.
    int available(const QStringList& chapterIds);

private:
    Database& m_db;
    const Clock& m_clock;
};

}  // namespace zr
