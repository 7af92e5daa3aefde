/*
 * Gives screen readers a separate description of windows that have a parent widget. The installed
 * factory is asked for an interface per object and answers for matching widgets alone; a null
 * answer leaves the object to the toolkit.
 */
#include "platform/ui/WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace zr {

namespace {

class OwnedWindow : public QAccessibleWidget {
public:
    explicit OwnedWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessibleInterface* parent() const override {
        // The application stands in as parent, which lifts the window out from under its owner.
        return QAccessible::queryAccessibleInterface(qApp);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.active = widget()->isActiveWindow();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        // An accessible name set on the widget wins over the window title.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return widget()->windowTitle();
        }
        return QAccessibleWidget::text(kind);
    }
};

// Only plain widgets of ours made windows: the toolkit's dialogs and main windows have
// interfaces of their own.
QAccessibleInterface* ownedWindows(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // The toolkit asks once per class up the inheritance chain, so the name must be the widget's
    // own class, and that class must derive directly from QWidget.
    if (widget == nullptr || !widget->isWindow() || widget->parentWidget() == nullptr ||
        className != QLatin1StringView(widget->metaObject()->className()) ||
        widget->metaObject()->superClass() != &QWidget::staticMetaObject) {
        return nullptr;
    }
    return new OwnedWindow(widget);
}

}  // namespace

void installWindowAccessibility() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(&ownedWindows);
    }
}

}  // namespace zr
