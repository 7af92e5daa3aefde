/*
 * Creates the widgets of the special-set box, arranges them and leaves a pointer to each one that
 * has to be reached later in m_controls. The constructor makes the heading and start rows, then
 * calls the four build functions and stacks what they return in one centred column. The period and
 * search boxes start hidden. Texts, limits and enabled states set here are starting values, which
 * SpecialSetController replaces through the pointers from controls().
 */
#include "practice/ui/SpecialSetBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/ClickableLabel.h"
#include "practice/PracticeSettings.h"
#include "quiz/ui/SettingsWidgets.h"
#include "quiz/ui/UpDown.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// One row of the period box: the object names of the radio button and of its caption, and the
// words the caption shows.
struct PeriodNames {
    const char16_t* button;
    const char16_t* caption;
    const char16_t* text;
};

// The position in this table is the period's index elsewhere too:
// SpecialSetController::chosenPeriod maps index 0 to today, 1 to the last week, 2 to the last
// month and 3 to all. A row moved here has to move there as well.
constexpr PeriodNames kPeriods[] = {
    {u"RadioButton1", u"Label167", u"当天错误的题目"},
    {u"RadioButton2", u"Label168", u"最近一周的错误题目"},
    {u"RadioButton3", u"Label169", u"最近一个月的错误题目"},
    {u"RadioButton4", u"Label69", u"所有错误题目"},
};

constexpr int kDateGap = 16;

// Both tables are read with typeIndex(type), so their order has to follow that index. The object
// names run downwards, from Label88 for index 0 to Label86 for index 2.
constexpr const char16_t* kTypeCaptions[] = {u"单选题：", u"多选题：", u"判断题："};
constexpr const char16_t* kTypeCounts[] = {u"Label88", u"Label87", u"Label86"};

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* created = new QPushButton(text, parent);
    created->setObjectName(name);
    created->setMinimumSize(72, 28);
    return created;
}

}  // namespace

SpecialSetBox::SpecialSetBox(QWidget* parent)
    : PictureGroupBox(u"GroupBox12"_s, u"精华类练习"_s, parent) {
    SpecialSetControls& c = m_controls;

    // The description takes the spare width and may wrap over several lines; the top alignment
    // keeps the title level with its first line.
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    c.title = settingsLabel(u"精华练习:"_s, this, u"Label46"_s);
    c.title->setProperty("role", u"count"_s);
    c.description = settingsLabel(QString(), this, u"Label47"_s);
    c.description->setWordWrap(true);
    titleRow->addWidget(c.title, 0, Qt::AlignTop);
    titleRow->addWidget(c.description, 1);

    // startRow hands back a layout that belongs to no box yet. It gets its place in the
    // settingsColumn call below, while the label and the button are kept for the controller.
    const StartRow setRow = startRow(u"setCaption"_s, u"Label53"_s, u"SpeedButton24"_s, this);
    c.setName = setRow.name;
    c.setName->setWordWrap(true);
    c.start = setRow.start;

    // Created in the order of the tab chain: the figures and settings, then the two optional
    // boxes above them.
    QWidget* figures = buildFigures();
    QWidget* settings = buildSettings();
    // A braced list is evaluated from left to right, so the period box is created before the
    // search box. The figures and settings are locals above for the same reason: built inside the
    // list, they would come last in the tab chain.
    QWidget* content = settingsColumn(this, {titleRow, setRow.layout, buildPeriodBox(),
                                             buildSearchBox(), sideBySide(figures, settings)});
    setCentredContent(content);
}

// Grid of five rows: today's date in row 0 and the periods in rows 1 to 4. The columns hold the
// button, its caption, the dates, an empty stretch and the two push buttons.
QWidget* SpecialSetBox::buildPeriodBox() {
    SpecialSetControls& c = m_controls;
    c.periodBox = new PictureGroupBox(u"gb89"_s, u"错题选项"_s, this);
    auto* grid = new QGridLayout(c.periodBox);
    grid->setContentsMargins(16, 22, 16, 12);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    grid->addWidget(settingsLabel(u"今天是:"_s, c.periodBox), 0, 0, 1, 2);
    c.today = settingsLabel(QString(), c.periodBox, u"Label160"_s);
    grid->addWidget(c.today, 0, 2);
    // The radio buttons carry no text of their own; the words are in a separate clickable caption.
    // As children of one parent they exclude each other without a button group.
    for (int i = 0; i < 4; ++i) {
        c.periods[i] = new QRadioButton(c.periodBox);
        c.periods[i]->setObjectName(QString::fromUtf16(kPeriods[i].button));
        c.periodCaptions[i] = new ClickableLabel(QString::fromUtf16(kPeriods[i].caption),
                                                 QString::fromUtf16(kPeriods[i].text), c.periodBox);
        c.periodCaptions[i]->setBuddy(c.periods[i]);
        grid->addWidget(c.periods[i], i + 1, 0);
        grid->addWidget(c.periodCaptions[i], i + 1, 1);
    }
    // One period is checked from the start, so there is a choice even if the user goes straight to
    // "确定".
    c.periods[0]->setChecked(true);
    c.lastWeekRange = settingsLabel(QString(), c.periodBox, u"Label161"_s);
    c.lastMonthRange = settingsLabel(QString(), c.periodBox, u"Label162"_s);
    // The dates stand apart from the longest period caption, "最近一个月的错误题目".
    for (QLabel* date : {c.today, c.lastWeekRange, c.lastMonthRange}) {
        date->setIndent(kDateGap);
    }
    // Period i sits in row i + 1, so the week's dates (index 1) belong in row 2 and the month's
    // (index 2) in row 3.
    grid->addWidget(c.lastWeekRange, 2, 2);
    grid->addWidget(c.lastMonthRange, 3, 2);
    auto* buttons = new QVBoxLayout;
    c.periodOk = button(u"SpeedButton52"_s, u"确定"_s, c.periodBox);
    c.periodCancel = button(u"SpeedButton53"_s, u"取消"_s, c.periodBox);
    buttons->addWidget(c.periodOk);
    buttons->addWidget(c.periodCancel);
    buttons->addStretch(1);
    // The buttons span the four period rows; the stretch of the empty column 3 pushes them to the
    // right edge.
    grid->addLayout(buttons, 1, 4, 4, 1);
    grid->setColumnStretch(3, 1);
    c.periodBox->hide();
    return c.periodBox;
}

QWidget* SpecialSetBox::buildSearchBox() {
    SpecialSetControls& c = m_controls;
    c.searchBox = new PictureGroupBox(u"gb19"_s, u"搜索内容"_s, this);
    auto* row = new QHBoxLayout(c.searchBox);
    row->setContentsMargins(16, 22, 16, 12);
    row->setSpacing(8);
    c.searchText = new QLineEdit(c.searchBox);
    c.searchText->setObjectName(u"Edit12"_s);
    c.searchText->setMinimumHeight(28);
    c.searchText->setPlaceholderText(u"输入题目中包含的文字,按回车搜索"_s);
    c.searchText->setAccessibleName(u"搜索内容"_s);
    c.searchOk = button(u"SpeedButton31"_s, u"确定"_s, c.searchBox);
    c.searchCancel = button(u"SpeedButton40"_s, u"取消"_s, c.searchBox);
    row->addWidget(c.searchText, 1);
    row->addWidget(c.searchOk);
    row->addWidget(c.searchCancel);
    c.searchBox->hide();
    return c.searchBox;
}

// The total is in row 0 and the type with index i in row i + 1, so three types fill rows 1 to 3.
// Row 4 is empty and takes the spare height, which keeps the figures together at the top.
QWidget* SpecialSetBox::buildFigures() {
    SpecialSetControls& c = m_controls;
    QGridLayout* grid = nullptr;
    QGroupBox* box = gridBox(u"本次选择"_s, u"specialFigures"_s, 12, this, &grid);
    grid->addWidget(settingsLabel(u"本次共计有:"_s, box), 0, 0);
    c.total = settingsLabel(u"0"_s, box, u"Label57"_s);
    c.total->setProperty("role", u"count"_s);
    grid->addWidget(c.total, 0, 1);
    grid->addWidget(settingsLabel(u"题"_s, box), 0, 2);
    for (QuestionType type : kQuestionTypes) {
        const int i = typeIndex(type);
        grid->addWidget(settingsLabel(QString::fromUtf16(kTypeCaptions[i]), box), i + 1, 0);
        c.typeCounts[type] = settingsLabel(u"0 题"_s, box, QString::fromUtf16(kTypeCounts[i]));
        // This text contains its own unit, "0 题", so it spans the two columns that the total uses
        // for its number and its unit.
        grid->addWidget(c.typeCounts[type], i + 1, 1, 1, 2);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    return box;
}

QWidget* SpecialSetBox::buildSettings() {
    SpecialSetControls& c = m_controls;
    QGridLayout* grid = nullptr;
    QGroupBox* box = gridBox(u" 本次练习设置 "_s, u"specialSettings"_s, 10, this, &grid);

    FieldRow count = addFieldRow(grid, 0, settingsLabel(u"练习"_s, box), u"Edit4"_s, u"UpDown4"_s,
                                 u"0"_s, 0, 0, settingsLabel(u"题"_s, box), box);
    c.countField = count.field;
    c.countField->setAccessibleName(u"练习题数"_s);
    // There is nothing to choose from before a set is selected; showFigures enables the field
    // along with its arrows.
    c.countField->setEnabled(false);
    // The arrows of the count and start fields are kept because their maximum changes with each
    // selected set. The rows for pace and font keep only the field.
    c.countArrows = count.arrows;
    FieldRow start = addFieldRow(grid, 1, settingsLabel(u"从第"_s, box), u"Edit5"_s, u"UpDown5"_s,
                                 u"0"_s, 1, 1, settingsLabel(u"题开始"_s, box), box);
    c.startField = start.field;
    c.startField->setAccessibleName(u"起始题号"_s);
    c.startArrows = start.arrows;

    // The check box stands where the other rows have their caption label.
    c.pace = new QCheckBox(u"速度控制,     每题"_s, box);
    c.pace->setObjectName(u"CheckBox4"_s);
    c.paceField = addFieldRow(grid, 2, c.pace, u"Edit6"_s, u"UpDown6"_s, u"30"_s, 0, 100,
                              settingsLabel(u"秒后,强制切换"_s, box), box)
                      .field;
    c.paceField->setAccessibleName(u"每题秒数"_s);

    // The preview closes the font row, in the place where the other rows have their unit, so it
    // must exist before the row is added.
    c.fontPreview = fontPreview(u"字体预览大小"_s, u"Label92"_s, box);
    c.fontField = addFieldRow(grid, 3, settingsLabel(u"字体大小:"_s, box), u"Edit7"_s, u"UpDown7"_s,
                              u"12"_s, 10, 16, c.fontPreview, box)
                      .field;
    grid->setColumnStretch(3, 1);
    return box;
}

}  // namespace zr
