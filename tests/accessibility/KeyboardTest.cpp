#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "ContentBank.h"
#include "ExamSteps.h"
#include "MainWindowHarness.h"
#include "PracticeSteps.h"
#include "content/ui/ContentRoom.h"
#include "content/ui/GuidePanel.h"
#include "content/ui/HelpPanel.h"
#include "exam/ui/ExamRoom.h"
#include "platform/ui/ErrorReportingApplication.h"
#include "platform/ui/ThemeSwitch.h"
#include "platform/ui/WebEngineSetup.h"
#include "platform/ui/WebView.h"
#include "practice/ui/PracticeRoom.h"
#include "practice/ui/Tch_page.h"
#include "records/ui/RecordsRoom.h"
#include "storage/Database.h"

using namespace Qt::StringLiterals;
using zr::NavButton;
using zr::test::MainWindowHarness;

namespace {

// Far more presses than any window has stops: a walk that needs more is lost.
constexpr int kMaxPresses = 120;

// A key as the user presses it: to the control with the focus, or to the active window
// while none has it.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        target = QApplication::activeWindow();
    }
    QVERIFY2(target, "no window takes the keys");
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : u"(none)"_s;
}

// Presses `key` until the focus is on a control `wanted` accepts; false when it never is.
bool pressUntil(int key, const std::function<bool(QWidget*)>& wanted) {
    for (int presses = 0; presses < kMaxPresses; ++presses) {
        if (QWidget* focus = QApplication::focusWidget(); focus && wanted(focus)) {
            return true;
        }
        press(key);
        if (QTest::currentTestFailed()) {
            return false;
        }
    }
    return false;
}

bool named(QWidget* widget, const QString& name) {
    return widget->objectName() == name;
}

bool inside(QWidget* widget, const QString& ancestor) {
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (up->objectName() == ancestor) {
            return true;
        }
    }
    return false;
}

// Tab into the navigation bar, then the arrows to the button named `name`.
bool reachNavigationButton(const QString& name) {
    if (!pressUntil(Qt::Key_Tab, [](QWidget* w) { return inside(w, u"Panel1"_s); })) {
        return false;
    }
    // The bar's buttons from left to right; Home goes to the first.
    press(Qt::Key_Home);
    return pressUntil(Qt::Key_Right, [&](QWidget* w) { return named(w, name); });
}

struct Panel {
    const char* button;
    const char* panel;
};

// The navigation buttons in the bar's order and the panels they bring forward.
constexpr Panel kPanels[] = {
    {"SpeedButton2", "Panel14"}, {"SpeedButton5", "Panel11"}, {"SpeedButton3", "Panel6"},
    {"SpeedButton4", "Panel9"},  {"SpeedButton6", "Panel10"}, {"SpeedButton9", "Panel8"},
    {"SpeedButton7", "Panel13"},
};

double luminance(QColor colour) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest change of colour from `before` to `after` in the four pixels inward from the
// edge at the middle of `side` (0 top, 1 right, 2 bottom, 3 left).
double strongestChange(const QImage& before, const QImage& after, int side) {
    double strongest = 1.0;
    for (int inward = 0; inward < 4; ++inward) {
        const int x = side == 1   ? before.width() - 1 - inward
                      : side == 3 ? inward
                                  : before.width() / 2;
        const int y = side == 0   ? inward
                      : side == 2 ? before.height() - 1 - inward
                                  : before.height() / 2;
        strongest = std::max(strongest, contrast(before.pixelColor(x, y), after.pixelColor(x, y)));
    }
    return strongest;
}

}  // namespace

/// The program with the keyboard alone: every panel from the navigation bar, a chapter from
/// its list, a question answered, an entry of the guide and the help centre; each key goes to
/// the control with the focus, as a user's does.
class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowHarness> m_run;

    bool startEverything() {
        m_run = std::make_unique<MainWindowHarness>();
        // The online courses open only on line.
        m_run->online = true;
        zr::test::writeExamBank(*m_run);
        m_run->fill<zr::test::ContentBank>([](zr::test::ContentBank& bank) {
            bank.addGuideEntry(u"考试的概况"_s, u"ks_dg.htm"_s, true);
            bank.addGuideEntry(u"报名须知"_s, u"bm.htm"_s, true);
            bank.addHelpEntry(u"练习功能"_s, u"help_practice.htm"_s, true);
            bank.addHelpEntry(u"模拟考试"_s, u"help_exam.htm"_s, true);
        });
        for (const char* page :
             {"ks_dg.htm", "bm.htm", "help.htm", "help_practice.htm", "help_exam.htm"}) {
            if (!zr::test::writePage(m_run->folder.file(u"data/"_s + QLatin1StringView(page)),
                                     QString::fromLatin1(page))) {
                return false;
            }
        }
        if (!m_run->start({zr::installPracticePanels, zr::installContentPanels,
                           zr::installExamPanels, zr::installRecordsPanels})) {
            return false;
        }
        m_run->window().activateWindow();
        // Activation arrives from the window system a moment later.
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == &m_run->window(); });
    }

    QString frontPanel() const {
        QWidget* panel = m_run->window().currentPanel();
        return panel ? panel->objectName() : QString();
    }

private Q_SLOTS:
    void cleanup() {
        m_run.reset();
        zr::ThemeSwitch::instance().setChoice(zr::ThemeChoice::Light);
    }

    void everyPanelOpensFromTheNavigationBar() {
        QVERIFY(startEverything());
        for (const Panel& panel : kPanels) {
            const QString button = QString::fromLatin1(panel.button);
            QVERIFY2(reachNavigationButton(button), qPrintable(button + u" at "_s + focusName()));
            press(Qt::Key_Space);
            QCOMPARE(frontPanel(), QString::fromLatin1(panel.panel));
        }
    }

    // The keys the desktop gives these functions elsewhere.
    void desktopKeysOpenTheirPanels() {
        QVERIFY(startEverything());
        press(Qt::Key_F1);
        QCOMPARE(frontPanel(), u"Panel13"_s);
        // "章节练习" is the fifth button of the bar, after "首页"; the tenth, "帮助中心", takes 0.
        press(Qt::Key_5, Qt::AltModifier);
        QCOMPARE(frontPanel(), u"Panel6"_s);
        press(Qt::Key_0, Qt::AltModifier);
        QCOMPARE(frontPanel(), u"Panel13"_s);
        press(Qt::Key_F11);
        QTRY_VERIFY(m_run->window().isMaximized());
        press(Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!m_run->window().isVisible());
    }

    void chapterQuestionAndGuideEntries() {
        QVERIFY(startEverything());
        QVERIFY(reachNavigationButton(u"SpeedButton3"_s));
        press(Qt::Key_Space);
        QCOMPARE(frontPanel(), u"Panel6"_s);

        // The chapters are one stop of Tab, the arrows go through them.
        QVERIFY2(
            pressUntil(Qt::Key_Tab, [](QWidget* w) { return w->property("chapter").toBool(); }),
            qPrintable(focusName()));
        QVERIFY2(pressUntil(Qt::Key_Down, [](QWidget* w) { return named(w, u"sC1"_s); }),
                 qPrintable(focusName()));
        press(Qt::Key_Space);
        QVERIFY(pressUntil(Qt::Key_Tab, [](QWidget* w) { return named(w, u"sd1"_s); }));
        press(Qt::Key_Space);
        QTRY_VERIFY(zr::test::practiceWindow(*m_run));
        zr::Tch_page* page = zr::test::practiceWindow(*m_run);
        // The desktop activates a new window; activation arrives a moment later.
        page->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), page);

        // C1's one question: tick A, the right answer, on its box.
        QVERIFY2(pressUntil(Qt::Key_Tab,
                            [page](QWidget* w) {
                                return w->window() == page && inside(w, u"ScrollBox1"_s);
                            }),
                 qPrintable(focusName()));
        press(Qt::Key_Home);
        QCOMPARE(focusName(), u"da1"_s);
        press(Qt::Key_Space);
        QVERIFY(page->findChild<QCheckBox*>(u"da1"_s)->isChecked());
        // On to the next question records the answer; C1 has no other.
        m_run->dialogs.expectOk();
        press(Qt::Key_Return);
        QCOMPARE(m_run->dialogs.texts(), QStringList{u"当前练习题是最后一题了...."_s});
        zr::Database db = m_run->folder.open();
        QCOMPARE(db.scalar(u"select p_answer from test_page where p_id=?"_s, {u"X1"_s}).toString(),
                 u"A"_s);

        // Back to the main window, as the desktop's window switch does.
        m_run->window().activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &m_run->window());
        for (const auto& [button, panel, entry, address] :
             {std::tuple{u"SpeedButton6"_s, u"Panel10"_s, u"报名须知"_s, u"bm.htm"_s},
              std::tuple{u"SpeedButton7"_s, u"Panel13"_s, u"模拟考试"_s, u"help_exam.htm"_s}}) {
            QVERIFY2(reachNavigationButton(button), qPrintable(focusName()));
            press(Qt::Key_Space);
            QCOMPARE(frontPanel(), panel);
            auto* reading = static_cast<zr::ReadingPanel*>(m_run->window().currentPanel());
            QVERIFY2(
                pressUntil(Qt::Key_Tab, [](QWidget* w) { return w->property("entry").toBool(); }),
                qPrintable(focusName()));
            QVERIFY(pressUntil(Qt::Key_Down, [&](QWidget* w) {
                return static_cast<QPushButton*>(w)->text().trimmed() == entry;
            }));
            press(Qt::Key_Space);
            QVERIFY2(reading->browser()->currentUrl().path().endsWith(address),
                     qPrintable(reading->browser()->currentUrl().toString()));
        }
    }

    // The ring around the focus stands out at 3:1 on every side, in both sets of colours.
    void focusShowsInBothThemes_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("control");
        for (const bool dark : {false, true}) {
            for (const char* control : {"SpeedButton3", "SpeedButton11", "sC1", "SpeedButton23"}) {
                QTest::addRow("%s %s", dark ? "dark" : "light", control)
                    << dark << QString::fromLatin1(control);
            }
        }
    }
    void focusShowsInBothThemes() {
        QFETCH(bool, dark);
        QFETCH(QString, control);
        QVERIFY(startEverything());
        zr::ThemeSwitch::instance().setChoice(dark ? zr::ThemeChoice::Dark
                                                   : zr::ThemeChoice::Light);
        m_run->press(NavButton::Practice);
        auto* target = m_run->find<QWidget>(control);
        // Off the control, then a key: the keyboard is in use from now on.
        m_run->find<QWidget>(u"ComboBox1"_s)->setFocus();
        QCoreApplication::processEvents();
        const QImage before = target->grab().toImage();
        press(Qt::Key_Shift);
        target->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const QImage after = target->grab().toImage();
        for (int side = 0; side < 4; ++side) {
            const double change = strongestChange(before, after, side);
            QVERIFY2(change >= 3.0, qPrintable(u"side "_s + QString::number(side) + u": "_s +
                                               QString::number(change, 'f', 2) + u":1"_s));
        }
    }
};

int main(int argc, char** argv) {
    zr::prepareWebEngine();
    // The programs' own application object, which shows the keyboard's focus.
    zr::ErrorReportingApplication app(argc, argv);
    KeyboardTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "KeyboardTest.moc"
