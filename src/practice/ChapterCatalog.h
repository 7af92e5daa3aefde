#pragma once

#include "quiz/SectionCatalog.h"

namespace zr {

using ChapterList = SectionList;

/// Courses, chapters (m_type "1") and question counts for the chapter-practice panel.
class ChapterCatalog {
public:
    explicit ChapterCatalog(Database& db) : m_sections(db) {}

    /// Courses in written order, or the message after which the main window closes.
    CourseList courses() { return m_sections.courses(); }
    /// One button per chapter of `courseId`, or "当前章节记录为零...." ("信息提醒").
    ChapterList chapters(const QString& courseId) {
        return m_sections.buttons(courseId, chapterSections());
    }
    /// The stored name of a chapter, nullopt when `chapterId` is no chapter.
    std::optional<QString> chapterName(const QString& chapterId) {
        return m_sections.name(chapterId, chapterSections());
    }
    /// How many questions the chapter holds, in all and per type.
    QuestionCounts questionCounts(const QString& chapterId) {
        return m_sections.questionCounts(chapterId);
    }
    /// The chapter id behind a chapter button's object name ("s" + c_id).
    static QString chapterIdFromButton(const QString& objectName) {
        return SectionCatalog::idFromButton(objectName);
    }

private:
    SectionCatalog m_sections;
};

}  // namespace zr
