#include "platform/ui/QtDialogs.h"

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

// The window a box belongs to: the active one, unless that is a tool window such as the
// notice pop-up, which closes by itself; then the first plain window of the program.
QWidget* boxOwner() {
    QWidget* active = QApplication::activeWindow();
    if (active && active->windowType() != Qt::Tool) {
        return active;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window) {
            return window;
        }
    }
    return nullptr;
}

// A box modal to its own window and the windows that window belongs to, so the program's
// windows wait for the answer while a window of its own, like the notice pop-up, stays
// usable. Its owner may still be destroyed while the box runs (a window closed from the
// keyboard or a screen reader, which modality does not stop): the box is then destroyed with
// it, and the guard tells exec() and the caller so.
template <typename Box, typename... Args>
QPointer<Box> ownedBox(Args&&... args) {
    QWidget* owner = boxOwner();
    QPointer<Box> box = new Box(owner, std::forward<Args>(args)...);
    box->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    return box;
}

QPointer<QMessageBox> newBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    // An empty title would show the program's name instead; a blank keeps the caption empty.
    const QString title = caption.isEmpty() ? u" "_s : caption;
    QPointer<QMessageBox> box = ownedBox<QMessageBox>();
    box->setIcon(icon);
    box->setWindowTitle(title);
    box->setText(text);
    return box;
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
    QPointer<QFileDialog> dialog = ownedBox<QFileDialog>(u"打开"_s, folder);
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
