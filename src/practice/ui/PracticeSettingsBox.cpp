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
#include "practice/ui/SettingsWidgets.h"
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

    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(14);
    boxes->addWidget(buildChapterCounts(), 1);
    boxes->addWidget(buildPracticeCounts(), 1);

    auto* content = new QWidget(this);
    content->setMaximumWidth(kSettingsMaxWidth);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(intro);
    layout->addLayout(chapterRow.layout);
    layout->addLayout(boxes);
    layout->addWidget(buildPaceAndFont());
    setCentredContent(content);
}

QWidget* PracticeSettingsBox::buildChapterCounts() {
    SettingsControls& c = m_controls;
    QGridLayout* grid = nullptr;
    QGroupBox* box = gridBox(u"本章练习题库信息"_s, u"GroupBox5"_s, 12, this, &grid);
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
    for (QuestionType type : kQuestionTypes) {
        const int i = typeIndex(type);
        grid->addWidget(settingsLabel(str(kTypes[i].caption), box), i + 1, 0);
        c.typeCounts[type] = countLabel(str(kTypes[i].count));
        grid->addWidget(c.typeCounts[type], i + 1, 1);
        c.pointsTexts[type] = settingsLabel(u"题"_s, box, str(kTypes[i].points));
        grid->addWidget(c.pointsTexts[type], i + 1, 2);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    return box;
}

QWidget* PracticeSettingsBox::buildPracticeCounts() {
    SettingsControls& c = m_controls;
    QGridLayout* grid = nullptr;
    QGroupBox* box = gridBox(u" 本次练习设置 "_s, u"GroupBox6"_s, 10, this, &grid);

    auto* allRow = new QHBoxLayout;
    allRow->setSpacing(4);
    c.all = new QCheckBox(box);
    c.all->setObjectName(u"CheckBox9"_s);
    c.all->setChecked(true);
    c.allCaption = new ClickableLabel(u"Label165"_s, u"全部习题"_s, box);
    allRow->addWidget(c.all);
    allRow->addWidget(c.allCaption);
    allRow->addStretch(1);
    grid->addLayout(allRow, 0, 0, 1, 3);

    for (QuestionType type : kQuestionTypes) {
        const int i = typeIndex(type);
        c.typeBoxes[type] = new QCheckBox(str(kTypes[i].caption), box);
        c.typeBoxes[type]->setObjectName(str(kTypes[i].box));
        c.typeBoxes[type]->setChecked(true);
        c.typeBoxes[type]->setEnabled(false);
        c.countFields[type] = settingsField(str(kTypes[i].field), u"0"_s, box);
        c.countFields[type]->setEnabled(false);
        c.countSpinners[type] = new UpDown(str(kTypes[i].spinner), c.countFields[type], 0, 0, box);
        c.countSpinners[type]->setEnabled(false);
        grid->addWidget(c.typeBoxes[type], i + 1, 0);
        grid->addWidget(fieldWithArrows(c.countFields[type], c.countSpinners[type], box), i + 1, 1);
        grid->addWidget(settingsLabel(u"题"_s, box), i + 1, 2);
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
    c.paceField = settingsField(u"Edit3"_s, QString(), box);
    auto* paceArrows = new UpDown(u"UpDown3"_s, c.paceField, 0, 100, box);
    grid->addWidget(c.pace, 0, 0);
    grid->addWidget(fieldWithArrows(c.paceField, paceArrows, box), 0, 1);
    grid->addWidget(settingsLabel(u"秒后,强制切换"_s, box), 0, 2);

    c.random = new QCheckBox(u"随机排列题目和选项顺序"_s, box);
    c.random->setObjectName(u"CheckBox2"_s);
    c.random->setChecked(true);
    grid->addWidget(c.random, 1, 0, 1, 3);

    grid->addWidget(settingsLabel(u"字体大小:"_s, box), 2, 0);
    c.fontField = settingsField(u"Edit8"_s, u"12"_s, box);
    auto* fontArrows = new UpDown(u"UpDown8"_s, c.fontField, kMinFontSize, kMaxFontSize, box);
    grid->addWidget(fieldWithArrows(c.fontField, fontArrows, box), 2, 1);
    c.fontPreview = settingsLabel(u"字体大小预览"_s, box, u"Label94"_s);
    // Room for the largest size, so the box does not grow while the user tries sizes.
    c.fontPreview->setFixedHeight(30);
    QFont preview = c.fontPreview->font();
    preview.setPointSize(12);
    c.fontPreview->setFont(preview);
    grid->addWidget(c.fontPreview, 2, 2);
    grid->setColumnStretch(3, 1);
    return box;
}

}  // namespace zr
