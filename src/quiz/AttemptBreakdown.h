#pragma once

#include <QList>
#include <QString>

#include "storage/Database.h"

namespace zr {

/// One bar of a result's breakdown: a question type or a chapter of the attempt, with its
/// points as the result rates count them (right points over all points of its records).
struct BreakdownBar {
    QString name;
    double rightPoints = 0;
    double totalPoints = 0;
    int records = 0;
    /// The lowest rate of its group (every bar that shares it), unless the group's bars are
    /// all alike.
    bool weakest = false;

    /// Right points over all points, 0 to 100.
    double percent() const { return totalPoints > 0 ? 100 * rightPoints / totalPoints : 0; }
};

/// An attempt's accuracy by question type and by chapter (or paper).
struct AttemptBreakdown {
    QList<BreakdownBar> byType;     ///< in the types' order, only types the attempt holds
    QList<BreakdownBar> byChapter;  ///< in written order; empty when one chapter holds all

    bool isEmpty() const { return byType.isEmpty(); }
};

/// The breakdown of `pageId` over its answer records; empty when it has none (or their
/// questions are gone).
AttemptBreakdown attemptBreakdown(Database& db, const QString& pageId);

}  // namespace zr
