/*
 * Keeps one control of a group on strong focus, which Tab reaches, and the others on click focus,
 * and moves the focus among them from an event filter. setMembers() installs the filter, sets the
 * Tab order and picks the first stop; after that, the members' own events move the stop. Both the
 * choice of stop and the arrow keys go by usable(), so they agree on which controls count. Members
 * are held by guarded pointers, so a deleted one reads as null and is passed over.
 */
#include "platform/ui/ArrowKeyGroup.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QWidget>

namespace zr {

ArrowKeyGroup::ArrowKeyGroup(QObject* parent) : QObject(parent) {}

void ArrowKeyGroup::setMembers(const QList<QWidget*>& members, QWidget* place) {
    for (const QPointer<QWidget>& member : m_members) {
        if (member) {
            member->removeEventFilter(this);
        }
    }
    m_members.clear();
    // Needed even when the same controls come back: the loop below gives them all click focus, and
    // keepStopUsable() would leave a remembered stop that way, out of Tab's reach.
    m_stop = nullptr;
    for (QWidget* member : members) {
        m_members.append(member);
        member->installEventFilter(this);
        // The others take the focus from a click or an arrow, not from Tab.
        member->setFocusPolicy(Qt::ClickFocus);
    }
    if (place != nullptr && !members.isEmpty()) {
        // Tab orders only controls that take the focus: the one before the place is found.
        QWidget* before = place->previousInFocusChain();
        // The focus chain is a ring, so the walk ends at `place` itself when no other control
        // qualifies.
        while (before != place && (before->focusPolicy() == Qt::NoFocus ||
                                   place->isAncestorOf(before) || members.contains(before))) {
            before = before->previousInFocusChain();
        }
        for (QWidget* member : members) {
            // With X found before the place and members A, B, C, the links made are X-A, A-B, B-C.
            // With nothing found, only A-B and B-C are made.
            if (before != place) {
                QWidget::setTabOrder(before, member);
            }
            before = member;
        }
    }
    keepStopUsable();
}

QList<QWidget*> ArrowKeyGroup::usable() const {
    QList<QWidget*> found;
    for (const QPointer<QWidget>& member : m_members) {
        // isHidden() rather than !isVisible(): controls of a window not shown yet still count, so
        // the group has a stop from the start.
        if (member && member->isEnabled() && !member->isHidden()) {
            found.append(member);
        }
    }
    return found;
}

void ArrowKeyGroup::makeStop(QWidget* member) {
    if (m_stop == member) {
        return;
    }
    if (m_stop) {
        m_stop->setFocusPolicy(Qt::ClickFocus);
    }
    m_stop = member;
    if (m_stop) {
        m_stop->setFocusPolicy(Qt::StrongFocus);
    }
}

void ArrowKeyGroup::keepStopUsable() {
    const QList<QWidget*> members = usable();
    if (!members.contains(m_stop.data())) {
        // With no usable member there is no stop, until an event below reports one usable again.
        makeStop(members.isEmpty() ? nullptr : members.first());
    }
}

bool ArrowKeyGroup::eventFilter(QObject* watched, QEvent* event) {
    auto* member = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::EnabledChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            keepStopUsable();
            break;
        case QEvent::FocusIn:
            // Focus from a click counts as well as from an arrow, so Tab returns to the control
            // last used.
            makeStop(member);
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Arrows of the numeric pad carry this modifier and still move; combinations such as
            // Ctrl+Left are left to the control.
            if (key->modifiers() & ~Qt::KeypadModifier) {
                break;
            }
            const QList<QWidget*> members = usable();
            const qsizetype at = members.indexOf(member);
            qsizetype to = at;
            switch (key->key()) {
                case Qt::Key_Up:
                case Qt::Key_Left:
                    to = at - 1;
                    break;
                case Qt::Key_Down:
                case Qt::Key_Right:
                    to = at + 1;
                    break;
                case Qt::Key_Home:
                    to = 0;
                    break;
                case Qt::Key_End:
                    to = members.size() - 1;
                    break;
                default:
                    return QObject::eventFilter(watched, event);
            }
            // There is no wrapping: Left on the first gives -1 and stays. With A, B disabled and
            // C, the list is A, C, so Right on A goes from 0 to 1, which is C.
            if (at >= 0 && to >= 0 && to < members.size()) {
                QWidget* next = members.at(to);
                next->setFocus(Qt::TabFocusReason);
                // A member inside a scrolling list comes into view, as Tab would bring it.
                for (QWidget* up = next->parentWidget(); up; up = up->parentWidget()) {
                    if (auto* area = qobject_cast<QScrollArea*>(up)) {
                        area->ensureWidgetVisible(next);
                        break;
                    }
                }
            }
            // Taken even when nothing moved, so that an arrow at either end does not act on the
            // control itself.
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zr
