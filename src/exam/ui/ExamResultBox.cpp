/*
 * Lays out the result face of the exam panel: a heading, a grid of figures, the breakdown chart
 * and a row of review buttons. The box only displays; Panel9 hands it finished texts through
 * showTexts and connects the buttons itself. Each button is found by its position, which ties the
 * caption list to the order of ExamReviewKind.
 */
#include "exam/ui/ExamResultBox.h"
#include "quiz/ui/BreakdownChart.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "quiz/ui/ResultFigures.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The numbers place the entries in six rows at columns 0 and 2; columns 1 and 3 are the ones the
// constructor stretches.
const ResultFigureTable kFigures{{
    {u"Label123"_s, u"考试课程:"_s, 0, 0},
    {u"Label125"_s, u"考试试卷:"_s, 0, 2},
    {u"Label141"_s, u"开始时间:"_s, 1, 0},
    {u"Label133"_s, u"用时:"_s, 1, 2},
    {u"Label132"_s, u"试卷题目数:"_s, 2, 0},
    {u"Label134"_s, u"已做完题数:"_s, 2, 2},
    {u"Label135"_s, u"未完成题数:"_s, 3, 0},
    {u"Label136"_s, u"正确题数:"_s, 3, 2},
    {u"Label137"_s, u"错误题数:"_s, 4, 0},
    {u"Label84"_s, u"满分:"_s, 4, 2},
    {u"Label156"_s, u"您本次得分:"_s, 5, 0},
    {u"Label158"_s, u"正确率:"_s, 5, 2},
}};

}  // namespace

// Defined here because the header only forward-declares ResultFigures, and unique_ptr needs the
// complete type to delete it.
ExamResultBox::~ExamResultBox() = default;

ExamResultBox::ExamResultBox(QWidget* parent) : QGroupBox(u"考试成绩"_s, parent) {
    setObjectName(u"GroupBox23"_s);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(u"本次考试成绩:"_s, this);
    heading->setObjectName(u"Label121"_s);
    auto* decoration = new QLabel(u"Exercise Total · Exercise Training"_s, this);
    decoration->setObjectName(u"decoration"_s);
    layout->addWidget(heading);
    layout->addWidget(decoration);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    grid->setHorizontalSpacing(12);
    m_figures = std::make_unique<ResultFigures>(kFigures, u"figure"_s, grid, this);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    m_breakdown = new BreakdownChart(this);
    layout->addWidget(m_breakdown);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Must keep the order of ExamReviewKind: button() uses the enum value as index, so AllAnswers
    // (0) is SpeedButton37 and Resit (4) is SpeedButton36.
    const std::pair<QString, QString> captions[] = {{u"SpeedButton37"_s, u"查看所有答案"_s},
                                                    {u"SpeedButton34"_s, u"查看错题"_s},
                                                    {u"SpeedButton35"_s, u"查看对题"_s},
                                                    {u"SpeedButton38"_s, u"未做题目"_s},
                                                    {u"SpeedButton36"_s, u"重新考试"_s}};
    for (const auto& [name, caption] : captions) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Panel9's style sheet selects these buttons by this property.
        b->setProperty("role", u"review"_s);
        buttons->addWidget(b);
        m_buttons.append(b);
    }
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

QPushButton* ExamResultBox::button(ExamReviewKind kind) const {
    return m_buttons.at(int(kind));
}

void ExamResultBox::showTexts(const ResultTexts& texts) {
    m_figures->show(texts);
}

}  // namespace zr
