/*
 * Builds the question counts and type texts the exam panel shows for one paper.
 */
#include "exam/PaperCatalog.h"

using namespace Qt::StringLiterals;

namespace zr {

PaperFacts PaperCatalog::facts(const QString& paperId, const PerType<QString>& scoreTexts) {
    PaperFacts facts;
    const QuestionCounts counts = m_sections.questionCounts(paperId);
    facts.total = counts.total;
    facts.totalText = QString::number(counts.total);
    facts.startEnabled = counts.total > 0;
    for (QuestionType type : kQuestionTypes) {
        // Tests the paper's total, not the type's count: a type without questions in a filled
        // paper still reads "0  题,每题" and its score.
        facts.typeTexts[type] = counts.total > 0 ? QString::number(counts.byType[type]) +
                                                       u"  题,每题"_s + scoreTexts[type]
                                                 : u"0 题"_s;
    }
    return facts;
}

}  // namespace zr
