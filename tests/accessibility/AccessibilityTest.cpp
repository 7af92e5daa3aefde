#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <memory>

#include "PracticeSteps.h"
#include "ProgramWindows.h"
#include "content/ui/ContentRoom.h"
#include "exam/ui/CalculatorWindow.h"
#include "exam/ui/ExamRoom.h"
#include "exam/ui/Tex_page.h"
#include "notices/ui/NoticeChecks.h"
#include "notices/ui/Tad_page.h"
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

// A control whose focus goes to another (arrows to the field they step, the keys of the
// calculator to its window) takes the focus through that one.
bool takesFocus(const QWidget* widget) {
    for (int hops = 0; widget && hops < 8; ++hops) {
        if (widget->focusPolicy() != Qt::NoFocus) {
            return true;
        }
        widget = widget->focusProxy();
    }
    return false;
}

// Every control of `root` a user acts on that `fails`, as "name (Class)". Controls of boxes
// and pages not shown at the moment count, since they come forward; a control hidden on its
// own has no place on screen.
QStringList controlsFailing(QWidget* root,
                            const std::function<bool(QWidget*, QAccessibleInterface*)>& fails) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    QStringList found;
    for (QWidget* widget : widgets) {
        if (widget->isHidden() || widget->inherits("QWebEngineView") ||
            insideComposite(widget, root)) {
            continue;
        }
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (face && actedOn(face->role()) && fails(widget, face)) {
            found << widget->objectName() + u" ("_s +
                         QString::fromLatin1(widget->metaObject()->className()) + u')';
        }
    }
    return found;
}

QStringList unnamedControls(QWidget* root) {
    return controlsFailing(root, [](QWidget*, QAccessibleInterface* face) {
        return face->text(QAccessible::Name).trimmed().isEmpty();
    });
}

QStringList unfocusableControls(QWidget* root) {
    return controlsFailing(
        root, [](QWidget* widget, QAccessibleInterface*) { return !takesFocus(widget); });
}

// Labels that show nothing yet are named after the box around them, which says nothing of
// the value they will show.
QStringList valuesNamedAfterTheirBox(QWidget* root) {
    QStringList found;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        auto* box = qobject_cast<QGroupBox*>(label->parentWidget());
        if (box && label->text().isEmpty() && label->pixmap().isNull() &&
            QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name) == box->title()) {
            found << label->objectName() + u" in "_s + box->objectName();
        }
    }
    return found;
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

    // What `check` finds in the window named `window`; in the main window, in every panel.
    static QStringList overWholeWindow(const QString& window,
                                       const std::function<QStringList(QWidget*)>& check) {
        Windows windows;
        QWidget* shown = windows.open(window);
        if (!shown || !QTest::qWaitForWindowExposed(shown->window())) {
            return {u"the window did not open"_s};
        }
        QStringList found = check(shown);
        if (window == u"main window"_s) {
            // Some panels build their controls when they come forward.
            for (zr::NavButton panel : kPanels) {
                windows.run.press(panel);
                found += check(shown);
            }
            found.removeDuplicates();
        }
        return found;
    }

private Q_SLOTS:
    void everyControlHasAName_data() {
        QTest::addColumn<QString>("window");
        for (const char* window :
             {"main window", "records weak view", "records history view", "practice window",
              "exam window", "calculator", "login", "login settings", "notice pop-up", "updater"}) {
            QTest::newRow(window) << QString::fromLatin1(window);
        }
    }
    void everyControlHasAName() {
        QFETCH(QString, window);
        const QStringList unnamed = overWholeWindow(window, unnamedControls);
        QVERIFY2(unnamed.isEmpty(), qPrintable(u"without a name:\n"_s + unnamed.join(u'\n')));
    }

    // The history's course and chapter say their captions while no record is chosen.
    void emptyValuesAreNotNamedAfterTheirBox() {
        const QStringList misnamed =
            overWholeWindow(u"records history view"_s, valuesNamedAfterTheirBox);
        QVERIFY2(misnamed.isEmpty(), qPrintable(misnamed.join(u'\n')));
        Windows windows;
        QWidget* shown = windows.open(u"records history view"_s);
        QVERIFY(shown);
        for (const auto& [value, caption] : {std::pair{u"DBText1"_s, u"【课程名称:】"_s},
                                             std::pair{u"DBText2"_s, u"【章节名称:】"_s}}) {
            QCOMPARE(QAccessible::queryAccessibleInterface(shown->findChild<QLabel*>(value))
                         ->text(QAccessible::Name),
                     caption);
        }
    }

    // A candidate who cannot use a mouse reaches every control with the keyboard.
    void everyControlTakesTheFocus_data() { everyControlHasAName_data(); }
    void everyControlTakesTheFocus() {
        QFETCH(QString, window);
        const QStringList unreachable = overWholeWindow(window, unfocusableControls);
        QVERIFY2(unreachable.isEmpty(),
                 qPrintable(u"cannot take the focus:\n"_s + unreachable.join(u'\n')));
    }

    // Each pair of arrows says the field it steps: a window has several.
    void spinArrowsSayTheirField_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("arrows");
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("down");
        QTest::newRow("single choice")
            << u"practice panel"_s << u"UpDown1"_s << u"单选题 加一"_s << u"单选题 减一"_s;
        QTest::newRow("true/false")
            << u"practice panel"_s << u"UpDown9"_s << u"判断题 加一"_s << u"判断题 减一"_s;
        QTest::newRow("exam font")
            << u"exam panel"_s << u"UpDown10"_s << u"字体大小 加一"_s << u"字体大小 减一"_s;
    }
    void spinArrowsSayTheirField() {
        QFETCH(QString, window);
        QFETCH(QString, arrows);
        QFETCH(QString, up);
        QFETCH(QString, down);
        Windows windows;
        QWidget* shown = windows.open(window);
        QVERIFY(shown);
        auto* pair = shown->findChild<QWidget*>(arrows);
        QVERIFY2(pair, qPrintable(arrows));
        const auto nameOf = [pair](const QString& arrow) {
            return QAccessible::queryAccessibleInterface(pair->findChild<QWidget*>(arrow))
                ->text(QAccessible::Name);
        };
        QCOMPARE(nameOf(u"up"_s), up);
        QCOMPARE(nameOf(u"down"_s), down);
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
        // The bar of unfinished practices stands above both and comes first.
        QTest::newRow("practice panel, unfinished")
            << u"practice panel, unfinished"_s
            << QStringList{u"resumeBar"_s, u"GroupBox1"_s, u"practiceBoxes"_s};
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
