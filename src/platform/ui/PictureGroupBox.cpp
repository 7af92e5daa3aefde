#include "platform/ui/PictureGroupBox.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/Pictures.h"

namespace zr {

PictureGroupBox::PictureGroupBox(const QString& name, const QString& title, QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(name);
}

void PictureGroupBox::loadPicture(const QString& path) {
    m_picture = zr::loadPicture(path);
    update();
}

void PictureGroupBox::setCentredContent(QWidget* content) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(content, 100);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(26, 28, 26, 18);
    column->addStretch(1);
    column->addLayout(row);
    column->addStretch(2);
}

void PictureGroupBox::paintEvent(QPaintEvent* event) {
    if (!m_picture.isNull()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_picture);
    }
    QGroupBox::paintEvent(event);
}

}  // namespace zr
