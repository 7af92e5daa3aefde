#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include "storage/Database.h"

namespace zr {

/// One summary row of page_total as the history shows it. The counts are stored as texts.
struct HistoryRow {
    QString pageId;
    QString right;          ///< p_true
    QString notRight;       ///< p_false
    QString unanswered;     ///< p_nothing
    QString answered;       ///< p_doing
    QString time;           ///< p_time
    QString kind;           ///< p_type
    double score = 0;       ///< p_score
    bool hasRight = false;  ///< p_true holds a value
};

/// The course and chapter of an attempt.
struct AttemptNames {
    QString course;   ///< m_name
    QString chapter;  ///< c_name
};

/// The records of finished attempts: the history, the learning curve and the clearing.
class HistoryRecords {
public:
    /// Every summary row, newest first.
    static QList<HistoryRow> load(Database& db);

    /// The learning curve of `rows` (newest first): the newest attempt at x = 1 and the oldest
    /// at x = n, in ascending x; y is the share of right answers among all questions of the
    /// attempt in percent, 0 for an attempt without questions. Throws DbError naming the
    /// attempt when a count is not a whole number.
    static QList<QPointF> curve(const QList<HistoryRow>& rows);

    /// "yy-mm-dd hh:nn" of an attempt key "yyyymmddhhnnss".
    static QString dateText(const QString& pageId);

    /// The accuracy column: right against right plus not right, cut to a whole number with
    /// "%", "未完成" when both are 0, empty when p_true holds nothing. Throws DbError for a
    /// count that is not a whole number.
    static QString accuracyText(const HistoryRow& row);

    /// The course and chapter of the attempt `pageId`; empty when it has no answer records.
    static AttemptNames names(Database& db, const QString& pageId);

    /// Deletes every summary, every answer record and what was kept to resume an attempt, in
    /// one transaction (the kit's clearAnswerRecords, which empties every cache with them).
    static void clear(Database& db);
};

}  // namespace zr
