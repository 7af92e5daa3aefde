/*
 * Builds the controls of the settings box and leaves pointers to them in m_controls for the panel
 * to work with. Three builders each make one group box and fill their part of m_controls; the
 * constructor stacks the results under the intro and the chapter row. The per-type rows of the two
 * count boxes both come from kTypes, so they keep the same order. No signal is connected here, and
 * the values set are only a starting state.
 */
#include "practice/ui/PracticeSettingsBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ClickableLabel.h"
#include "practice/PracticeSettings.h"
#include "quiz/ui/SettingsWidgets.h"
#include "quiz/ui/UpDown.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

struct TypeNames {
    const char16_t* caption;
    const char16_t* count;
    const char16_t* points;
    const char16_t* box;
    const char16_t* field;
    const char16_t* spinner;
};

// Indexed by typeIndex(), so the rows must stand in that order, and each type in kQuestionTypes
// needs a row here; a missing one would be read past the end of the array.
constexpr TypeNames kTypes[] = {
    {u"单选题：", u"Label98", u"Label95", u"CheckBox5", u"Edit1", u"UpDown1"},
    {u"多选题：", u"Label145", u"Label96", u"CheckBox6", u"Edit2", u"UpDown2"},
    {u"判断题：", u"Label146", u"Label97", u"CheckBox7", u"Edit9", u"UpDown9"},
};

QString str(const char16_t* text) {
    return QString::fromUtf16(text);
}

}  // namespace

PracticeSettingsBox::PracticeSettingsBox(QWidget* parent)
    : PictureGroupBox(u"GroupBox2"_s, u"题库信息"_s, parent) {
    SettingsControls& c = m_controls;

    auto* intro = settingsLabel(
        u"先在左侧选择课程和章节，这里会列出该章各题型的题量。可以练习全部习题，也可以取消"
        u"“全部习题”后按题型设定题数；选中速度控制后，每题到时会自动切换到下一题。"_s,
        this, u"introText"_s);
    intro->setWordWrap(true);

    const StartRow chapterRow = startRow(u"chapterCaption"_s, u"Label15"_s, u"sd1"_s, this);
    c.chapterName = chapterRow.name;
    c.start = chapterRow.start;

    QWidget* counts = buildChapterCounts();
    QWidget* practice = buildPracticeCounts();
    QWidget* content = settingsColumn(
        this, {intro, chapterRow.layout, sideBySide(counts, practice), buildPaceAndFont()});
    setCentredContent(content);
}

QWidget* PracticeSettingsBox::buildChapterCounts() {
    SettingsControls& c = m_controls;
    QGridLayout* grid = nullptr;
    QGroupBox* box = gridBox(u"本章练习题库信息"_s, u"GroupBox5"_s, 12, this, &grid);
    // Makes a count that starts at 0. The minimum width and right alignment keep the digits of the
    // rows in line.
    auto countLabel = [box](const QString& name) {
        QLabel* count = settingsLabel(u"0"_s, box, name);
        count->setProperty("role", u"count"_s);
        count->setMinimumWidth(36);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return count;
    };
    grid->addWidget(settingsLabel(u"共有:"_s, box), 0, 0);
    c.total = countLabel(u"Label12"_s);
    grid->addWidget(c.total, 0, 1);
    grid->addWidget(settingsLabel(u"题"_s, box), 0, 2);
    // Row 0 holds the total, so a type goes one row below its index: index 0 in row 1, index 2 in
    // row 3.
    for (QuestionType type : kQuestionTypes) {
        const int i = typeIndex(type);
        grid->addWidget(settingsLabel(str(kTypes[i].caption), box), i + 1, 0);
        c.typeCounts[type] = countLabel(str(kTypes[i].count));
        grid->addWidget(c.typeCounts[type], i + 1, 1);
        // Unlike the unit beside the total, this label is kept in m_controls under a name, so its
        // text can be changed later.
        c.pointsTexts[type] = settingsLabel(u"题"_s, box, str(kTypes[i].points));
        grid->addWidget(c.pointsTexts[type], i + 1, 2);
    }
    grid->setColumnStretch(2, 1);
    // Row 4 lies below the last type and takes the spare height, which keeps the filled rows
    // together at the top.
    grid->setRowStretch(4, 1);
    return box;
}

QWidget* PracticeSettingsBox::buildPracticeCounts() {
    SettingsControls& c = m_controls;
    QGridLayout* grid = nullptr;
    QGroupBox* box = gridBox(u" 本次练习设置 "_s, u"GroupBox6"_s, 10, this, &grid);

    auto* allRow = new QHBoxLayout;
    allRow->setSpacing(4);
    // The check box has no text of its own; the separate caption is tied to it as its buddy.
    c.all = new QCheckBox(box);
    c.all->setObjectName(u"CheckBox9"_s);
    c.all->setChecked(true);
    c.allCaption = new ClickableLabel(u"Label165"_s, u"全部习题"_s, box);
    c.allCaption->setBuddy(c.all);
    allRow->addWidget(c.all);
    allRow->addWidget(c.allCaption);
    allRow->addStretch(1);
    grid->addLayout(allRow, 0, 0, 1, 3);

    for (QuestionType type : kQuestionTypes) {
        const int i = typeIndex(type);
        c.typeBoxes[type] = new QCheckBox(str(kTypes[i].caption), box);
        c.typeBoxes[type]->setObjectName(str(kTypes[i].box));
        c.typeBoxes[type]->setChecked(true);
        // Starts ticked but disabled, as do the count field and its arrows disabled below, to
        // agree with the ticked box for all questions. Code that unticks that box has to enable
        // all three.
        c.typeBoxes[type]->setEnabled(false);
        // The two zeros are the limits, so the range is 0 to 0 until a chapter's counts widen it.
        const FieldRow row =
            addFieldRow(grid, i + 1, c.typeBoxes[type], str(kTypes[i].field),
                        str(kTypes[i].spinner), u"0"_s, 0, 0, settingsLabel(u"题"_s, box), box);
        c.countFields[type] = row.field;
        // chopped(1) drops the colon that ends the caption, so 单选题： becomes the accessible name
        // 单选题数量.
        c.countFields[type]->setAccessibleName(str(kTypes[i].caption).chopped(1) + u"数量"_s);
        c.countFields[type]->setEnabled(false);
        c.countSpinners[type] = row.arrows;
        c.countSpinners[type]->setEnabled(false);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    return box;
}

QWidget* PracticeSettingsBox::buildPaceAndFont() {
    SettingsControls& c = m_controls;
    QGridLayout* grid = nullptr;
    QGroupBox* box = gridBox(u"练习方式"_s, u"GroupBox4"_s, 10, this, &grid);

    c.pace = new QCheckBox(u"速度控制, 每题"_s, box);
    c.pace->setObjectName(u"CheckBox1"_s);
    c.pace->setChecked(true);
    // Only the field is kept from the row, not its arrows. The limits are 0 and 100 seconds, and
    // the field is given no default number here.
    c.paceField = addFieldRow(grid, 0, c.pace, u"Edit3"_s, u"UpDown3"_s, QString(), 0, 100,
                              settingsLabel(u"秒后,强制切换"_s, box), box)
                      .field;
    c.paceField->setAccessibleName(u"每题秒数"_s);

    c.random = new QCheckBox(u"随机排列题目和选项顺序"_s, box);
    c.random->setObjectName(u"CheckBox2"_s);
    c.random->setChecked(true);
    grid->addWidget(c.random, 1, 0, 1, 3);

    // Built before the font row because it is handed over as that row's last part, next to the
    // size it illustrates.
    c.fontPreview = fontPreview(u"字体大小预览"_s, u"Label94"_s, box);
    c.fontField = addFieldRow(grid, 2, settingsLabel(u"字体大小:"_s, box), u"Edit8"_s, u"UpDown8"_s,
                              u"12"_s, kMinFontSize, kMaxFontSize, c.fontPreview, box)
                      .field;
    // Column 3 lies past the three columns that the random-order box spans and takes the spare
    // width, so the controls stay together on the left.
    grid->setColumnStretch(3, 1);
    return box;
}

}  // namespace zr
