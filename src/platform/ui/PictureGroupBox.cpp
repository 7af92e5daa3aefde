/*
 * Paints a stretched picture, then a tinted card behind the content, and lets QGroupBox draw frame
 * and caption on top. The path is kept beside the pixmap so that a theme change can load the
 * picture again.
 */
#include "platform/ui/PictureGroupBox.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/Pictures.h"
#include "platform/ui/Theme.h"

namespace zr {

PictureGroupBox::PictureGroupBox(const QString& name, const QString& title, QWidget* parent)
    : QGroupBox(title, parent) {
    setObjectName(name);
    reloadOnThemeChange(this, [this] {
        if (!m_picturePath.isEmpty()) {
            loadPicture(m_picturePath);
        }
    });
}

void PictureGroupBox::loadPicture(const QString& path) {
    // Loads before storing the path, so when a missing file throws, the old picture and path both
    // stay.
    m_picture = zr::loadPicture(path);
    m_picturePath = path;
    update();
}

void PictureGroupBox::setCentredContent(QWidget* content) {
    m_content = content;
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(content, 100);
    row->addStretch(1);
    // A widget takes one layout, so call this once per box. Of 90 spare pixels, 30 go above the
    // content and 60 below.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(26, 28, 26, 18);
    column->addStretch(1);
    column->addLayout(row);
    column->addStretch(2);
}

void PictureGroupBox::paintEvent(QPaintEvent* event) {
    {
        // The block ends this painter before QGroupBox opens its own on the same widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!m_picture.isNull()) {
            painter.drawPixmap(rect(), m_picture);
        }
        if (m_content && m_content->isVisible()) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(themeColour(ColourRole::Line), 1));
            painter.setBrush(themeColour(ColourRole::SurfaceTint));
            // Content at x 40 gives a card from x 26; the 4-pixel limit keeps the card inside a
            // small box.
            const QRectF card = QRectF(m_content->geometry()).adjusted(-14, -12, 14, 12);
            painter.drawRoundedRect(card.intersected(QRectF(rect()).adjusted(4, 4, -4, -4))
                                        .adjusted(0.5, 0.5, -0.5, -0.5),
                                    6, 6);
        }
    }
    QGroupBox::paintEvent(event);
}

}  // namespace zr
