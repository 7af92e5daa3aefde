#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace zr {

/// Makes a row or list of controls one stop of Tab, inside which the arrow keys move, as in
/// a tool bar: Up and Left go to the previous control, Down and Right to the next, Home and
/// End to the first and the last. Tab comes back to the control last moved to. Controls that
/// are hidden or disabled are passed over.
class ArrowKeyGroup : public QObject {
    Q_OBJECT
public:
    explicit ArrowKeyGroup(QObject* parent);

    /// Replaces the controls of the group, in the order the arrows take them. Controls made
    /// after the rest of their window come last to Tab; given the control that holds them
    /// (`place`), they come where it stands instead.
    void setMembers(const QList<QWidget*>& members, QWidget* place = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> usable() const;
    void makeStop(QWidget* member);
    void keepStopUsable();

    QList<QPointer<QWidget>> m_members;
    QPointer<QWidget> m_stop;
};

}  // namespace zr
