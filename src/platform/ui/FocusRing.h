#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace zr {

/// Rings the control that has the keyboard focus while the user works with the keyboard, in
/// every window of the program. Many controls are pictures or flat captions whose style draws
/// no focus of its own; the ring is drawn over the control in the theme's colours, so it shows
/// the same in both sets. A mouse click puts the ring away until the next key.
class FocusRing : public QObject {
    Q_OBJECT
public:
    /// Watches the whole application from now on; the ring lives as long as `parent`.
    explicit FocusRing(QObject* parent);

    /// The control ringed now, or null while the mouse is in use.
    QWidget* ringed() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ring(QWidget* control);

    bool m_keyboard = false;
    QPointer<QWidget> m_ring;
};

}  // namespace zr
