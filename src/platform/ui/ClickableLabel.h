#pragma once

#include <QLabel>

namespace zr {

/// A caption that acts on a left click, for check boxes whose caption is a label of its own.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    ClickableLabel(const QString& name, const QString& text, QWidget* parent);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace zr
