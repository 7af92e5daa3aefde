/*
 * Reads courses, chapters and question counts from the database and shapes them for display. A
 * course id from courses() selects the chapters, and a chapter id from there selects the name and
 * the counts. No result is kept between calls, so a list shows the bank as it was when read.
 */
#include "practice/ChapterCatalog.h"

#include "practice/ChapterCaption.h"
#include "practice/QuestionType.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kButtonSpacing = 30;
constexpr int kFirstButtonTop = 10;

}  // namespace

CourseList ChapterCatalog::courses() {
    CourseList list;
    Statement rows = m_db.prepare(u"select m_id, m_name from ma_id"_s + kWrittenOrder);
    while (rows.next()) {
        list.courses.append({rows.text(0), rows.text(1)});
    }
    if (list.courses.isEmpty()) {
        list.emptyMessage = PracticeMessage{u"当前课程记录为零,无法进行练习,即将退出...."_s,
                                            u"错误信息"_s, Severity::Error};
    }
    return list;
}

ChapterList ChapterCatalog::chapters(const QString& courseId) {
    ChapterList list;
    Statement rows =
        m_db.prepare(u"select c_id, c_name from cap_id where m_id=? and m_type=?"_s + kWrittenOrder,
                     {courseId, u"1"_s});
    while (rows.next()) {
        ChapterButton button;
        button.chapterId = rows.text(0);
        button.objectName = u's' + button.chapterId;
        button.toolTip = rows.text(1);
        button.caption = chapterCaption(button.toolTip);
        // Uses the list size before this button is appended, so the first sits at 10 and the third
        // at 2 * 30 + 10 = 70.
        button.top = int(list.buttons.size()) * kButtonSpacing + kFirstButtonTop;
        button.picture = u"skin/001_35.bmp"_s;
        list.buttons.append(button);
    }
    if (list.buttons.isEmpty()) {
        list.emptyMessage = PracticeMessage{u"当前章节记录为零...."_s, u"信息提醒"_s};
    }
    return list;
}

std::optional<QString> ChapterCatalog::chapterName(const QString& chapterId) {
    Statement row =
        m_db.prepare(u"select c_name from cap_id where m_type=? and c_id=?"_s + kWrittenOrder,
                     {u"1"_s, chapterId});
    // An id stored under another m_type ends here too, just like an unknown one.
    if (!row.next()) {
        return std::nullopt;
    }
    return row.text(0);
}

QuestionCounts ChapterCatalog::questionCounts(const QString& chapterId) {
    QuestionCounts counts;
    // Counted without regard to type, so a question whose p_type matches none of the codes below
    // makes the total exceed the sum of byType.
    counts.total =
        int(m_db.scalar(u"select count(*) from ex_page_id where c_id=?"_s, {chapterId}).toInt());
    const QString perType = u"select count(p_id) from ex_page_id where c_id=? and p_type=?"_s;
    for (QuestionType type : kQuestionTypes) {
        counts.byType[type] = m_db.scalar(perType, {chapterId, typeCode(type)}).toInt();
    }
    return counts;
}

QString ChapterCatalog::chapterIdFromButton(const QString& objectName) {
    // Undoes the one-letter prefix set in chapters(): "s12" gives "12". The prefix itself is not
    // checked.
    return objectName.mid(1);
}

}  // namespace zr
