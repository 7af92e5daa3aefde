#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "storage/Database.h"
#include "storage/TableShape.h"

namespace zr {

/// Which window an attempt runs in; each panel offers only the attempts of its own room.
enum class AttemptRoom { Practice, Exam };

/// Where a window stood in an attempt the last time it moved or its clock ticked.
struct ResumePoint {
    int position = 1;        ///< 1-based position of the current question
    int elapsedSeconds = 0;  ///< the elapsed clock
    int secondsLeft = -1;    ///< the countdown of a timed exam; -1 without one
    int answered = 0;        ///< questions answered so far
};

/// An attempt that has answer records and no summary row, with what its panel shows of it.
struct UnfinishedAttempt {
    QString pageId;
    QString attemptKind;
    QString courseName;
    QString sectionName;  ///< the chapter or paper; "多个章节" for a set across chapters
    int total = 0;
    QDateTime touched;  ///< the last move, tick or opening
    /// The window's opening as stored when the attempt started; its room reads it back.
    QByteArray opening;
    ResumePoint point;
};

/// The table that keeps where every started attempt stood: the user's own state.
const TableShape& attemptResumeShape();

/// Creates the table that keeps where every started attempt stood, if the bank lacks it. Run
/// where the bank's indexes are brought up to date; an older program ignores the table.
void ensureAttemptResumeTable(Database& db);

/// Keeps `opening` (the window's settings, serialised by its room) for a newly opened
/// attempt at `point`, with its course, section and question count read from its answer
/// records; replaces what an earlier window of the same attempt kept.
void startAttemptResume(Database& db, AttemptRoom room, const QString& pageId,
                        const QString& attemptKind, const QByteArray& opening,
                        const ResumePoint& point, const QDateTime& now);

/// Stores where the window of `pageId` stands now: one write through the attempt's key.
void saveResumePoint(Database& db, const QString& pageId, const ResumePoint& point,
                     const QDateTime& now);

/// Forgets the attempt (its summary was written); nothing is offered for it any more.
void forgetAttemptResume(Database& db, const QString& pageId);

/// Forgets every attempt: the records were cleared.
void clearAttemptResumes(Database& db);

/// The unfinished attempts of `room`, newest touched first: those kept here that have answer
/// records and no summary row.
QList<UnfinishedAttempt> unfinishedAttempts(Database& db, AttemptRoom room);

/// The text of the bar over a panel for `attempt`: kind, course, section, answered of total
/// and when it was last touched.
QString unfinishedAttemptText(const UnfinishedAttempt& attempt);

}  // namespace zr
