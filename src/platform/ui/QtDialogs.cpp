#include "QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

QMessageBox::Icon iconFor(Severity severity) {
    switch (severity) {
        case Severity::Warning:
            return QMessageBox::Warning;
        case Severity::Error:
            return QMessageBox::Critical;
        case Severity::Information:
            break;
    }
    return QMessageBox::Information;
}

// Asks with two buttons and tells whether the accepting one was pressed. Closing the box
// with the window frame or Escape presses the rejecting one.
bool askTwo(QMessageBox::Icon icon, const QString& text, const QString& caption,
            const QString& acceptText, const QString& rejectText) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* accept = box.addButton(acceptText, QMessageBox::YesRole);
    QPushButton* reject = box.addButton(rejectText, QMessageBox::NoRole);
    box.setDefaultButton(accept);
    box.setEscapeButton(reject);
    box.exec();
    return box.clickedButton() == accept;
}

}  // namespace

void QtDialogs::inform(const QString& text, const QString& caption, Severity severity) {
    QMessageBox box(iconFor(severity), caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* ok = box.addButton(u"确定"_s, QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool QtDialogs::askYesNo(const QString& text, const QString& caption) {
    return askTwo(QMessageBox::Question, text, caption, u"是"_s, u"否"_s);
}

bool QtDialogs::askOkCancel(const QString& text, const QString& caption) {
    return askTwo(QMessageBox::Question, text, caption, u"确定"_s, u"取消"_s);
}

}  // namespace zr
