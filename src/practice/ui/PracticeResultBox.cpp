/*
 * Builds the result box from two tables, kFigures for the grid of figures and kReviews for the row
 * of buttons, with the breakdown chart between them and a note below. Afterwards showTexts()
 * changes only the figures; the chart is filled by whoever takes it from breakdown(). No button is
 * connected here: callers fetch one by its kind through reviewButton() and attach their own
 * action.
 */
#include "practice/ui/PracticeResultBox.h"
#include "platform/ui/Theme.h"
#include "quiz/ui/BreakdownChart.h"
#include "quiz/ui/ResultFigures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// Plain literal pointers let kReviews be constexpr; they become QStrings when the buttons are
// built.
struct Review {
    ReviewKind kind;
    const char16_t* name;
    const char16_t* caption;
};

// Left to right in the order a user usually reviews: everything, then the mistakes.
constexpr Review kReviews[] = {
    {ReviewKind::AllAnswers, u"SpeedButton16", u"查看所有答案"},
    {ReviewKind::Wrong, u"SpeedButton13", u"查看错题"},
    {ReviewKind::Right, u"SpeedButton14", u"查看对题"},
    {ReviewKind::Unanswered, u"SpeedButton17", u"未做题目"},
    {ReviewKind::Restart, u"SpeedButton15", u"重新练习"},
};

// Course and chapter on rows of their own, as their names run long; the rest two by two.
const ResultFigureTable kFigures{{
    {u"Label25"_s, u"练习课程:"_s, 0, 0, 3},
    {u"Label27"_s, u"练习章节:"_s, 1, 0, 3},
    {u"Label43"_s, u"开始时间:"_s, 2, 0},
    {u"Label35"_s, u"用时:"_s, 2, 2},
    {u"Label34"_s, u"本次练习题量共:"_s, 3, 0},
    {u"Label36"_s, u"已练习题数:"_s, 3, 2},
    {u"Label37"_s, u"未完成题数:"_s, 4, 0},
    {u"Label38"_s, u"正确题数:"_s, 4, 2},
    {u"Label39"_s, u"错误题数:"_s, 5, 0},
    {u"Label144"_s, u"满分:"_s, 5, 2},
    {u"Label151"_s, u"您本次得分:"_s, 6, 0},
    {u"Label154"_s, u"正确率为:"_s, 6, 2},
}};

}  // namespace

PracticeResultBox::PracticeResultBox(QWidget* parent)
    : PictureGroupBox(u"GroupBox3"_s, u" 练习成绩"_s, parent) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    m_figures = std::make_unique<ResultFigures>(kFigures, u"value"_s, grid, this);
    // The bound equals the number of rows in kFigures and must change with it.
    for (int i = 0; i < 12; ++i) {
        m_figures->value(i)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // Counted from 0, rows 10 and 11 of kFigures are the score and the accuracy. Inserting a row
    // above them shifts these indexes, and the large red style would land on other figures.
    for (int result : {10, 11}) {
        m_figures->value(result)->setProperty("role", u"result"_s);
    }
    // Columns 1 and 3 share the spare width equally, while the captions in columns 0 and 2 keep
    // their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, 160);

    auto* reviews = new QHBoxLayout;
    reviews->setSpacing(10);
    auto* reviewCaption = new QLabel(u"练习回顾:"_s, this);
    reviewCaption->setProperty("role", u"caption"_s);
    reviews->addWidget(reviewCaption);
    for (const Review& review : kReviews) {
        auto* button = new QPushButton(QString::fromUtf16(review.caption), this);
        button->setObjectName(QString::fromUtf16(review.name));
        button->setMinimumSize(96, 30);
        // The pair is what reviewButton() searches; the button itself belongs to the box as its Qt
        // parent.
        m_reviews.append({review.kind, button});
        reviews->addWidget(button);
    }
    reviews->addStretch(1);

    auto* note = new QLabel(
        u"本次练习的成绩已记入学习记录，可在“学习进阶”中查看历次成绩和学习曲线。"_s, this);
    note->setObjectName(u"resultNote"_s);
    note->setWordWrap(true);

    // Unbounded: a maximised window gives the figures and the breakdown its whole width.
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(18);
    layout->addLayout(grid);
    m_breakdown = new BreakdownChart(content);
    layout->addWidget(m_breakdown);
    layout->addLayout(reviews);
    layout->addWidget(note);
    setCentredContent(content);

    // Set after the role properties and the object name are in place, because the selectors match
    // on them. Qt does not restyle a widget by itself when such a property changes later.
    setStyleSheet(
        themed(u"QLabel[role=\"caption\"] { color: @inkSoft; }"
               u"QLabel[role=\"value\"] { color: @inkStrong; font-weight: bold; }"
               u"QLabel[role=\"result\"] { color: @danger; font-weight: bold; font-size: 20px; }"
               u"QLabel#resultNote { color: @inkSoft; }"_s));
}

void PracticeResultBox::showTexts(const ResultTexts& texts) {
    m_figures->show(texts);
}

// Defined here because the header only declares ResultFigures, and unique_ptr needs the complete
// type to delete it.
PracticeResultBox::~PracticeResultBox() = default;

// Gives nullptr for a kind that has no row in kReviews.
QPushButton* PracticeResultBox::reviewButton(ReviewKind kind) const {
    for (const auto& [reviewKind, button] : m_reviews) {
        if (reviewKind == kind) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace zr
