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

    /// Shows a wait box for as long as it lives, so the box goes however the operation ends,
    /// a failing statement included.
    class Shown {
    public:
        explicit Shown(WaitBox* box) : m_box(box) { m_box->popUp(); }
        ~Shown() { m_box->hide(); }
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;

    private:
        WaitBox* m_box;
    };

private:
    BusyAnimation* m_animation;
};

}  // namespace zr
