/*
 * Hands a press to the window system, which then moves the window; where it declines, the label
 * handles it.
 */
#include "platform/ui/DragHandle.h"

#include <QMouseEvent>
#include <QWindow>

namespace zr {

void DragHandle::mousePressEvent(QMouseEvent* event) {
    if (QWindow* handle = window()->windowHandle()) {
        if (handle->startSystemMove()) {
            event->accept();
            return;
        }
    }
    QLabel::mousePressEvent(event);
}

}  // namespace zr
