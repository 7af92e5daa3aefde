// Every window of the program in the light and the dark set, measured on what it draws: the
// text, the marks of check boxes and radio buttons, arrows and pictures against their grounds.
// Each window opens in the other set and is switched, as a user switches while it is open.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "Contrast.h"
#include "DrawnContrast.h"
#include "PracticeSteps.h"
#include "ProgramWindows.h"
#include "platform/ui/ThemeSwitch.h"
#include "platform/ui/WebEngineSetup.h"

using namespace Qt::StringLiterals;
using zr::ThemeChoice;
using zr::test::contrastRatio;
using zr::test::DrawnContrast;

namespace {

// Handles the events the change has posted before returning, so that a picture taken next shows
// the new set.
void switchTo(bool dark) {
    zr::ThemeSwitch::instance().setChoice(dark ? ThemeChoice::Dark : ThemeChoice::Light);
    QCoreApplication::processEvents();
}

}  // namespace

// Each row of the window tests opens its own windows. DrawnContrast takes its picture on
// construction, so it is built after the switch, click or selection it is to show.
class DrawnContrastTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each data row, so all rows start from the same desktop preference.
    void init() { zr::ThemeSwitch::instance().setDesktopPrefersDark(false); }

    // The formula, on pairs whose ratios WCAG's own examples give.
    void contrastFollowsWcag_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // White has luminance 1 and black 0, so (1 + 0.05) / (0 + 0.05) = 21, the highest ratio
        // possible.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 1.0;
        // One step lighter, #777777 gives about 4.48 and falls below 4.5.
        QTest::newRow("#767676 on white, the lightest grey that passes")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("pure red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    }
    void contrastFollowsWcag() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // Rounded to two decimals to match the table: red has luminance 0.2126, and 1.05 / 0.2626
        // = 3.998 becomes 4.0. The swapped call below shows that the order of the colours does not
        // matter.
        QCOMPARE(std::round(contrastRatio(a, b) * 100) / 100, ratio);
        QCOMPARE(std::round(contrastRatio(b, a) * 100) / 100, ratio);
    }

    // The measure itself, on a window whose figures are known: text of #aaaaaa on white is
    // 2.32:1, of #333333 12.63:1; in the dark set the white ground is wrong for both.
    void measureFindsWhatIsDrawn() {
        QWidget window;
        window.setStyleSheet(
            u"QWidget { background: #ffffff; } QLabel#faint { color: #aaaaaa; }"
            u" QLabel#clear { color: #333333; }"_s);
        auto* layout = new QVBoxLayout(&window);
        for (const QString& name : {u"faint"_s, u"clear"_s}) {
            auto* label = new QLabel(u"正确率 Correct"_s, &window);
            // The name ties the label to its style sheet rule and appears again in the findings
            // compared below.
            label->setObjectName(name);
            // Large letters have strokes wide enough for some pixels to carry the full text
            // colour. Were all of them blends with the white, the ratio would come out below 2.32.
            label->setFont(QFont(label->font().family(), 16));
            layout->addWidget(label);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(DrawnContrast(&window, false).shortfalls(),
                 QStringList{u"faint (QLabel) text 2.32:1 < 4.5:1"_s});
        // The order of the list counts: labels as they were created, and for one label the ratio
        // before the ground.
        QCOMPARE(DrawnContrast(&window, true).shortfalls(),
                 (QStringList{u"faint (QLabel) text 2.32:1 < 4.5:1"_s,
                              u"faint (QLabel) text on a light ground #ffffff in the dark set"_s,
                              u"clear (QLabel) text on a light ground #ffffff in the dark set"_s}));
    }

    void everyWindowIsReadable_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {false, true}) {
            for (const char* window :
                 {"main window", "login", "login settings", "practice panel", "practice window",
                  "practice picker", "exam panel", "exam window", "exam answer sheet", "calculator",
                  "records panel", "records weak view", "demo panel", "notice pop-up", "updater"}) {
                // Fifteen windows in two sets make thirty rows. A name such as "login, dark" can
                // be given on the command line to run that row alone.
                QTest::addRow("%s, %s", window, dark ? "dark" : "light")
                    << QString::fromLatin1(window) << dark;
            }
        }
    }
    void everyWindowIsReadable() {
        QFETCH(QString, window);
        QFETCH(bool, dark);
        // A colour fixed while the window is built and not renewed on a switch shows up this way;
        // opening straight in the wanted set would hide it.
        switchTo(!dark);
        zr::test::ProgramWindows windows;
        QWidget* shown = windows.open(window);
        QVERIFY(shown);
        // The view may be a panel inside a larger window, and it is the top-level window that gets
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
        switchTo(dark);
        QStringList shortfalls = DrawnContrast(shown, dark).shortfalls();
        if (window == u"main window"_s) {
            // Panels build their controls when they come forward; two have views of their own.
            const auto look = [&] {
                QCoreApplication::processEvents();
                // A new object each time, because an earlier one still holds the picture of the
                // previous panel.
                shortfalls += DrawnContrast(shown, dark).shortfalls();
            };
            for (const zr::NavButton panel : zr::test::kEveryPanel) {
                windows.run.press(panel);
                look();
            }
            const auto lookAt = [&](std::initializer_list<const char*> views) {
                for (const char* view : views) {
                    QTest::mouseClick(windows.run.find<QPushButton>(QString::fromLatin1(view)),
                                      Qt::LeftButton);
                    look();
                }
            };
            // The panel comes forward before its view buttons are clicked; the practice views
            // below follow the same order.
            windows.run.press(zr::NavButton::Records);
            lookAt({"SpeedButton19", "weakButton", "SpeedButton18"});
            zr::test::openPracticePanel(windows.run);
            lookAt({"SpeedButton23", "SpeedButton22", "SpeedButton21", "mistakeBookButton"});
            // Each look measures the whole window, so a control that stays on show across panels
            // would be listed once per look.
            shortfalls.removeDuplicates();
        }
        QVERIFY2(shortfalls.isEmpty(), qPrintable(u"\n"_s + shortfalls.join(u'\n')));
    }

    // The lines of the question lists, the selected one above all: its text in the palette's
    // selected-text colour or the list's own on the selection's ground.
    void selectedLinesAreReadable_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("dark");
        for (const bool dark : {false, true}) {
            for (const char* window : {"practice picker", "exam answer sheet"}) {
                QTest::addRow("%s, %s", window, dark ? "dark" : "light")
                    << QString::fromLatin1(window) << dark;
            }
        }
    }
    void selectedLinesAreReadable() {
        QFETCH(QString, window);
        QFETCH(bool, dark);
        switchTo(dark);
        zr::test::ProgramWindows windows;
        QWidget* shown = windows.open(window);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
        auto* grid = shown->findChild<QTableWidget*>(u"DBGrid1"_s);
        QVERIFY(grid && grid->isVisible());
        // With no lines the loop below would measure nothing and the test would pass.
        QVERIFY(grid->rowCount() >= 1);
        grid->setFocus();
        grid->selectRow(0);
        QCoreApplication::processEvents();
        // Makes sure the first line is really drawn as selected; otherwise the case that matters
        // most would go unmeasured.
        QVERIFY(grid->selectionModel()->isRowSelected(0, {}));

        const DrawnContrast drawn(shown, dark);
        QStringList shortfalls;
        // The selected line and up to three ordinary ones; a list of two lines gives two.
        for (int row = 0; row < std::min(grid->rowCount(), 4); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                // Cell rectangles are in the viewport's coordinates, hence the viewport and not
                // the grid. One pixel less on each side keeps the grid lines out of the count.
                const QRect cell = drawn.shown(
                    grid->viewport(),
                    grid->visualRect(grid->model()->index(row, column)).adjusted(1, 1, -1, -1));
                // The first four lines must be in view in all their columns, since a cell out of
                // sight cannot be measured.
                QVERIFY(!cell.isEmpty());
                const QRgb ground = drawn.ground(cell);
                // A cell with nothing drawn on its ground measures 1 and is reported, so the lists
                // opened here need content in each cell measured. The lightness of the ground in
                // the dark set is not judged here, as that is done in check().
                const double ratio = drawn.strongest(cell, ground);
                if (ratio < 4.5) {
                    shortfalls << u"line %1%2, column %3: %4:1"_s.arg(row + 1)
                                      .arg(row == 0 ? u" (selected)"_s : QString())
                                      .arg(column + 1)
                                      .arg(ratio, 0, 'f', 2);
                }
            }
        }
        QVERIFY2(shortfalls.isEmpty(), qPrintable(u"\n"_s + shortfalls.join(u'\n')));
    }
};

int main(int argc, char** argv) {
    // Before the application object: the browser engine reads its sandbox setting then.
    zr::prepareWebEngine();
    QApplication app(argc, argv);
    DrawnContrastTest test;
    // The result becomes the exit code: zero when all tests pass, otherwise the number of
    // failures.
    return QTest::qExec(&test, argc, argv);
}
#include "DrawnContrastTest.moc"
