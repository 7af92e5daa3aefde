/*
 * Shows six captioned values about the running exam in a two-column grid. The setters take
 * finished text and do no time arithmetic or formatting, so the caller must push each new
 * remaining and used time. The labels are the sole store for these texts: the getters read them
 * back, and return an empty string until the matching setter has run.
 */
#include "exam/ui/TexInformationBox.h"

#include <QGridLayout>

#include "exam/ui/NamedControls.h"
#include "platform/ui/Theme.h"
#include "quiz/MarkDisplay.h"

using namespace Qt::StringLiterals;

namespace zr {

TexInformationBox::TexInformationBox(QWidget* parent) : QGroupBox(u" 考试信息 "_s, parent) {
    setObjectName(u"GroupBox2"_s);
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(10);
    m_course = namedLabel(u"DBText8"_s, QString(), this);
    m_paper = namedLabel(u"DBText10"_s, QString(), this);
    m_startTime = namedLabel(u"Label8"_s, QString(), this);
    m_remaining = namedLabel(u"Label9"_s, QString(), this);
    m_used = namedLabel(u"Label12"_s, QString(), this);
    m_marked = namedLabel(u"Label14"_s, u"未标记"_s, this);
    // The order here is the order of the grid rows: the course lands in row 0 and the mark in row
    // 5. Each label must already exist, since the array copies the pointers.
    const std::pair<QString, QLabel*> rows[] = {
        {u"考试科目:"_s, m_course},    {u"试卷名称:"_s, m_paper}, {u"开考时间:"_s, m_startTime},
        {u"剩余时间:"_s, m_remaining}, {u"已用时间:"_s, m_used},  {u"是否标记:"_s, m_marked}};
    int row = 0;
    for (const auto& [caption, value] : rows) {
        grid->addWidget(new QLabel(caption, this), row, 0, Qt::AlignTop);
        // Each value starts on its caption's line; a long one wraps below it.
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // True for the first five values and false for the mark, which stays on one line.
        value->setWordWrap(value != m_marked);
        // The mark keeps its own width, so its tag is as wide as its word.
        grid->addWidget(value, row++, 1,
                        value == m_marked ? Qt::AlignLeft | Qt::AlignTop : Qt::Alignment());
    }
    // Gives spare width to the values, so the captions stay narrow and long names wrap later.
    grid->setColumnStretch(1, 1);
}

void TexInformationBox::setNames(const QString& course, const QString& paper) {
    m_course->setText(course);
    m_paper->setText(paper);
}

void TexInformationBox::setStartTime(const QString& text) {
    m_startTime->setText(text);
}

void TexInformationBox::setRemaining(const QString& text) {
    m_remaining->setText(text);
}

void TexInformationBox::setUsed(const QString& text) {
    m_used->setText(text);
}

// Sets word, property and style together so that they cannot disagree.
void TexInformationBox::showMark(bool marked) {
    m_marked->setText(MarkDisplay::plain(marked).stateText);
    // Qt does not restyle a widget when a dynamic property changes; the style sheet set afterwards
    // makes the label evaluate its rules again with the new value.
    m_marked->setProperty("marked", marked);
    // Red on the box's blue is hard to read; the red word sits on a light tag instead.
    m_marked->setStyleSheet(themed(marked
                                       ? u"color: @danger; background: @surface; font-weight: bold;"
                                         u" border-radius: 3px; padding: 0 4px;"_s
                                       : u"color: @onAccent;"_s));
}

QString TexInformationBox::course() const {
    return m_course->text();
}

QString TexInformationBox::paper() const {
    return m_paper->text();
}

QString TexInformationBox::startTime() const {
    return m_startTime->text();
}

// Returns the text last given to setUsed, not a duration worked out at the time of the call.
QString TexInformationBox::used() const {
    return m_used->text();
}

}  // namespace zr
