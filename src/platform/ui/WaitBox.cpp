/*
 * Builds a fixed-size box with an animation beside one line of text, and brings it to the front on
 * demand. The animation is started once, at construction, and the box stays hidden until popUp().
 */
#include "platform/ui/WaitBox.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/ui/BusyAnimation.h"
#include "platform/ui/DragHandle.h"
#include "platform/ui/Theme.h"
#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr {

WaitBox::WaitBox(const QString& name, const QString& text, QSize size, const QString& animation,
                 bool dragsWindow, QWidget* parent)
    : QFrame(parent) {
    setObjectName(name);
    setFixedSize(size);
    setFrameShape(QFrame::Box);
    setStyleSheet(
        themed(u"QFrame#%1 { background: @surface; border: 2px solid @accent; }"_s.arg(name)));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    m_animation = new BusyAnimation(this);
    // The box is part of the window it waits over: without its animation that window is
    // not built, as for a missing picture.
    if (!m_animation->setFile(animation)) {
        throw FileError(m_animation->errorText());
    }
    m_animation->setObjectName(name == u"Panel3"_s ? u"Animate1"_s : u"Animate2"_s);
    m_animation->setFixedSize(48, 48);
    layout->addWidget(m_animation);
    auto* label = new QLabel(text, this);
    label->setStyleSheet(themed(u"color: @ink;"_s));
    // The label is made in either case; here the handle takes over its text and sheet, then
    // replaces it before it enters the layout.
    if (dragsWindow) {
        auto* handle = new DragHandle(this);
        handle->setObjectName(u"Image4"_s);
        handle->setText(text);
        handle->setStyleSheet(label->styleSheet());
        handle->setCursor(Qt::SizeAllCursor);
        delete label;
        layout->addWidget(handle, 1);
    } else {
        layout->addWidget(label, 1);
    }
    m_animation->start();
    // An explicit hide keeps the box from appearing together with its parent.
    hide();
}

void WaitBox::popUp() {
    if (QWidget* owner = parentWidget()) {
        // A box of 300 by 80 in an owner of 800 by 600 goes to (250, 260).
        move((owner->width() - width()) / 2, (owner->height() - height()) / 2);
    }
    show();
    raise();
    // Paints now, as a long operation that follows may keep the event loop from running.
    repaint();
}

}  // namespace zr
