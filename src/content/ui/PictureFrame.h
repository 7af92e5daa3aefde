#pragma once

#include <QGroupBox>
#include <QPixmap>

namespace zr {

/// A group box drawn over a picture stretched to its size, with its caption and controls on
/// top: the left columns of the content panels.
class PictureFrame : public QGroupBox {
    Q_OBJECT
public:
    PictureFrame(const QString& name, const QString& title, QWidget* parent);

    /// Loads the picture drawn behind the box; a missing file throws FileError naming it.
    void loadPicture(const QString& path);
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

}  // namespace zr
