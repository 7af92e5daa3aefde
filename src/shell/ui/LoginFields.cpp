/*
 * Builds the two captioned input fields as children of the owner and sets them in a grid of two
 * rows, captions right-aligned in the first column.
 */
#include "shell/ui/LoginFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace zr {

// The grid has no parent here, so it arranges nothing until the caller installs it.
LoginFields::LoginFields(QWidget* owner)
    : name(new QLineEdit(owner)), password(new QLineEdit(owner)), layout(new QGridLayout) {
    name->setObjectName(u"Edit1"_s);
    password->setObjectName(u"Edit2"_s);
    password->setEchoMode(QLineEdit::Password);
    auto* nameCaption = new QLabel(u"用户名:"_s, owner);
    nameCaption->setBuddy(name);
    auto* passwordCaption = new QLabel(u"密码:"_s, owner);
    passwordCaption->setBuddy(password);
    layout->addWidget(nameCaption, 0, 0, Qt::AlignRight);
    layout->addWidget(name, 0, 1);
    layout->addWidget(passwordCaption, 1, 0, Qt::AlignRight);
    layout->addWidget(password, 1, 1);
}

}  // namespace zr
