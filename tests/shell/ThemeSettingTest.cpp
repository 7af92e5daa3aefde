// The user's choice of colours: kept in our own section of main.ini, read at the start, and
// changed from the login settings while the program runs.

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "ScriptedDialogs.h"
#include "TempProgramFolder.h"
#include "platform/ui/ThemeSwitch.h"
#include "shell/MainState.h"
#include "shell/ui/ThemeSetting.h"
#include "shell/ui/Tm_config.h"
#include "storage/IniFile.h"
#include "storage/Settings.h"

using namespace Qt::StringLiterals;
using zr::ThemeChoice;
using zr::ThemeSet;

// The colours in force live in one ThemeSwitch that outlasts a single case, so a test that ends
// dark would leak into the next. init() puts it back before each test function and each data row,
// and the cases below rely on that light start.
class ThemeSettingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both inputs are pinned, the desktop's preference as well as the choice, so the results do
    // not depend on the desktop of the machine that runs the tests.
    void init() {
        zr::ThemeSwitch::instance().setDesktopPrefersDark(false);
        zr::ThemeSwitch::instance().setChoice(ThemeChoice::Light);
    }

    // Section, key and value match in any letter case. A missing key, an unknown value such as
    // blue, and a key in the wrong section all fall back to FollowDesktop instead of failing.
    void choiceIsReadFromOurSection_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<ThemeChoice>("choice");
        QTest::newRow("no key") << QByteArray("[config]\nuser_logon=F\n")
                                << ThemeChoice::FollowDesktop;
        QTest::newRow("dark") << QByteArray("[zarudava]\ntheme=dark\n") << ThemeChoice::Dark;
        QTest::newRow("light, other case")
            << QByteArray("[ZARUDAVA]\nTheme=Light\n") << ThemeChoice::Light;
        QTest::newRow("system") << QByteArray("[zarudava]\ntheme=system\n")
                                << ThemeChoice::FollowDesktop;
        QTest::newRow("unknown value")
            << QByteArray("[zarudava]\ntheme=blue\n") << ThemeChoice::FollowDesktop;
        QTest::newRow("key of another section")
            << QByteArray("[config]\ntheme=dark\n") << ThemeChoice::FollowDesktop;
    }
    void choiceIsReadFromOurSection() {
        QFETCH(QByteArray, ini);
        QFETCH(ThemeChoice, choice);
        zr::test::TempProgramFolder folder;
        folder.writeIni(ini);
        QCOMPARE(zr::readThemeChoice(folder.iniPath()), choice);
    }

    // The start applies the kept choice before any window exists.
    void startAppliesTheKeptChoice() {
        zr::test::TempProgramFolder folder;
        folder.writeIni("[zarudava]\ntheme=dark\n");
        QObject owner;
        zr::startTheme(folder.iniPath(), &owner);
        QCOMPARE(zr::ThemeSwitch::instance().choice(), ThemeChoice::Dark);
        // The choice and the set in force are separate: init() left the desktop light, so Dark can
        // come only from the file.
        QCOMPARE(zr::currentThemeSet(), ThemeSet::Dark);
    }

    // The list in the login settings switches at once and keeps the choice beside the
    // original program's keys, which stay as they were.
    void loginSettingsSwitchAtOnce() {
        zr::test::TempProgramFolder folder;
        folder.installProgramFiles();
        folder.writeIni("[config]\nuser_logon=F\n[zarudava]\ntheme=light\n");
        zr::test::ScriptedDialogs dialogs;
        zr::MainState state;
        state.programFolder = folder.path();
        state.dialogs = &dialogs;
        QObject owner;
        zr::startTheme(folder.iniPath(), &owner);
        // An explicit choice outranks the desktop, so the set stays Light here. The dark desktop
        // matters again once the list is moved to follow it.
        zr::ThemeSwitch::instance().setDesktopPrefersDark(true);
        QCOMPARE(zr::currentThemeSet(), ThemeSet::Light);

        // Declared after state and dialogs, so the window and its children are destroyed before
        // the objects the settings were given.
        QWidget window;
        auto* caption = new QLabel(u"学习进度"_s, &window);
        // Styled once and never touched again by the test, so a later change of its palette shows
        // that existing widgets are recoloured too.
        caption->setStyleSheet(zr::themed(u"color: @ink;"_s));
        auto* config = new zr::Tm_config(state, &window);
        config->show();
        QVERIFY(QTest::qWaitForWindowExposed(config));
        auto* list = config->findChild<QComboBox*>(u"ThemeChoice"_s);
        QVERIFY(list);
        QCOMPARE(list->currentText(), u"浅色"_s);

        // A key press drives the list as a user would; setCurrentIndex() would not emit
        // activated().
        const auto choose = [&](Qt::Key key) {
            list->setFocus();
            QTest::keyClick(list, key);
        };
        // Opens the file anew on each call, so it sees what was really written and not a value
        // kept in memory.
        const auto stored = [&] {
            return zr::IniFile(folder.iniPath()).value(u"zarudava"_s, u"theme"_s);
        };
        choose(Qt::Key_Down);
        QCOMPARE(list->currentText(), u"深色"_s);
        QCOMPARE(stored(), u"dark"_s);
        QCOMPARE(zr::currentThemeSet(), ThemeSet::Dark);
        QCOMPARE(caption->palette().color(QPalette::WindowText),
                 zr::themeColour(zr::ColourRole::Ink, ThemeSet::Dark));

        // Following the desktop, which prefers dark here.
        choose(Qt::Key_Up);
        // From 深色 the first press reaches 浅色 and the second 跟随系统.
        choose(Qt::Key_Up);
        QCOMPARE(list->currentText(), u"跟随系统"_s);
        QCOMPARE(stored(), u"system"_s);
        QCOMPARE(zr::currentThemeSet(), ThemeSet::Dark);
        // The set was Dark before and after the last choice, so only this flip of the desktop
        // shows that the choice really follows it.
        zr::ThemeSwitch::instance().setDesktopPrefersDark(false);
        QCOMPARE(zr::currentThemeSet(), ThemeSet::Light);
        QCOMPARE(caption->palette().color(QPalette::WindowText),
                 zr::themeColour(zr::ColourRole::Ink, ThemeSet::Light));
        QCOMPARE(zr::IniFile(folder.iniPath()).value(u"config"_s, u"user_logon"_s), u"F"_s);
    }
};

QTEST_MAIN(ThemeSettingTest)
#include "ThemeSettingTest.moc"
