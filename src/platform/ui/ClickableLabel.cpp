/*
 * Turns a left-button release on the label into a clicked() signal, after the label's own
 * handling.
 */
#include "platform/ui/ClickableLabel.h"

#include <QMouseEvent>

namespace zr {

ClickableLabel::ClickableLabel(const QString& name, const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label and released outside gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

}  // namespace zr
