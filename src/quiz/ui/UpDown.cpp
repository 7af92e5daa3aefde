#include "quiz/ui/UpDown.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/WholeNumber.h"

using namespace Qt::StringLiterals;

namespace zr {

UpDown::UpDown(const QString& name, QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_minimum(minimum), m_maximum(maximum) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_up->setObjectName(u"up"_s);
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(u"down"_s);
    m_down->setArrowType(Qt::DownArrow);
    // Arrows alone say nothing to a screen reader, and a window has several pairs: each says
    // its field, whose name is settled by now.
    QString field;
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(buddy)) {
        field = face->text(QAccessible::Name);
    }
    while (!field.isEmpty() && (field.back().isPunct() || field.back().isSpace())) {
        field.chop(1);
    }
    m_up->setAccessibleName(field + u" 加一"_s);
    m_down->setAccessibleName(field + u" 减一"_s);
    for (QToolButton* arrow : {m_up, m_down}) {
        // The field's Up and Down keys do what the arrows do.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setFocusProxy(buddy);
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 11);
        arrow->setIconSize(QSize(7, 7));
        layout->addWidget(arrow);
    }
    setFixedSize(16, 22);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    m_buddy->installEventFilter(this);
}

void UpDown::setMaximum(int maximum) {
    m_maximum = maximum;
}

void UpDown::stepBy(int steps) {
    if (!isEnabled()) {
        return;
    }
    // In 64 bits, so a typed number at the end of int's range cannot overflow the step.
    const qint64 from = parseWholeNumber(m_buddy->text()).value_or(m_minimum);
    const qint64 to = std::clamp<qint64>(from + steps, m_minimum, std::max(m_minimum, m_maximum));
    m_buddy->setText(QString::number(to));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zr
