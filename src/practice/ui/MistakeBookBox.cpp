/*
 * Builds the widgets of the mistake book and arranges them in one column, with two tables, a text
 * area, a row of actions and a row of settings. The pointers are kept in m_controls, through which
 * other code fills and connects them; no signal is connected here and the tables start without
 * rows.
 */
#include "practice/ui/MistakeBookBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/Theme.h"
#include "quiz/ui/SettingsWidgets.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// The stretched argument is a column index counted from 0 and has to lie within the headers: 0 is
// the chapter's name in the first table, 5 the next review in the second.
QTableWidget* table(const QString& name, const QStringList& headers, int stretched,
                    QWidget* parent) {
    auto* created = new QTableWidget(0, int(headers.size()), parent);
    created->setObjectName(name);
    created->setHorizontalHeaderLabels(headers);
    created->verticalHeader()->hide();
    created->setEditTriggers(QAbstractItemView::NoEditTriggers);
    created->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One column (the chapter's name, the next review) takes what the others leave.
    created->horizontalHeader()->setMinimumSectionSize(72);
    // This call sets the mode of all columns and the next one makes the exception, so swapping
    // them would lose the stretched column.
    created->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    created->horizontalHeader()->setSectionResizeMode(stretched, QHeaderView::Stretch);
    return created;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* created = new QPushButton(text, parent);
    created->setObjectName(name);
    created->setMinimumSize(88, 28);
    return created;
}

}  // namespace

MistakeBookBox::MistakeBookBox(QWidget* parent)
    : PictureGroupBox(u"mistakeBook"_s, u"错题本"_s, parent) {
    MistakeBookControls& c = m_controls;
    c.totals = settingsLabel(QString(), this, u"mistakeTotals"_s);
    // Matches the QLabel[role="count"] rule in the chapter-practice panel's style sheet, which
    // makes the totals bold. Qt does not restyle a widget by itself when such a property changes
    // later, so it is set at creation.
    c.totals->setProperty("role", u"count"_s);
    c.chapters = table(u"mistakeChapters"_s,
                       {u"章节"_s, u"未掌握"_s, u"巩固中"_s, u"已掌握"_s, u"已移出"_s}, 0, this);
    // Several chapters can be practised together, so this table allows a multiple selection; the
    // questions table allows one row, because the text area below shows one question.
    c.chapters->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.questions = table(
        u"mistakeQuestions"_s,
        {u"序号"_s, u"题型"_s, u"状态"_s, u"最近作答"_s, u"作答日期"_s, u"下次复习"_s}, 5, this);
    c.questions->setSelectionMode(QAbstractItemView::SingleSelection);
    c.chapters->setAccessibleName(u"错题本章节"_s);
    c.questions->setAccessibleName(u"错题本题目"_s);
    c.questionText = settingsLabel(QString(), this, u"mistakeText"_s);
    c.questionText->setWordWrap(true);
    // Keeps room for the question while the text is still empty; longer texts wrap and start at
    // the top left.
    c.questionText->setMinimumHeight(48);
    c.questionText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* actions = new QHBoxLayout;
    c.takeOut = button(u"mistakeTakeOut"_s, u"移出错题本"_s, this);
    // Nothing is selected in a new box, so there is no question to take out yet.
    c.takeOut->setEnabled(false);
    c.practise = button(u"mistakePractise"_s, u"练习错题本"_s, this);
    c.rebuild = button(u"mistakeRebuild"_s, u"重建错题本"_s, this);
    actions->addWidget(c.takeOut);
    actions->addStretch(1);
    actions->addWidget(c.rebuild);
    actions->addWidget(c.practise);

    auto* settings = new QHBoxLayout;
    // The fields start with 2 and 50, which stand until other code writes different values.
    c.mastery = settingsField(u"mistakeMastery"_s, u"2"_s, this);
    c.reviewCap = settingsField(u"reviewCap"_s, u"50"_s, this);
    c.mastery->setAccessibleName(u"连续答对次数"_s);
    c.reviewCap->setAccessibleName(u"每日复习最多题数"_s);
    c.saveSettings = button(u"mistakeSettingsSave"_s, u"保存设置"_s, this);
    // Labels and fields read as one sentence: 2 right answers in a row count as mastered, and a
    // daily review has at most 50 questions. The order of these calls is therefore part of the
    // wording.
    settings->addWidget(settingsLabel(u"连续答对"_s, this));
    settings->addWidget(c.mastery);
    settings->addWidget(settingsLabel(u"次视为已掌握,  每日复习最多"_s, this));
    settings->addWidget(c.reviewCap);
    settings->addWidget(settingsLabel(u"题"_s, this));
    settings->addStretch(1);
    settings->addWidget(c.saveSettings);

    auto* hint =
        settingsLabel(u"选中一个或多个章节,练习其中未掌握和巩固中的题目;不选则练习整门课程"_s, this,
                      u"mistakeHint"_s);
    hint->setWordWrap(true);
    QWidget* content = settingsColumn(
        this, {c.totals, c.chapters, hint, c.questions, c.questionText, actions, settings});
    setCentredContent(content);
    // A widget's own style sheet wins over that of its ancestors, so this colour holds against the
    // panel's general rule for labels in group boxes.
    setStyleSheet(themed(u"QLabel#mistakeText { color: @inkStrong; }"_s));
}

}  // namespace zr
