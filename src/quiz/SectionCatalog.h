#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "platform/Message.h"
#include "quiz/QuestionType.h"
#include "storage/Database.h"

namespace zr {

/// A course as the course lists show it.
struct Course {
    QString id;    ///< m_id
    QString name;  ///< m_name
};

/// Everything a panel needs to create the button of one chapter or paper.
struct ChapterButton {
    QString chapterId;   ///< c_id of the chapter or paper
    QString objectName;  ///< prefix + c_id; the click handler reads the id back from it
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
    std::optional<Message> emptyMessage;
};

/// The buttons of a course's chapters or papers, or the message shown when it has none.
struct SectionList {
    QList<ChapterButton> buttons;
    std::optional<Message> emptyMessage;
};

/// Number of questions of a chapter or paper, in all and per type.
struct QuestionCounts {
    int total = 0;
    PerType<int> byType;
};

/// The two kinds of cap_id rows: the chapters a practice is built from and the mock-exam
/// papers.
struct SectionKind {
    QString type;      ///< m_type: "1" chapter, "2" paper
    QChar prefix;      ///< of the buttons' object names
    QString picture;   ///< of the buttons, relative to the working folder
    QString noneText;  ///< the message when a course has none
    bool trimToolTip;  ///< papers show their whole name trimmed, chapters as stored
};

/// Chapters: buttons "s" + c_id with skin/001_35.bmp.
const SectionKind& chapterSections();
/// Mock-exam papers: buttons "t" + c_id with skin/001_45.bmp.
const SectionKind& paperSections();

/// Read-only access to courses, their chapters and papers, and the question counts of each,
/// for the practice and exam panels.
class SectionCatalog {
public:
    explicit SectionCatalog(Database& db) : m_db(db) {}

    /// Courses in the order they were written. An empty list carries the message after which
    /// the main window closes ("当前课程记录为零,无法进行练习,即将退出....", "错误信息").
    CourseList courses();

    /// One button per section of `kind` of `courseId`, in written order, captioned by the byte
    /// rule of chapterCaption. With none the list carries the kind's message ("信息提醒").
    SectionList buttons(const QString& courseId, const SectionKind& kind);

    /// The stored name of a section of `kind`; nullopt when `id` is none.
    std::optional<QString> name(const QString& id, const SectionKind& kind);

    /// How many questions the section holds, in all and per type.
    QuestionCounts questionCounts(const QString& id);

    /// The c_id behind a button's object name.
    static QString idFromButton(const QString& objectName) { return objectName.mid(1); }

private:
    Database& m_db;
};

}  // namespace zr
