/*
 * Follows the keyboard focus with a frame drawn over the focused control. An application-wide
 * event filter tells whether keys or the mouse were used last, and focus changes move the ring
 * only in keyboard mode. The frame is a child of its control, so at most one exists and its parent
 * is the record of which control is ringed.
 */
#include "platform/ui/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/Theme.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// A focus frame, so that screen readers and the accessibility tree leave it out; it covers
// its control and follows its size.
class RingFrame : public QFocusFrame {
public:
    explicit RingFrame(QWidget* control) : QFocusFrame(control) {
        setObjectName(u"focusRing"_s);
        setGeometry(control->rect());
        // The frame is not attached through QFocusFrame's setWidget(), so it has to watch its
        // control itself.
        control->installEventFilter(this);
        show();
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The geometry is relative to the control, so moving the control needs no handling. A
        // child added later would lie above the ring, hence the raise.
        if (watched == parent() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (watched == parent() && event->type() == QEvent::ChildAdded) {
            raise();
        }
        return QFocusFrame::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        // Two rings, the program's blue outside and the field colour inside: on any ground,
        // a blue button's included, one of them stands out.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The 2-pixel pen centred 1 pixel inside the edge covers pixels 0 to 2; the inner ring,
        // 2.5 pixels in with a 1-pixel pen, covers 2 to 3, so the two touch without overlapping.
        const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(themeColour(ColourRole::Link), 2));
        painter.drawRoundedRect(outer, 3, 3);
        painter.setPen(QPen(themeColour(ColourRole::Surface), 1));
        painter.drawRoundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    }
};

}  // namespace

FocusRing::FocusRing(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { ring(m_keyboard ? now : nullptr); });
}

QWidget* FocusRing::ringed() const {
    return m_ring ? m_ring->parentWidget() : nullptr;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            // One key press can pass here several times on its way through window, control and
            // parents; only the first changes the mode.
            if (!m_keyboard) {
                m_keyboard = true;
                ring(QApplication::focusWidget());
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m_keyboard) {
                m_keyboard = false;
                ring(nullptr);
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusRing::ring(QWidget* control) {
    if (ringed() == control) {
        return;
    }
    // The guarded pointer is null if the control was destroyed and took its ring along, so nothing
    // is deleted twice.
    delete m_ring;
    if (control != nullptr) {
        m_ring = new RingFrame(control);
    }
}

}  // namespace zr
