#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "platform/Message.h"
#include "quiz/ElapsedClock.h"
#include "quiz/OptionTicks.h"
#include "storage/Database.h"
#include "storage/TableShape.h"

namespace zr {

/// Which window an attempt runs in; each panel offers only the attempts of its own room.
enum class AttemptRoom { Practice, Exam };

/// Where a window stood in an attempt the last time it moved, ticked or its clock ticked.
struct ResumePoint {
    int position = 1;        ///< 1-based position of the current question
    int elapsedSeconds = 0;  ///< the elapsed clock
    int secondsLeft = -1;    ///< the countdown of a timed exam; -1 without one
    int answered = 0;        ///< questions answered so far
    /// The question at `position` (its p_id), which a resume looks for before the position:
    /// an update that removed a question before it moves every later one up. Empty when it
    /// was not kept (a row of an earlier version).
    QString questionId{};
    /// The boxes of that question as they were on screen, recorded or not: a tick made just
    /// before the program was killed comes back with the question.
    std::optional<OptionTicks> ticks{};

    bool operator==(const ResumePoint&) const = default;
};

/// An attempt that has answer records and no summary row, with what its panel shows of it.
struct UnfinishedAttempt {
    AttemptRoom room = AttemptRoom::Practice;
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

/// Adds to a table of the previous version's shape the columns it lacks, keeping its rows;
/// a table of any other shape is left to the start's check of our tables.
void upgradeAttemptResumeTable(Database& db);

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

/// Keeps where one window stands: writes the point only when it differs from the one written
/// last, so a refresh that changed nothing writes nothing.
class ResumeKeeper {
public:
    /// Writes `point` for `pageId` unless it is the one written last; true when it wrote.
    bool save(Database& db, const QString& pageId, const ResumePoint& point, const QDateTime& now);

private:
    QString m_pageId;
    std::optional<ResumePoint> m_written;
};

/// Forgets the attempt (its summary was written); nothing is offered for it any more.
void forgetAttemptResume(Database& db, const QString& pageId);

/// Forgets every attempt: the records were cleared.
void clearAttemptResumes(Database& db);

/// The unfinished attempts of `room`, newest touched first: those kept here that have answer
/// records and no summary row.
QList<UnfinishedAttempt> unfinishedAttempts(Database& db, AttemptRoom room);

/// The text of the bar over a panel for `attempt`: kind, course, section, answered of total
/// and when it was last touched, in the pieces a line may break between (a break inside one
/// would cut a name or the time in two). What a row does not say reads as not known.
QStringList unfinishedAttemptParts(const UnfinishedAttempt& attempt);
/// The same as one line.
QString unfinishedAttemptText(const UnfinishedAttempt& attempt);
/// The drop-down's line for `attempt`: when, kind and section.
QString unfinishedAttemptChoice(const UnfinishedAttempt& attempt);

/// What "继续" on an unfinished attempt of either room comes to: a message to show first,
/// and either the window to open on `opening` or, when the attempt cannot go on (no question
/// or no time left), no window: the attempt is then ended as "结束" ends it.
template <typename Opening>
struct ResumeOutcome {
    std::optional<Message> message;
    bool endsNow = false;
    Opening opening;
};

/// Places `point` in a set of `count` questions in which its kept question stands at
/// `questionPosition` (nullopt when the set no longer holds it): on that question, with its
/// ticks. A question gone leaves the window at the kept position (the question that came
/// after it), or the last when the set got shorter, and says so; a point without a question
/// keeps its position when the set has it and goes to the first otherwise. `noun` ("练习",
/// "考试") names the attempt in the message; none when nothing moved.
std::optional<Message> placeResumePoint(ResumePoint& point, int count,
                                        std::optional<int> questionPosition, const QString& noun);

/// The message for an attempt whose kept opening could not be read: it goes on from its
/// first question.
Message damagedResumeMessage(const QString& noun);

}  // namespace zr
