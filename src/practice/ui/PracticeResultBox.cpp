#include "practice/ui/PracticeResultBox.h"
#include "platform/ui/Theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// As wide as the settings box's controls, so switching between the boxes keeps the eye put.
constexpr int kContentMaxWidth = 760;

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

}  // namespace

PracticeResultBox::PracticeResultBox(QWidget* parent)
    : PictureGroupBox(u"GroupBox3"_s, u" 练习成绩"_s, parent) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    // A caption on the right of its column, its value on the left of the next one.
    auto figure = [&](const QString& name, const QString& caption, int row, int column,
                      int span = 1) {
        auto* captionLabel = new QLabel(caption, this);
        captionLabel->setProperty("role", u"caption"_s);
        grid->addWidget(captionLabel, row, column, Qt::AlignRight | Qt::AlignVCenter);
        auto* value = new QLabel(this);
        value->setObjectName(name);
        value->setProperty("role", u"value"_s);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, row, column + 1, 1, span);
        return value;
    };
    m_course = figure(u"Label25"_s, u"练习课程:"_s, 0, 0, 3);
    m_chapter = figure(u"Label27"_s, u"练习章节:"_s, 1, 0, 3);
    m_startTime = figure(u"Label43"_s, u"开始时间:"_s, 2, 0);
    m_elapsed = figure(u"Label35"_s, u"用时:"_s, 2, 2);
    m_questions = figure(u"Label34"_s, u"本次练习题量共:"_s, 3, 0);
    m_answered = figure(u"Label36"_s, u"已练习题数:"_s, 3, 2);
    m_unanswered = figure(u"Label37"_s, u"未完成题数:"_s, 4, 0);
    m_right = figure(u"Label38"_s, u"正确题数:"_s, 4, 2);
    m_wrong = figure(u"Label39"_s, u"错误题数:"_s, 5, 0);
    m_fullScore = figure(u"Label144"_s, u"满分:"_s, 5, 2);
    m_score = figure(u"Label151"_s, u"您本次得分:"_s, 6, 0);
    m_rate = figure(u"Label154"_s, u"正确率为:"_s, 6, 2);
    for (QLabel* result : {m_score, m_rate}) {
        result->setProperty("role", u"result"_s);
    }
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
        m_reviews.append({review.kind, button});
        reviews->addWidget(button);
    }
    reviews->addStretch(1);

    auto* note = new QLabel(
        u"本次练习的成绩已记入学习记录，可在“学习进阶”中查看历次成绩和学习曲线。"_s, this);
    note->setObjectName(u"resultNote"_s);
    note->setWordWrap(true);

    auto* content = new QWidget(this);
    content->setMaximumWidth(kContentMaxWidth);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(18);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(reviews);
    layout->addWidget(note);
    setCentredContent(content);

    setStyleSheet(
        themed(u"QLabel[role=\"caption\"] { color: @inkSoft; }"
               u"QLabel[role=\"value\"] { color: @inkStrong; font-weight: bold; }"
               u"QLabel[role=\"result\"] { color: @danger; font-weight: bold; font-size: 20px; }"
               u"QLabel#resultNote { color: @inkSoft; }"_s));
}

void PracticeResultBox::showTexts(const ResultTexts& texts) {
    m_course->setText(texts.course);
    m_chapter->setText(texts.section);
    m_startTime->setText(texts.startTime);
    m_elapsed->setText(texts.elapsed);
    m_questions->setText(texts.questions);
    m_answered->setText(texts.answered);
    m_unanswered->setText(texts.unanswered);
    m_right->setText(texts.right);
    m_wrong->setText(texts.wrong);
    m_fullScore->setText(texts.fullScore);
    m_score->setText(texts.score);
    m_rate->setText(texts.rate);
}

QPushButton* PracticeResultBox::reviewButton(ReviewKind kind) const {
    for (const auto& [reviewKind, button] : m_reviews) {
        if (reviewKind == kind) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace zr
