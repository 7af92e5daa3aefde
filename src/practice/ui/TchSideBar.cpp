/*
 * Builds the side panel of the practice window and shows the current question's data in it. The
 * constructor stacks three titled sections of caption and value lines over two buttons, and stores
 * the changing widgets in m_fields. showQuestion() updates the names, type and mark states there,
 * but leaves counts, times and countdown alone. Captions and mark states get their colours through
 * palettes rather than the style sheet, so captions are recoloured when the theme changes.
 */
#include "practice/ui/TchSideBar.h"
#include "platform/ui/Theme.h"
#include "platform/ui/ThemeSwitch.h"
#include "quiz/ui/RowColours.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The colour is set on a copy of the label's palette, so its other colours stay as they were.
void showMark(QLabel* state, const MarkView& view) {
    state->setText(view.stateText);
    QPalette palette = state->palette();
    palette.setColor(QPalette::WindowText, colourOf(view.colour));
    state->setPalette(palette);
}

// Captions are set in the ink apart: the box's heading colour would pass to them otherwise.
void inkCaption(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, themeColour(ColourRole::Ink));
    label->setPalette(palette);
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // This property is how the theme handler in the constructor tells captions from values, so a
    // caption made without this helper would keep its old ink.
    label->setProperty("caption", true);
    inkCaption(label);
    return label;
}

QLabel* value(const QString& name, QWidget* parent, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A titled block of caption/value lines; the caption column stays narrow.
QGridLayout* section(const QString& title, QVBoxLayout* into, QWidget* parent) {
    auto* heading = new QLabel(title, parent);
    // The sections' headings share this one name on purpose: a single style sheet rule covers
    // them.
    heading->setObjectName(u"SectionTitle"_s);
    into->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(6, 2, 4, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(7);
    // The value column takes all spare width, which keeps the captions narrow.
    grid->setColumnStretch(1, 1);
    // The grid is created without a parent; adding it here gives it an owner and a place below its
    // heading.
    into->addLayout(grid);
    return grid;
}

void addLine(QGridLayout* grid, const QString& text, QWidget* field, QWidget* parent) {
    // rowCount() is one past the last row, so each line lands below those added before.
    const int row = grid->rowCount();
    grid->addWidget(caption(text, parent), row, 0, Qt::AlignLeft | Qt::AlignTop);
    // A wrapping value must fill its cell: an aligned widget keeps its one-line size and the
    // second line of a long chapter name would be cut off.
    const auto* label = qobject_cast<QLabel*>(field);
    // For a composite such as the box from withUnit() the cast gives null, and the field is
    // aligned as a value that does not wrap.
    const bool wraps = label && label->wordWrap();
    grid->addWidget(field, row, 1, wraps ? Qt::Alignment() : Qt::AlignLeft | Qt::AlignTop);
}

// A value with a fixed unit after it, such as the countdown with "秒".
QWidget* withUnit(QLabel* field, const QString& unit, QWidget* parent) {
    // The caller places the returned box in the grid, not the field. The field moves into the box,
    // but its pointer in m_fields stays good for setting the text.
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    field->setParent(box);
    row->addWidget(field);
    row->addWidget(caption(unit, box));
    row->addStretch(1);
    return box;
}

}  // namespace

TchSideBar::TchSideBar(const QPixmap& background, QWidget* parent)
    : QGroupBox(u"功能区"_s, parent), m_background(background) {
    setObjectName(u"GroupBox7"_s);
    setStyleSheet(themed(
        u"QGroupBox#GroupBox7 { border: 1px solid @lineStrong; margin-top: 0; padding-top: 0;"
        u" font-weight: bold; color: @heading; }"
        u"QGroupBox#GroupBox7::title { subcontrol-origin: margin; subcontrol-position: top left;"
        u" left: 12px; top: 8px; }"
        u"QLabel#SectionTitle { color: @link; font-weight: bold; border-bottom: 1px solid"
        u" @line; padding-bottom: 3px; }"
        u"QLabel#DBText12, QLabel#DBText13 { color: @heading; }"
        u"QLabel#Label24 { color: @danger; }"_s));

    connect(&ThemeSwitch::instance(), &ThemeSwitch::changed, this, [this] {
        // The search also goes into nested widgets, so it reaches unit captions such as "秒" inside
        // their boxes. Mark states are not captions; their colour is set again by the next
        // showQuestion().
        for (QLabel* label : findChildren<QLabel*>()) {
            if (label->property("caption").toBool()) {
                inkCaption(label);
            }
        }
    });

    Fields& f = m_fields;
    auto* layout = new QVBoxLayout(this);
    // The top margin leaves room for the group title, which the style sheet puts 8 pixels below
    // the edge.
    layout->setContentsMargins(12, 34, 12, 14);
    layout->setSpacing(4);

    QGridLayout* practice = section(u"练习信息"_s, layout, this);
    f.courseName = value(u"DBText12"_s, this);
    // Wrapping has to be on before addLine(), which reads it once to choose the cell's alignment.
    f.courseName->setWordWrap(true);
    f.chapterName = value(u"DBText13"_s, this);
    f.chapterName->setWordWrap(true);
    f.questionCount = value(u"Label27"_s, this, u"0"_s);
    addLine(practice, u"课程:"_s, f.courseName, this);
    addLine(practice, u"章节:"_s, f.chapterName, this);
    addLine(practice, u"题量:"_s, withUnit(f.questionCount, u"题"_s, this), this);
    const std::array<QString, 3> typeNames{u"单选题:"_s, u"多选题:"_s, u"判断题:"_s};
    for (int i = 0; i < 3; ++i) {
        // The entries run in the order of typeNames: Label56 counts the first type, Label57 the
        // second and Label58 the third.
        f.typeCounts[i] = value(u"Label%1"_s.arg(56 + i), this);
        addLine(practice, typeNames[i], f.typeCounts[i], this);
    }

    QGridLayout* current = section(u"当前题目"_s, layout, this);
    f.typeText = value(u"Label41"_s, this);
    f.typeNumber = value(u"Label28"_s, this);
    // One grid cell has to hold the type name and "第 … 题" around its number, so these share a row
    // widget of their own.
    auto* number = new QWidget(this);
    auto* numberRow = new QHBoxLayout(number);
    numberRow->setContentsMargins(0, 0, 0, 0);
    numberRow->setSpacing(4);
    f.typeText->setParent(number);
    numberRow->addWidget(f.typeText);
    numberRow->addSpacing(6);
    numberRow->addWidget(caption(u"第"_s, number));
    f.typeNumber->setParent(number);
    numberRow->addWidget(f.typeNumber);
    numberRow->addWidget(caption(u"题"_s, number));
    numberRow->addStretch(1);
    addLine(current, u"题型:"_s, number, this);
    f.markState = value(u"Label45"_s, this);
    f.essenceState = value(u"Label47"_s, this);
    addLine(current, u"是否标记:"_s, f.markState, this);
    addLine(current, u"是否精华:"_s, f.essenceState, this);

    QGridLayout* time = section(u"用时"_s, layout, this);
    f.startTime = value(u"Label33"_s, this);
    f.elapsed = value(u"Label43"_s, this, u"0"_s);
    addLine(time, u"开始时间:"_s, f.startTime, this);
    addLine(time, u"本次用时:"_s, f.elapsed, this);
    f.countdown = value(u"Label24"_s, this);
    // Starting from the label's own font keeps the bold set by value(); only the size changes.
    QFont big = f.countdown->font();
    big.setPixelSize(18);
    f.countdown->setFont(big);
    auto* countdownCaption = caption(u"本题强制切换剩余:"_s, this);
    // Caption and countdown each span both columns on a row of their own, so the long caption does
    // not widen the caption column. The second rowCount() already includes the row added by the
    // first.
    time->addWidget(countdownCaption, time->rowCount(), 0, 1, 2);
    time->addWidget(withUnit(f.countdown, u"秒"_s, this), time->rowCount(), 0, 1, 2);

    // The stretch takes the spare height and so holds the two buttons at the bottom.
    layout->addStretch(1);
    f.showAll = new QPushButton(u"显示全部答案和解析"_s, this);
    f.showAll->setObjectName(u"SpeedButton6"_s);
    f.finish = new QPushButton(u"退出练习"_s, this);
    f.finish->setObjectName(u"SpeedButton5"_s);
    f.finish->setProperty("accent", true);
    layout->addWidget(f.showAll);
    layout->addSpacing(6);
    layout->addWidget(f.finish);
}

void TchSideBar::showQuestion(const QuestionView& view) {
    m_fields.courseName->setText(view.courseName);
    m_fields.chapterName->setText(view.chapterName);
    // The type text and number are optional: when one has no value, the label keeps what it showed
    // before.
    if (view.typeLabelText) {
        m_fields.typeText->setText(*view.typeLabelText);
    }
    if (view.typeNumberText) {
        m_fields.typeNumber->setText(*view.typeNumberText);
    }
    showMark(m_fields.markState, view.mark);
    showMark(m_fields.essenceState, view.essence);
}

void TchSideBar::paintEvent(QPaintEvent* event) {
    {
        // This painter must end with its block, before the base class starts painting the same
        // widget. The base class then draws border and title over the stretched picture.
        QPainter painter(this);
        painter.drawPixmap(rect(), m_background);
    }
    QGroupBox::paintEvent(event);
}

}  // namespace zr
