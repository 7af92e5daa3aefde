#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "practice/PracticeMessage.h"
#include "practice/QuestionType.h"
#include "storage/Database.h"

namespace zr {

/// A course as the course lists show it.
struct Course {
    QString id;    ///< m_id
    QString name;  ///< m_name
};

/// Everything the panel needs to create one chapter button.
struct ChapterButton {
    QString chapterId;   ///< c_id
    QString objectName;  ///< "s" + c_id; the click handler reads the id back from it
    QString caption;     ///< the shortened name (chapterCaption)
    QString toolTip;     ///< the whole name
    int left = 3;
    int top = 10;  ///< i × 30 + 10 for the i-th button
    int width = 250;
    int height = 25;
    int fontPointSize = 9;
    QString picture;  ///< relative to the working folder
};

/// The courses of ma_id, or the message that ends the program when there is none.
struct CourseList {
    QList<Course> courses;
    std::optional<PracticeMessage> emptyMessage;
};

/// The chapter buttons of a course, or the message shown when the course has no chapter.
struct ChapterList {
    QList<ChapterButton> buttons;
    std::optional<PracticeMessage> emptyMessage;
};

/// Number of questions of a chapter, in all and per type.
struct QuestionCounts {
    int total = 0;
    PerType<int> byType;
};

/// Read-only access to courses, chapters and question counts for the chapter-practice panel.
class ChapterCatalog {
public:
    explicit ChapterCatalog(Database& db) : m_db(db) {}

    /// Courses in the order they were written. An empty list carries the message after which
    /// the main window closes ("当前课程记录为零,无法进行练习,即将退出....", "错误信息").
    CourseList courses();

    /// One button per chapter (m_type "1") of `courseId`, in written order. With no chapter
    /// the list carries "当前章节记录为零...." with the caption "信息提醒".
    ChapterList chapters(const QString& courseId);

    /// The stored name of a chapter, nullopt when `chapterId` is no chapter.
    std::optional<QString> chapterName(const QString& chapterId);

    /// How many questions the chapter holds, in all and per type.
    QuestionCounts questionCounts(const QString& chapterId);

    /// The chapter id behind a chapter button's object name ("s" + c_id).
    static QString chapterIdFromButton(const QString& objectName);

private:
    Database& m_db;
};

}  // namespace zr
