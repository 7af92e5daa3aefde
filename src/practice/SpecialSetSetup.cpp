/*
 * Keeps the numbers and wording of the special-set panel as plain values, apart from any widget.
 * The static functions derive their texts from their arguments alone. The figures change through
 * open() and showSelection(), which share one empty state, so a set just opened and a selection
 * that found nothing look alike.
 */
#include "practice/SpecialSetSetup.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

const QString kInfoCaption = u"信息提示"_s;

}  // namespace

SpecialPanelTexts SpecialSetSetup::panelTexts(SpecialKind kind) {
    switch (kind) {
        case SpecialKind::Essence:
            return {u"精华题目"_s,  u"精华类练习"_s,
                    u"精华练习:"_s, u"提供了所有已练习中曾标记精华类试题,"_s,
                    false,          false};
        case SpecialKind::Wrong:
            return {u"错题复习"_s,  u"错题类复习"_s,
                    u"错题练习:"_s, u"提供了所有已练习过和模拟考试中曾出错误类试题,"_s,
                    true,           false};
        case SpecialKind::Search:
            // Search leaves the switch for the return below, which gives the function a result on
            // every path.
            break;
    }
    return {u"搜索练习"_s,  u"搜索类练习"_s,
            u"搜索练习:"_s, u"提供了所有已练习题及模拟试卷中包含用户选择内容的试题,"_s,
            false,          true};
}

PeriodTexts SpecialSetSetup::periodTexts(const QDate& today) {
    const QString format = u"yyyy-MM-dd"_s;
    // With today at 2024-03-10 the week text reads "(从2024-03-03到今天)", so the span names eight
    // dates, both ends counted.
    return {today.toString(format), u"(从"_s + today.addDays(-7).toString(format) + u"到今天)"_s,
            u"(从"_s + today.addDays(-30).toString(format) + u"到今天)"_s};
}

QString SpecialSetSetup::searchSetName(const QString& text) {
    return u"搜索包含【"_s + text + u"】的练习题及模拟试卷题"_s;
}

std::optional<Message> SpecialSetSetup::checkSearchText(const QString& text) {
    // Trimming serves only this test; the caller's text keeps its spaces.
    if (!text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return Message{u"当前搜索内容为空,请重新输入...."_s, kInfoCaption, Severity::Information};
}

Message SpecialSetSetup::noSearchResult(const QString& text) {
    return {u"按当前搜索内容:["_s + text + u"],结果为零,请重新输入...."_s, kInfoCaption,
            Severity::Information};
}

void SpecialSetSetup::open(SpecialKind kind) {
    // The kind must be stored first, because clearFigures() picks the spacing of its zero text by
    // it.
    m_kind = kind;
    clearFigures();
}

void SpecialSetSetup::clearFigures() {
    m_total = m_count = m_start = u"0"_s;
    m_countEnabled = false;
    m_startEnabled = false;
    m_maximum = 0;
    const QString zero = m_kind == SpecialKind::Wrong ? u"0题"_s : u"0 题"_s;
    m_typeTexts = {{zero, zero, zero}};
}

void SpecialSetSetup::showSelection(const SpecialSelection& selection, const PointsTexts& points) {
    if (selection.total == 0) {
        clearFigures();
        return;
    }
    const int rows = selection.total;
    // The count starts out as the whole selection, which is also the spinners' upper end.
    m_total = m_count = QString::number(rows);
    m_start = u"1"_s;
    m_countEnabled = true;
    m_startEnabled = true;
    m_maximum = rows;
    for (QuestionType type : kQuestionTypes) {
        m_typeTexts[type] = QString::number(selection.counts[type]) + u"  题,每题"_s + points[type];
    }
}

}  // namespace zr
