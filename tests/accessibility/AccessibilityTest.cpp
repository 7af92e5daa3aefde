#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <memory>

#include "PracticeSteps.h"
#include "ProgramWindows.h"
#include "platform/ui/WebEngineSetup.h"

using namespace Qt::StringLiterals;

namespace {

bool actedOn(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::ComboBox:
        case QAccessible::List:
        case QAccessible::Tree:
        case QAccessible::Table:
        case QAccessible::Slider:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
            return true;
        default:
            return false;
    }
}

// The parts of a composite control (a combo box's list, a view's viewport, a page's web
// content) are named through the control itself.
bool insideComposite(const QWidget* widget, const QWidget* root) {
    for (const QWidget* up = widget->parentWidget(); up && up != root->parentWidget();
         up = up->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QComboBox*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QTextEdit*>(up) ||
            qobject_cast<const QPlainTextEdit*>(up) || up->inherits("QWebEngineView")) {
            return true;
        }
    }
    return false;
}

// Every control of `root` a user acts on whose accessible name is empty, as "name (Class)".
// Controls of boxes and pages not shown at the moment count, since they come forward; a
// control hidden on its own has no place on screen.
QStringList unnamedControls(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    QStringList unnamed;
    for (QWidget* widget : widgets) {
        if (widget->isHidden() || widget->inherits("QWebEngineView") ||
            insideComposite(widget, root)) {
            continue;
        }
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (face && actedOn(face->role()) && face->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << widget->objectName() + u" ("_s +
                           QString::fromLatin1(widget->metaObject()->className()) + u')';
        }
    }
    return unnamed;
}

// The controls Tab reaches inside `root`, in the order it reaches them.
QList<QWidget*> focusChain(QWidget* root) {
    QList<QWidget*> chain;
    QWidget* widget = root;
    for (int guard = 0; guard < 5000; ++guard) {
        widget = widget->nextInFocusChain();
        if (widget == root) {
            break;
        }
        if (root->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isVisible() && widget->isEnabled() && !insideComposite(widget, root)) {
            chain << widget;
        }
    }
    return chain;
}

// The same controls as a reader takes them in: rows from top to bottom, each from left to
// right; controls whose middles lie within the first one's height share its row. A control
// that holds others (a scroll area of options) comes right before them.
QList<QWidget*> readingOrder(const QList<QWidget*>& widgets, QWidget* root) {
    const auto rect = [root](QWidget* w) { return QRect(w->mapTo(root, QPoint()), w->size()); };
    QList<QWidget*> holders;
    QList<QWidget*> leaves;
    for (QWidget* widget : widgets) {
        const bool holds = std::any_of(widgets.begin(), widgets.end(), [widget](QWidget* other) {
            return other != widget && widget->isAncestorOf(other);
        });
        (holds ? holders : leaves) << widget;
    }
    std::sort(leaves.begin(), leaves.end(),
              [&](QWidget* a, QWidget* b) { return rect(a).center().y() < rect(b).center().y(); });
    QList<QWidget*> ordered;
    for (qsizetype first = 0; first < leaves.size();) {
        const QRect head = rect(leaves[first]);
        qsizetype end = first + 1;
        while (end < leaves.size() && rect(leaves[end]).center().y() <= head.bottom()) {
            ++end;
        }
        QList<QWidget*> row = leaves.mid(first, end - first);
        std::sort(row.begin(), row.end(),
                  [&](QWidget* a, QWidget* b) { return rect(a).x() < rect(b).x(); });
        ordered += row;
        first = end;
    }
    // Inner holders first, so an outer one lands before them.
    const auto depth = [](const QWidget* w) {
        int levels = 0;
        for (; w; w = w->parentWidget()) {
            ++levels;
        }
        return levels;
    };
    std::sort(holders.begin(), holders.end(),
              [&](QWidget* a, QWidget* b) { return depth(a) > depth(b); });
    for (QWidget* holder : holders) {
        const auto held = std::find_if(ordered.begin(), ordered.end(),
                                       [holder](QWidget* w) { return holder->isAncestorOf(w); });
        ordered.insert(held - ordered.begin(), holder);
    }
    return ordered;
}

QStringList names(const QList<QWidget*>& widgets) {
    QStringList result;
    for (const QWidget* widget : widgets) {
        result << widget->objectName();
    }
    return result;
}

using Windows = zr::test::ProgramWindows;
const auto& kPanels = zr::test::kEveryPanel;

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyControlHasAName_data() {
        QTest::addColumn<QString>("window");
        for (const char* window :
             {"main window", "records weak view", "practice window", "exam window", "calculator",
              "login", "login settings", "notice pop-up", "updater"}) {
            QTest::newRow(window) << QString::fromLatin1(window);
        }
    }
    void everyControlHasAName() {
        QFETCH(QString, window);
        Windows windows;
        QWidget* shown = windows.open(window);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
        QStringList unnamed = unnamedControls(shown);
        if (window == u"main window"_s) {
            // Some panels build their controls when they come forward.
            for (zr::NavButton panel : kPanels) {
                windows.run.press(panel);
                unnamed += unnamedControls(shown);
            }
            unnamed.removeDuplicates();
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(u"without a name:\n"_s + unnamed.join(u'\n')));
    }

    // A panel or a view of one needing more room than the window has would make the window
    // grow by itself when it comes forward, past the edge of a small screen.
    void everyViewFitsTheWindow() {
        Windows windows;
        QWidget* shown = windows.open(u"main window"_s);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QSize size = shown->size();
        QStringList grown;
        const auto check = [&](const QString& view) {
            QCoreApplication::processEvents();
            if (shown->size() != size) {
                grown << view + u": "_s + QString::number(shown->width()) + u'x' +
                             QString::number(shown->height());
            }
        };
        for (zr::NavButton panel : kPanels) {
            windows.run.press(panel);
            check(u"panel of button "_s + QString::number(int(panel)));
        }
        windows.run.press(zr::NavButton::Records);
        for (const char* view : {"SpeedButton19", "weakButton", "SpeedButton18"}) {
            QTest::mouseClick(windows.run.find<QPushButton>(QString::fromLatin1(view)),
                              Qt::LeftButton);
            check(QString::fromLatin1(view));
        }
        zr::test::openPracticePanel(windows.run);
        for (const char* view :
             {"SpeedButton23", "SpeedButton22", "SpeedButton21", "mistakeBookButton"}) {
            QTest::mouseClick(windows.run.find<QPushButton>(QString::fromLatin1(view)),
                              Qt::LeftButton);
            check(QString::fromLatin1(view));
        }
        QVERIFY2(grown.isEmpty(),
                 qPrintable(u"from "_s + QString::number(size.width()) + u'x' +
                            QString::number(size.height()) + u" to\n"_s + grown.join(u'\n')));
    }

    // A window is read row by row; one of several parts part by part, each row by row.
    void tabFollowsTheLayout_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("records panel") << u"records panel"_s << QStringList{};
        QTest::newRow("records weak view")
            << u"records weak view"_s << QStringList{u"GroupBox10"_s, u"weakView"_s};
        QTest::newRow("demo panel") << u"demo panel"_s << QStringList{};
        QTest::newRow("login") << u"login"_s << QStringList{};
        QTest::newRow("login settings") << u"login settings"_s << QStringList{};
        QTest::newRow("updater") << u"updater"_s << QStringList{};
        QTest::newRow("practice panel")
            << u"practice panel"_s << QStringList{u"GroupBox1"_s, u"practiceBoxes"_s};
        QTest::newRow("exam panel")
            << u"exam panel"_s << QStringList{u"GroupBox22"_s, u"GroupBox20"_s};
        QTest::newRow("practice window")
            << u"practice window"_s << QStringList{u"Panel3"_s, u"GroupBox7"_s};
        // The candidate button on top, the question and its options, the information column
        // beside them with its two buttons, the bottom bar.
        QTest::newRow("exam window")
            << u"exam window"_s << QStringList{u"SpeedButton2"_s, u"Panel6"_s,  u"Panel3"_s,
                                               u"Button1"_s,      u"Button7"_s, u"Panel1"_s};
    }
    void tabFollowsTheLayout() {
        QFETCH(QString, window);
        QFETCH(QStringList, columns);
        Windows windows;
        QWidget* shown = windows.open(window);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
        const QList<QWidget*> chain = focusChain(shown);
        QList<QWidget*> expected;
        if (columns.isEmpty()) {
            expected = readingOrder(chain, shown);
        }
        for (const QString& name : columns) {
            auto* column = shown->findChild<QWidget*>(name);
            QVERIFY2(column, qPrintable(name));
            QList<QWidget*> inColumn;
            for (QWidget* widget : chain) {
                if (column->isAncestorOf(widget)) {
                    inColumn << widget;
                }
            }
            QVERIFY2(!inColumn.isEmpty(), qPrintable(name));
            expected += readingOrder(inColumn, shown);
        }
        QList<QWidget*> reached;
        for (QWidget* widget : chain) {
            if (expected.contains(widget)) {
                reached << widget;
            }
        }
        QVERIFY2(reached.size() >= 2, qPrintable(names(reached).join(u' ')));
        QVERIFY2(reached == expected, qPrintable(u"Tab: "_s + names(reached).join(u' ') +
                                                 u"\nlayout: "_s + names(expected).join(u' ')));
    }
};

int main(int argc, char** argv) {
    // Before the application object: the browser engine reads its sandbox setting then.
    zr::prepareWebEngine();
    QApplication app(argc, argv);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "AccessibilityTest.moc"
