// Switching the windows between the light and the dark set while they are open.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/PictureGroupBox.h"
#include "platform/ui/ThemeSwitch.h"

using namespace Qt::StringLiterals;
using zr::ThemeChoice;
using zr::ThemeSet;

class ThemeSwitchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        zr::ThemeSwitch::instance().setDesktopPrefersDark(false);
        zr::ThemeSwitch::instance().setChoice(ThemeChoice::Light);
        zr::ThemeSwitch::instance().apply();
    }

    // The set follows the user's choice, and the desktop only while the choice is to follow it.
    void choiceAndDesktopDecide_data() {
        QTest::addColumn<ThemeChoice>("choice");
        QTest::addColumn<bool>("desktopDark");
        QTest::addColumn<ThemeSet>("set");
        QTest::newRow("follow a dark desktop")
            << ThemeChoice::FollowDesktop << true << ThemeSet::Dark;
        QTest::newRow("follow a light desktop")
            << ThemeChoice::FollowDesktop << false << ThemeSet::Light;
        QTest::newRow("light on a dark desktop") << ThemeChoice::Light << true << ThemeSet::Light;
        QTest::newRow("dark on a light desktop") << ThemeChoice::Dark << false << ThemeSet::Dark;
    }
    void choiceAndDesktopDecide() {
        QFETCH(ThemeChoice, choice);
        QFETCH(bool, desktopDark);
        QFETCH(ThemeSet, set);
        zr::ThemeSwitch& theSwitch = zr::ThemeSwitch::instance();
        theSwitch.setChoice(choice);
        theSwitch.setDesktopPrefersDark(desktopDark);
        QCOMPARE(zr::currentThemeSet(), set);
        QCOMPARE(QApplication::palette().color(QPalette::Base),
                 zr::themeColour(zr::ColourRole::Surface, set));
        // In the other order the outcome is the same.
        init();
        theSwitch.setDesktopPrefersDark(desktopDark);
        theSwitch.setChoice(choice);
        QCOMPARE(zr::currentThemeSet(), set);
    }

    // Open windows change at once: the palette, every sheet made from roles, joined or not,
    // and pictures of the skin; a sheet with colours of its own (the user's frame) stays.
    void openWindowsFollow() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString picture = folder.filePath(u"bg16.bmp"_s);
        QImage light(16, 16, QImage::Format_RGB32);
        light.fill(qRgb(250, 250, 250));
        QVERIFY(light.save(picture));
        QImage dark(16, 16, QImage::Format_RGB32);
        dark.fill(qRgb(20, 24, 32));
        QVERIFY(dark.save(folder.filePath(u"bg16-dark.bmp"_s)));

        QWidget window;
        window.setObjectName(u"window"_s);
        window.setStyleSheet(zr::themed(u"QWidget#window { background: @panel; }"_s) +
                             zr::themed(u"QLabel#caption { color: @ink; }"_s));
        auto* caption = new QLabel(u"正确率"_s, &window);
        caption->setObjectName(u"caption"_s);
        auto* frame = new QWidget(&window);
        const QString users = u"background: #0000ff;"_s;
        frame->setStyleSheet(users);
        auto* box = new zr::PictureGroupBox(u"GroupBox10"_s, QString(), &window);
        box->setGeometry(0, 40, 60, 60);
        box->loadPicture(picture);
        window.resize(100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The box draws its picture with the group frame of the style over it: the middle
        // shows the picture, give or take the frame's shade.
        QVERIFY(qGray(box->grab().toImage().pixel(30, 30)) > 230);

        QSignalSpy changed(&zr::ThemeSwitch::instance(), &zr::ThemeSwitch::changed);
        zr::ThemeSwitch::instance().setChoice(ThemeChoice::Dark);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.takeFirst().at(0).value<ThemeSet>(), ThemeSet::Dark);
        QCOMPARE(caption->palette().color(QPalette::WindowText),
                 zr::themeColour(zr::ColourRole::Ink, ThemeSet::Dark));
        QCOMPARE(window.grab().toImage().pixel(95, 95),
                 zr::themeColour(zr::ColourRole::Panel, ThemeSet::Dark).rgb());
        QCOMPARE(frame->styleSheet(), users);
        QVERIFY(qGray(box->grab().toImage().pixel(30, 30)) < 40);
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 zr::themeColour(zr::ColourRole::Panel, ThemeSet::Dark));

        // The same choice again redraws nothing.
        zr::ThemeSwitch::instance().setChoice(ThemeChoice::Dark);
        QCOMPARE(changed.size(), 0);

        zr::ThemeSwitch::instance().setChoice(ThemeChoice::Light);
        QCOMPARE(caption->palette().color(QPalette::WindowText),
                 zr::themeColour(zr::ColourRole::Ink, ThemeSet::Light));
        QVERIFY(qGray(box->grab().toImage().pixel(30, 30)) > 230);
    }

    // The browser engine hears the set through its flags, the user's own flags kept.
    void webEngineHearsTheSet() {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        zr::ThemeSwitch::instance().setChoice(ThemeChoice::Dark);
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
                 "--disable-gpu --blink-settings=preferredColorScheme=0");
        zr::ThemeSwitch::instance().setChoice(ThemeChoice::Light);
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
                 "--disable-gpu --blink-settings=preferredColorScheme=1");
        // A scheme set before the start, anywhere among the flags, gives way to the set's.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                "--blink-settings=preferredColorScheme=1  --disable-gpu\t--lang=zh-CN");
        zr::ThemeSwitch::instance().setChoice(ThemeChoice::Dark);
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
                 "--disable-gpu --lang=zh-CN --blink-settings=preferredColorScheme=0");
    }
};

QTEST_MAIN(ThemeSwitchTest)
#include "ThemeSwitchTest.moc"
