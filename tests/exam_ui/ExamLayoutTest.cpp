/*
 * Measures widgets in shown windows: the exam window's bottom bar at its least size, the key grid
 * of the calculator, and the place where the calculator opens. The tests on the exam window build
 * their own harness, write the bank and reach the window through startPaper, while the key test
 * needs only a bare owner widget. Controls inside one parent are compared in that parent's
 * coordinates. Separate windows are compared on the screen through onScreen.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "ExamSteps.h"
#include "exam/ui/CalculatorWindow.h"
#include "exam/ui/Tex_page.h"

using namespace Qt::StringLiterals;
using zr::test::MainWindowHarness;

namespace {

// Gives null when the room does not start, so callers check the page first. The panel has to be
// open before a paper can be chosen, and the start button stays disabled until one is. Unticking
// CheckBox8 makes the exam untimed.
zr::Tex_page* startPaper(MainWindowHarness& run) {
    if (!startExamRoom(run)) {
        return nullptr;
    }
    openExamPanel(run);
    choosePaper(run, u"P1"_s);
    run.find<QCheckBox>(u"CheckBox8"_s)->setChecked(false);
    return startExam(run);
}

// Where `widget` lies on the screen.
QRect onScreen(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

}  // namespace

class ExamLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // At the window's least size every control of the bottom bar shows its whole caption, and
    // none lies over another or past the bar's end.
    void bottomBarWholeAtMinimumSize() {
        MainWindowHarness run;
        writeExamBank(run);
        zr::Tex_page* page = startPaper(run);
        QVERIFY(page);
        // Leaves a maximized or full-screen state, in which the resize would not settle the real
        // size.
        page->showNormal();
        page->resize(page->minimumSize());
        // Lets the resize and the layout that follows it be handled before any geometry is read.
        QCoreApplication::processEvents();
        QCOMPARE(page->size(), page->minimumSize());

        for (const QString& name : {u"RadioButton1"_s, u"RadioButton2"_s}) {
            auto* choice = page->findChild<QRadioButton*>(name);
            QVERIFY2(choice->width() >= choice->sizeHint().width(), qPrintable(choice->text()));
        }
        auto* bar = page->findChild<QWidget*>(u"Panel1"_s);
        // The group box begins a chain: each button must start to the right of the control before
        // it, so the order of the names below is the expected order from left to right.
        QRect previous = page->findChild<QGroupBox*>(u"GroupBox1"_s)->geometry();
        QVERIFY(bar->rect().contains(previous));
        for (const QString& name :
             {u"Button2"_s, u"Button3"_s, u"Button4"_s, u"Button5"_s, u"Button6"_s}) {
            auto* button = page->findChild<QPushButton*>(name);
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
            // QRect::right() is left + width - 1, so a button may touch its neighbour: a control
            // at 0 with width 50 ends at 49, and the next may start at 50.
            QVERIFY2(button->geometry().left() > previous.right(), qPrintable(button->text()));
            QVERIFY2(bar->rect().contains(button->geometry()), qPrintable(button->text()));
            previous = button->geometry();
        }
    }

    // "=" fills the three rows from "×" down to "+", as its declared span says.
    void equalsKeyThreeRowsHigh() {
        QWidget owner;
        auto* calculator = new zr::CalculatorWindow(&owner);
        calculator->show();
        QVERIFY(QTest::qWaitForWindowExposed(calculator));
        const QRect equals = calculator->findChild<QPushButton*>(u"key_equals"_s)->geometry();
        const QRect times = calculator->findChild<QPushButton*>(u"key_×"_s)->geometry();
        const QRect plus = calculator->findChild<QPushButton*>(u"key_+"_s)->geometry();
        // Equal tops with "×" and equal bottoms with "+" prove the span without a fixed pixel
        // height.
        QCOMPARE(equals.top(), times.top());
        QCOMPARE(equals.bottom(), plus.bottom());
        QVERIFY(equals.left() > times.right());
    }

    // The calculator opens inside the screen's free area and leaves the question, the
    // show/hide choice and the move buttons in sight.
    void calculatorOpensClearOfTheAnswering() {
        MainWindowHarness run;
        writeExamBank(run);
        zr::Tex_page* page = startPaper(run);
        QVERIFY(page);
        pressExam(run, u"Button3"_s);
        zr::CalculatorWindow* calculator = page->calculator();
        QVERIFY(calculator);
        QVERIFY(QTest::qWaitForWindowExposed(calculator));
        // The frame geometry takes in the title bar and borders, so these too must stay on the
        // screen and off the question.
        const QRect placed = calculator->frameGeometry();
        QVERIFY2(page->screen()->availableGeometry().contains(placed),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())));
        for (const QString& name :
             {u"Panel6"_s, u"GroupBox1"_s, u"Button4"_s, u"Button5"_s, u"Button6"_s, u"Label3"_s}) {
            // The calculator is a window of its own, so the page's controls are mapped to screen
            // coordinates before the two are compared.
            QVERIFY2(!placed.intersects(onScreen(page->findChild<QWidget*>(name))),
                     qPrintable(name));
        }
    }
};

QTEST_MAIN(ExamLayoutTest)
#include "ExamLayoutTest.moc"
