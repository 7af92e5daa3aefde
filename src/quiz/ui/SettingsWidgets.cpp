/*
 * Builds the widgets of the settings boxes, from single labels and fields up to whole rows, boxes
 * and columns. addFieldRow() joins most of the small pieces: it makes a field, names it for screen
 * readers, ties arrows to it and sets both into a grid such as gridBox() creates. Widgets get a Qt
 * parent that owns them, but sideBySide() and startRow() return layouts without one, which the
 * caller must add to another layout or set on a widget.
 */
#include "quiz/ui/SettingsWidgets.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "quiz/ui/UpDown.h"

using namespace Qt::StringLiterals;

namespace zr {

QLabel* settingsLabel(const QString& text, QWidget* parent, const QString& name) {
    auto* created = new QLabel(text, parent);
    if (!name.isEmpty()) {
        created->setObjectName(name);
    }
    return created;
}

QLineEdit* settingsField(const QString& name, const QString& text, QWidget* parent) {
    auto* created = new QLineEdit(text, parent);
    created->setObjectName(name);
    created->setFixedSize(kSettingsFieldWidth, kSettingsFieldHeight);
    created->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return created;
}

QWidget* fieldWithArrows(QLineEdit* edit, UpDown* arrows, QWidget* parent) {
    auto* pair = new QWidget(parent);
    // The pair keeps the field's height: a squashed pair cuts the digits off.
    pair->setFixedHeight(kSettingsFieldHeight);
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // From here on the pair owns the field and its arrows, whichever parent they were created
    // with; deleting the pair deletes both.
    edit->setParent(pair);
    arrows->setParent(pair);
    layout->addWidget(edit);
    layout->addWidget(arrows);
    return pair;
}

FieldRow addFieldRow(QGridLayout* grid, int row, QWidget* caption, const QString& fieldName,
                     const QString& arrowsName, const QString& text, int minimum, int maximum,
                     QWidget* after, QWidget* box) {
    FieldRow created;
    created.field = settingsField(fieldName, text, box);
    // The field shares a parent with its arrows, not with its caption, so a screen reader
    // would not find the caption: the field is named after it here.
    QString words;
    if (auto* label = qobject_cast<QLabel*>(caption)) {
        // Only a label can have a buddy, which lets a mnemonic in its text move the focus to the
        // field. A check box takes the focus itself and just lends its words.
        label->setBuddy(created.field);
        words = label->text();
    } else if (auto* check = qobject_cast<QCheckBox*>(caption)) {
        words = check->text();
    }
    // Trailing punctuation and spaces are no part of the name: "当前章节:" would become "当前章节". A
    // caption that is neither label nor check box leaves the words, and so the accessible name,
    // empty.
    while (!words.isEmpty() && (words.back().isPunct() || words.back().isSpace())) {
        words.chop(1);
    }
    created.field->setAccessibleName(words);
    created.arrows = new UpDown(arrowsName, created.field, minimum, maximum, box);
    grid->addWidget(caption, row, 0);
    grid->addWidget(fieldWithArrows(created.field, created.arrows, box), row, 1);
    grid->addWidget(after, row, 2);
    return created;
}

QLabel* fontPreview(const QString& text, const QString& name, QWidget* box) {
    QLabel* preview = settingsLabel(text, box, name);
    preview->setFixedHeight(30);
    QFont font = preview->font();
    font.setPointSize(12);
    preview->setFont(font);
    return preview;
}

QWidget* settingsColumn(QWidget* parent, const QList<QObject*>& parts) {
    auto* column = new QWidget(parent);
    column->setMaximumWidth(kSettingsMaxWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    for (QObject* part : parts) {
        // Widgets and layouts share only QObject as a base, so the run-time type decides how a
        // part is added. A null or any other object is passed over.
        if (auto* widget = qobject_cast<QWidget*>(part)) {
            layout->addWidget(widget);
        } else if (auto* inner = qobject_cast<QLayout*>(part)) {
            layout->addLayout(inner);
        }
    }
    return column;
}

QHBoxLayout* sideBySide(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    // Equal stretch factors split the width evenly unless a box's size limits prevent it: of 760
    // pixels, 14 go to the gap and 373 to each box.
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return row;
}

// `grid` is written without a check, so it must point to a variable of the caller. The layout it
// receives belongs to the box and goes with it.
QGroupBox* gridBox(const QString& title, const QString& name, int rowSpacing, QWidget* parent,
                   QGridLayout** grid) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    *grid = new QGridLayout(box);
    (*grid)->setContentsMargins(16, 20, 16, 14);
    (*grid)->setHorizontalSpacing(6);
    (*grid)->setVerticalSpacing(rowSpacing);
    return box;
}

StartRow startRow(const QString& captionName, const QString& nameName, const QString& startName,
                  QWidget* parent) {
    StartRow row;
    row.layout = new QHBoxLayout;
    row.layout->setSpacing(8);
    row.layout->addWidget(settingsLabel(u"当前章节:"_s, parent, captionName));
    row.name = settingsLabel(QString(), parent, nameName);
    row.name->setMinimumWidth(120);
    // The stretch gives the name all spare width, which keeps the button at the right end however
    // short the name is.
    row.layout->addWidget(row.name, 1);
    row.start = new QPushButton(u"开始练习"_s, parent);
    row.start->setObjectName(startName);
    row.start->setFixedSize(124, 36);
    row.start->setEnabled(false);
    row.layout->addWidget(row.start);
    return row;
}

}  // namespace zr
