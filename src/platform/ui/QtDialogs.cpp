#include "QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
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

// The box over the active window. Its owner may still be destroyed while the box runs (a
// window closed from the keyboard or a screen reader, which modality does not stop): the box
// is then destroyed with it, and the guard tells exec() and the caller so.
QPointer<QMessageBox> newBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    // An empty title would show the program's name instead; a blank keeps the caption empty.
    const QString title = caption.isEmpty() ? u" "_s : caption;
    return new QMessageBox(icon, title, text, QMessageBox::NoButton, QApplication::activeWindow());
}

// Asks with two buttons and tells whether the accepting one was pressed. Closing the box
// with the window frame or Escape presses the rejecting one.
bool askTwo(QMessageBox::Icon icon, const QString& text, const QString& caption,
            const QString& acceptText, const QString& rejectText) {
    QPointer<QMessageBox> box = newBox(icon, caption, text);
    QPushButton* accept = box->addButton(acceptText, QMessageBox::YesRole);
    QPushButton* reject = box->addButton(rejectText, QMessageBox::NoRole);
    box->setDefaultButton(accept);
    box->setEscapeButton(reject);
    box->exec();
    const bool accepted = box && box->clickedButton() == accept;
    delete box;
    return accepted;
}

}  // namespace

void QtDialogs::inform(const QString& text, const QString& caption, Severity severity) {
    const Showing showing(*this);
    QPointer<QMessageBox> box = newBox(iconFor(severity), caption, text);
    QPushButton* ok = box->addButton(u"确定"_s, QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->exec();
    delete box;
}

bool QtDialogs::askYesNo(const QString& text, const QString& caption) {
    const Showing showing(*this);
    return askTwo(QMessageBox::Question, text, caption, u"是"_s, u"否"_s);
}

bool QtDialogs::askOkCancel(const QString& text, const QString& caption) {
    const Showing showing(*this);
    return askTwo(QMessageBox::Question, text, caption, u"确定"_s, u"取消"_s);
}

QString QtDialogs::chooseFileToOpen(const QString& folder) {
    const Showing showing(*this);
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), u"打开"_s, folder);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own texts depend on translation files the programs do not load.
    dialog->setLabelText(QFileDialog::LookIn, u"查找范围:"_s);
    dialog->setLabelText(QFileDialog::FileName, u"文件名:"_s);
    dialog->setLabelText(QFileDialog::FileType, u"文件类型:"_s);
    dialog->setLabelText(QFileDialog::Accept, u"打开"_s);
    dialog->setLabelText(QFileDialog::Reject, u"取消"_s);
    dialog->setNameFilter(u"所有文件 (*)"_s);
    const bool chosen = dialog->exec() == QDialog::Accepted && dialog;
    const QString path =
        chosen && !dialog->selectedFiles().isEmpty() ? dialog->selectedFiles().first() : QString();
    delete dialog;
    return path;
}

}  // namespace zr
