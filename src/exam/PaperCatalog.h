#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "quiz/QuestionType.h"
#include "quiz/SectionCatalog.h"
#include "storage/Database.h"

namespace zr {

using PaperList = SectionList;

/// What the exam panel shows about a chosen paper: Label109 and Label118 to Label120.
struct PaperFacts {
    int total = 0;
    QString totalText;           ///< Label109
    PerType<QString> typeTexts;  ///< "12  题,每题0.5分", or "0 题" for a paper without questions
    bool startEnabled = false;  ///< SpeedButton32
};

/// Read-only access to the mock-exam papers (cap_id rows of m_type "2") of a course.
class PaperCatalog {
public:
    explicit PaperCatalog(Database& db) : m_sections(db) {}

    /// One button per paper of `courseId`, in written order, captioned by the same byte rule
    /// as a chapter button. With no paper the list carries "当前试卷记录为零...." ("信息提醒").
    PaperList papers(const QString& courseId) {
        return m_sections.buttons(courseId, paperSections());
    }

    /// The stored name of a paper; nullopt when `paperId` is no paper.
    std::optional<QString> paperName(const QString& paperId) {
        return m_sections.name(paperId, paperSections());
    }

    /// The facts of a paper with the score text of each type (single, multiple, true/false).
    PaperFacts facts(const QString& paperId, const PerType<QString>& scoreTexts);

    /// The paper id behind a paper button's object name ("t" + c_id).
    static QString paperIdFromButton(const QString& objectName) {
        return SectionCatalog::idFromButton(objectName);
    }

private:
    SectionCatalog m_sections;
};

}  // namespace zr
