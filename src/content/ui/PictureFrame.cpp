/*
 * Paints a stretched picture first and the ordinary group box over it, so the caption stays
 * readable on top.
 */
#include "PictureFrame.h"

#include <QPainter>

#include "Pictures.h"

namespace zr {

PictureFrame::PictureFrame(const QString& name, const QString& title, QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(name);
}

void PictureFrame::loadPicture(const QString& path) {
    // If loading throws, the assignment does not happen and the earlier picture stays.
    m_picture = zr::loadPicture(path);
    update();
}

void PictureFrame::paintEvent(QPaintEvent* event) {
    if (!m_picture.isNull()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_picture);
    }
    QGroupBox::paintEvent(event);
}

}  // namespace zr
