/*
 * Reads courses, their chapters or papers, and question counts from the bank, one query per
 * request and with nothing kept between calls. A SectionKind carries all that differs between
 * chapters and papers, so buttons() and name() serve both with the same code. An empty list of
 * courses or buttons comes back with the message to show.
 */
#include "quiz/SectionCatalog.h"

#include "quiz/ChapterCaption.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kButtonSpacing = 30;
constexpr int kFirstButtonTop = 10;

}  // namespace

const SectionKind& chapterSections() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const SectionKind kind{u"1"_s, u's', u"skin/001_35.bmp"_s, u"当前章节记录为零...."_s,
                                  false};
    return kind;
}

const SectionKind& paperSections() {
    static const SectionKind kind{u"2"_s, u't', u"skin/001_45.bmp"_s, u"当前试卷记录为零...."_s,
                                  true};
    return kind;
}

CourseList SectionCatalog::courses() {
    CourseList list;
    Statement rows = m_db.prepare(u"select m_id, m_name from ma_id"_s + kWrittenOrder);
    while (rows.next()) {
        list.courses.append({rows.text(0), rows.text(1)});
    }
    if (list.courses.isEmpty()) {
        list.emptyMessage = Message{u"当前课程记录为零,无法进行练习,即将退出...."_s, u"错误信息"_s,
                                    Severity::Error};
    }
    return list;
}

SectionList SectionCatalog::buttons(const QString& courseId, const SectionKind& kind) {
    SectionList list;
    Statement rows =
        m_db.prepare(u"select c_id, c_name from cap_id where m_id=? and m_type=?"_s + kWrittenOrder,
                     {courseId, kind.type});
    while (rows.next()) {
        ChapterButton button;
        button.chapterId = rows.text(0);
        // The prefix has to stay a single character, because idFromButton drops exactly one to get
        // the id back.
        button.objectName = kind.prefix + button.chapterId;
        button.toolTip = kind.trimToolTip ? rows.text(1).trimmed() : rows.text(1);
        button.caption = chapterCaption(button.toolTip);
        // The size is read before this button is appended, so it is the button's own index: the
        // third gets 2 × 30 + 10 = 70.
        button.top = int(list.buttons.size()) * kButtonSpacing + kFirstButtonTop;
        button.picture = kind.picture;
        list.buttons.append(button);
    }
    if (list.buttons.isEmpty()) {
        list.emptyMessage = Message{kind.noneText, u"信息提醒"_s};
    }
    return list;
}

std::optional<QString> SectionCatalog::name(const QString& id, const SectionKind& kind) {
    Statement row = m_db.prepare(
        u"select c_name from cap_id where m_type=? and c_id=?"_s + kWrittenOrder, {kind.type, id});
    // Should several rows match, the first one gives the name.
    if (!row.next()) {
        return std::nullopt;
    }
    return row.text(0);
}

QuestionCounts SectionCatalog::questionCounts(const QString& id) {
    QuestionCounts counts;
    // Counts every row of the section, so a row whose p_type is none of the three codes is in the
    // total but in no per-type figure.
    counts.total = m_db.scalar(u"select count(*) from ex_page_id where c_id=?"_s, {id}).toInt();
    const QString perType = u"select count(p_id) from ex_page_id where c_id=? and p_type=?"_s;
    for (QuestionType type : kQuestionTypes) {
        counts.byType[type] = m_db.scalar(perType, {id, typeCode(type)}).toInt();
    }
    return counts;
}

}  // namespace zr
