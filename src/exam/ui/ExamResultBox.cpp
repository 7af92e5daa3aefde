#include "exam/ui/ExamResultBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zr {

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
    const auto add = [this, grid](int row, int column, const QString& caption,
                                  const QString& name) {
        grid->addWidget(new QLabel(caption, this), row, column * 2, Qt::AlignRight);
        auto* value = new QLabel(this);
        value->setObjectName(name);
        value->setProperty("role", u"figure"_s);
        grid->addWidget(value, row, column * 2 + 1);
        return value;
    };
    m_course = add(0, 0, u"考试课程:"_s, u"Label123"_s);
    m_paper = add(0, 1, u"考试试卷:"_s, u"Label125"_s);
    m_startTime = add(1, 0, u"开始时间:"_s, u"Label141"_s);
    m_elapsed = add(1, 1, u"用时:"_s, u"Label133"_s);
    m_questions = add(2, 0, u"试卷题目数:"_s, u"Label132"_s);
    m_answered = add(2, 1, u"已做完题数:"_s, u"Label134"_s);
    m_unanswered = add(3, 0, u"未完成题数:"_s, u"Label135"_s);
    m_right = add(3, 1, u"正确题数:"_s, u"Label136"_s);
    m_wrong = add(4, 0, u"错误题数:"_s, u"Label137"_s);
    m_fullScore = add(4, 1, u"满分:"_s, u"Label84"_s);
    m_score = add(5, 0, u"您本次得分:"_s, u"Label156"_s);
    m_rate = add(5, 1, u"正确率:"_s, u"Label158"_s);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const std::pair<QString, QString> captions[] = {{u"SpeedButton37"_s, u"查看所有答案"_s},
                                                    {u"SpeedButton34"_s, u"查看错题"_s},
                                                    {u"SpeedButton35"_s, u"查看对题"_s},
                                                    {u"SpeedButton38"_s, u"未做题目"_s},
                                                    {u"SpeedButton36"_s, u"重新考试"_s}};
    for (const auto& [name, caption] : captions) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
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

void ExamResultBox::showTexts(const ResultTexts& t) {
    m_course->setText(t.course);
    m_paper->setText(t.section);
    m_startTime->setText(t.startTime);
    m_elapsed->setText(t.elapsed);
    m_questions->setText(t.questions);
    m_answered->setText(t.answered);
    m_unanswered->setText(t.unanswered);
    m_right->setText(t.right);
    m_wrong->setText(t.wrong);
    m_fullScore->setText(t.fullScore);
    m_score->setText(t.score);
    m_rate->setText(t.rate);
}

}  // namespace zr
