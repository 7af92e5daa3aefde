#include "exam/PaperCatalog.h"

#include "practice/ChapterCaption.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kPaperKind = u"2"_s;
constexpr int kButtonSpacing = 30;
constexpr int kFirstButtonTop = 10;

}  // namespace

PaperList PaperCatalog::papers(const QString& courseId) {
    PaperList list;
    Statement rows =
        m_db.prepare(u"select c_id, c_name from cap_id where m_id=? and m_type=?"_s + kWrittenOrder,
                     {courseId, kPaperKind});
    while (rows.next()) {
        ChapterButton button;
        button.chapterId = rows.text(0);
        button.objectName = u't' + button.chapterId;
        button.toolTip = rows.text(1).trimmed();
        button.caption = chapterCaption(button.toolTip);
        button.top = int(list.buttons.size()) * kButtonSpacing + kFirstButtonTop;
        button.picture = u"skin/001_45.bmp"_s;
        list.buttons.append(button);
    }
    if (list.buttons.isEmpty()) {
        list.emptyMessage = PracticeMessage{u"当前试卷记录为零...."_s, u"信息提醒"_s};
    }
    return list;
}

std::optional<QString> PaperCatalog::paperName(const QString& paperId) {
    Statement row =
        m_db.prepare(u"select c_name from cap_id where m_type=? and c_id=?"_s + kWrittenOrder,
                     {kPaperKind, paperId});
    if (!row.next()) {
        return std::nullopt;
    }
    return row.text(0);
}

PaperFacts PaperCatalog::facts(const QString& paperId, const PerType<QString>& scoreTexts) {
    PaperFacts facts;
    const QuestionCounts counts = ChapterCatalog(m_db).questionCounts(paperId);
    facts.total = counts.total;
    facts.totalText = QString::number(counts.total);
    facts.startEnabled = counts.total > 0;
    for (QuestionType type : kQuestionTypes) {
        facts.typeTexts[type] = counts.total > 0 ? QString::number(counts.byType[type]) +
                                                       u"  题,每题"_s + scoreTexts[type]
                                                 : u"0 题"_s;
    }
    return facts;
}

}  // namespace zr
