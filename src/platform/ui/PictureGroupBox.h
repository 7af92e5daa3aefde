#pragma once

#include <QGroupBox>
#include <QPixmap>
#include <QPointer>

namespace zr {

/// A group box drawn over a picture stretched to its size, with its frame, caption and
/// controls on top; the panels' boxes are see-through so their picture shows behind the
/// controls.
class PictureGroupBox : public QGroupBox {
    Q_OBJECT
public:
    PictureGroupBox(const QString& name, const QString& title, QWidget* parent);

    /// Loads the picture drawn behind the box; a missing file throws (see loadPicture).
    void loadPicture(const QString& path);
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    /// Lays `content` out in the middle of the box, a little above centre, so the controls
    /// stay together over a stretched picture whatever the window's size. The content stands
    /// on an opaque card of the theme: stretched, the picture's patterns would otherwise run
    /// through its captions.
    void setCentredContent(QWidget* content);
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_picturePath;
    QPixmap m_picture;
    QPointer<QWidget> m_content;
};

}  // namespace zr
