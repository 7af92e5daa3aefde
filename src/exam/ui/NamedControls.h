#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

// The exam window's parts find their controls by name, as its tests and shortcuts do; these
// make a control and give it its name in one step.
namespace zr {

inline QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

inline QPushButton* namedButton(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

/// A read-only text box whose scroll bar is always there, so the text does not jump when it
/// grows past the box.
inline QTextEdit* namedMemo(const QString& name, QWidget* parent) {
    auto* memo = new QTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

}  // namespace zr
