#pragma once

#include <QLabel>

namespace zr {

/// A picture that moves its window when pressed, as a caption bar would, for frameless
/// windows.
class DragHandle : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace zr
