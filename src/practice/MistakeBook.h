#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "practice/SpecialSet.h"
#include "storage/Database.h"

namespace zr {

/// Where a question of the mistake book stands.
enum class MistakeLevel {
    Unmastered,     ///< "未掌握": its latest answer was wrong
    Consolidating,  ///< "巩固中": right since, fewer times in a row than the mastery count
    Mastered,       ///< "已掌握": right the mastery count of times in a row
};

/// The text the book shows for a level.
QString levelText(MistakeLevel level);

/// How many questions stand at each level.
struct LevelCounts {
    int unmastered = 0;
    int consolidating = 0;
    int mastered = 0;
    int total() const { return unmastered + consolidating + mastered; }
    bool operator==(const LevelCounts&) const = default;
};

/// The counts of one chapter (or paper) of a course.
struct ChapterMistakes {
    QString chapterId;
    QString name;
    LevelCounts counts;  ///< the questions in the book
    int takenOut = 0;    ///< the questions taken out by hand, counted in no level
};

/// The book of one course: the course's counts and those of each chapter holding a question
/// of the book or one taken out of it (so it can be put back), in the course's chapter order.
struct CourseMistakes {
    LevelCounts total;
    QList<ChapterMistakes> chapters;
};

/// A question of the book as the panel lists it.
struct MistakeQuestion {
    QString questionId;
    QString typeCode;
    QString text;
    MistakeLevel level = MistakeLevel::Unmastered;
    bool lastRight = false;
    QDate lastDay;  ///< the day of its latest answer
    QDate due;      ///< the day it comes back for review
    bool takenOut = false;
};

/// The questions due for review on one course.
struct CourseDue {
    QString courseId;
    QString name;
    int count = 0;
};

/// Counts the book's questions of course `courseId` by level, over the course and per
/// chapter; questions taken out by hand and questions no longer in the bank are not counted.
CourseMistakes mistakeCounts(Database& db, const QString& courseId, int masteryCount);

/// The questions of chapter `chapterId` in the book, those taken out by hand included and
/// marked, in the chapter's order of types and ids.
QList<MistakeQuestion> chapterMistakes(Database& db, const QString& chapterId, int masteryCount);

/// Takes a question out of the book by hand; it comes back when put back or when it is
/// answered wrongly again.
void takeOutOfBook(Database& db, const QString& questionId);
/// Puts a question taken out back into the book.
void putBackInBook(Database& db, const QString& questionId);

/// The selection of "练习错题本": the questions of the book not yet mastered, of the chapters
/// `chapterIds` of the course or of the whole course when there is none, each with its
/// latest answer record; shaped as specialSetQuery's.
BoundQuery mistakePracticeQuery(const QString& courseId, const QStringList& chapterIds,
                                int masteryCount);

/// The selection of the daily review: the book's questions due on `today` or before, the
/// most overdue first, at most `cap` of them; shaped as specialSetQuery's.
BoundQuery dailyReviewQuery(const QDate& today, int cap);

/// How many of the book's questions are due on `today` or before, across courses.
int dueCount(Database& db, const QDate& today);
/// The same per course, courses with none left out.
QList<CourseDue> dueByCourse(Database& db, const QDate& today);

}  // namespace zr
