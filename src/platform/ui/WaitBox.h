#pragma once

#include <QFrame>

namespace zr {

class BusyAnimation;

/// A small box with a busy animation and a line of text, shown in front of everything while
/// a long operation runs.
class WaitBox : public QFrame {
    Q_OBJECT
public:
    WaitBox(const QString& name, const QString& text, QSize size, const QString& animation,
            bool dragsWindow, QWidget* parent);
    /// Centres the box over its parent, shows it in front and paints it at once.
    void popUp();

private:
    BusyAnimation* m_animation;
};

}  // namespace zr
