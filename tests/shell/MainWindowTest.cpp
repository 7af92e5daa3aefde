#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "FakeXrandr.h"
#include "FixedClock.h"
#include "LoadedLibraries.h"
#include "ScriptedDialogs.h"
#include "TempProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/ui/DisplayMode.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/WebView.h"
#include "shell/Credentials.h"
#include "shell/ui/HomePanel.h"
#include "shell/ui/ProgramEntry.h"
#include "shell/ui/Rara_vore.h"
#include "shell/ui/StatusStrip.h"
#include "shell/ui/Tm_config.h"
#include "shell/ui/Tuser_lo.h"
#include "storage/IniFile.h"
#include "storage/Schema.h"
#include "storage/ValueCodec.h"

using namespace Qt::StringLiterals;

namespace {

/// One program folder, its settings and the services a start needs.
struct Start {
    // The state keeps pointers to this object's dialogs and clock, and isOnline captures this, so
    // a Start must stay where it was built and must not be copied or moved. The key is handed to
    // the folder for its bank; without one the bank is opened without a password.
    explicit Start(const QByteArray& key = {}) : folder(key) {
        folder.installProgramFiles();
        state.programFolder = folder.path();
        state.dialogs = &dialogs;
        state.clock = &clock;
        state.isOnline = [this] { return online; };
    }
    /// Reads main.ini as the program does at its start.
    void loadSettings() { state.settings = zr::loadSettings(folder.iniPath(), clock.now().date()); }

    zr::test::TempProgramFolder folder;
    zr::test::ScriptedDialogs dialogs;
    zr::test::FixedClock clock;
    // Declared after the folder, dialogs and clock, so it is destroyed before them and its
    // pointers stay good to the end.
    zr::MainState state;
    // Read at the moment the program asks, so a test may set it after construction.
    bool online = false;
};

/// Runs `action` on the modal window of type T as soon as it is up.
template <typename T>
void whenModal(std::function<void(T*)> action) {
    // A modal window blocks its caller in an event loop of its own, but timers still fire there.
    // That is how the action gets to run while startUp is still waiting. The timer has no parent
    // and deletes itself once it has found its window.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the action runs: the action may spin the event loop itself, and
            // another tick would then start it a second time on the same window.
            poll->stop();
            poll->deleteLater();
            action(window);
        }
    });
    poll->start();
}

// Looks through the whole tree below parent. A missing name ends the test program, so callers can
// use the result without a null check.
template <typename T>
T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no child %s", name);
    }
    return found;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    /// Shows the window and waits until its first showing has run.
    static bool startUp(zr::Rara_vore& window) {
        // The spy's wait counts only signals that arrive after it begins, so the start has to run
        // from the event loop after show() and not inside it.
        QSignalSpy finished(&window, &zr::Rara_vore::startupFinished);
        window.show();
        if (!finished.wait(15000)) {
            return false;
        }
        // The signal carries whether the start succeeded; a timeout above gives false as well.
        return finished.first().first().toBool();
    }

private Q_SLOTS:
    void homeTextsArePlacedAndNamed() {
        Start start;
        {
            // The block closes this connection before the window opens the same bank.
            zr::Database db = start.folder.open();
            const QString row = u"insert into soft_text values (?, ?, ?)"_s;
            db.exec(row, {u"学贵有恒"_s, 40, 300});
            db.exec(row, {u"题库版本：2026年12月"_s, 800, 520});
            // Far outside the 994 pixel wide window: the label must still be made and keep its
            // place, neither dropped nor moved into view.
            db.exec(row, {u"out of sight"_s, 5000, 10});
        }
        start.loadSettings();
        zr::Rara_vore window(start.state);
        QVERIFY(startUp(window));
        QVERIFY(window.isStarted());
        QCOMPARE(window.size(), QSize(994, 721));
        QCOMPARE(window.currentPanel(), window.homePanel());
        const QStringList texts{u"学贵有恒"_s, u"题库版本：2026年12月"_s, u"out of sight"_s};
        const QList<QPoint> places{{40, 300}, {800, 520}, {5000, 10}};
        // Labels are numbered from 0 in row order: sla0, sla1, sla2.
        for (int i = 0; i < texts.size(); ++i) {
            auto* label = window.homePanel()->findChild<QLabel*>(u"sla%1"_s.arg(i));
            QVERIFY(label);
            QCOMPARE(label->text(), texts[i]);
            QCOMPARE(label->pos(), places[i]);
        }
        QVERIFY(start.dialogs.calls().isEmpty());
        QCOMPARE(child<QLabel>(window.homePanel(), "Label3")->text(), u"ruz题库软件"_s);
    }

    // A room's line on the home panel stands at the bottom right, above the bank's text it
    // would cover at the program's size, below the title on a low window; "首页" brings the
    // panel back.
    void homeLinesClearTheTextsAndTheTitle_data() {
        QTest::addColumn<QSize>("windowSize");
        // The line keeps 24 pixels from the panel's right edge: 988 - 190 - 24 = 774, and 1394 -
        // 190 - 24 = 1180 in the wide window. A top of 0 is no real place; it marks the row whose
        // top the test works out from the text's position.
        QTest::addColumn<QRect>("line");
        // The panel is 988 x 582 at the program's size: the line would stand at 774,512 and
        // cover "题库版本：…" at 836,545, so it moves above it.
        QTest::newRow("program's size") << QSize(994, 721) << QRect(774, 0, 190, 46);
        // 582 - 24 - 46 = 512 clears the text, which lies to the left of the line.
        QTest::newRow("wide") << QSize(1400, 721) << QRect(1180, 512, 190, 46);
        // A window too low for the column: just below the title (subtitle bottom 139 + 8).
        QTest::newRow("low") << QSize(994, 300) << QRect(774, 148, 190, 46);
    }
    void homeLinesClearTheTextsAndTheTitle() {
        QFETCH(QSize, windowSize);
        QFETCH(QRect, line);
        Start start;
        {
            zr::Database db = start.folder.open();
            db.exec(u"insert into soft_text values (?, ?, ?)"_s,
                    {u"题库版本：2026年12月"_s, 836, 545});
        }
        start.loadSettings();
        zr::Rara_vore window(start.state);
        auto* review = new QPushButton(u"今日复习  3 题"_s);
        review->resize(190, 46);
        window.addHomeLine(review);
        QVERIFY(startUp(window));
        // Resized after the start, so the line has to be placed again for the new size and not
        // just once at the first showing.
        window.resize(windowSize);
        const QWidget* version = child<QLabel>(window.homePanel(), "sla0");
        const QWidget* subtitle = child<QLabel>(window.homePanel(), "Label4");
        QCOMPARE(review->parentWidget(), window.homePanel());
        QVERIFY(review->isVisible());
        if (line.y() == 0) {
            // QRect::bottom() is the last row inside the rectangle, so a difference of 9 leaves 8
            // free pixels. With the text's top at 545 the line ends at 536 and, being 46 high,
            // begins at 491.
            QCOMPARE(review->geometry().bottom(), version->geometry().top() - 9);
            // Takes over the top just checked, so the comparison below still tests the left edge
            // and the size.
            line.moveTop(review->y());
        }
        QCOMPARE(review->geometry(), line);
        QVERIFY(!review->geometry().intersects(version->geometry()));
        QVERIFY(review->y() > subtitle->geometry().bottom());

        // Another panel in front: "首页" gives the home panel back, the line on it.
        auto* other = new QWidget;
        window.addPanel(other);
        window.bringToFront(other);
        auto* home = child<QToolButton>(&window, "homeButton");
        QVERIFY(home->isEnabled());
        QCOMPARE(home->text(), u"首页"_s);
        home->click();
        QCOMPARE(window.currentPanel(), window.homePanel());
        QVERIFY(review->isVisible());
    }

    // The splash goes with its picture and window buffer at the first showing, not at the end
    // of the run.
    void splashIsDeletedAtTheFirstShowing() {
        Start start;
        start.loadSettings();
        QPointer<QWidget> splash = new QWidget;
        splash->show();
        zr::Rara_vore window(start.state, splash);
        // Building the window must leave the splash alone; it may go only once the showing has
        // begun. The QPointer turns null when the widget is really deleted, which hiding it would
        // not do.
        QVERIFY(!splash.isNull());
        QVERIFY(startUp(window));
        QVERIFY(splash.isNull());
    }

    void statusFollowsTheOnlineCheck_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("status");
        QTest::newRow("online") << true << u"已联网...."_s;
        QTest::newRow("offline") << false << zr::onlineStatusText(false);
    }
    void statusFollowsTheOnlineCheck() {
        QFETCH(bool, online);
        QFETCH(QString, status);
        Start start;
        start.online = online;
        start.loadSettings();
        zr::Rara_vore window(start.state);
        QVERIFY(startUp(window));
        QCOMPARE(window.statusStrip()->text(0), status);
        // The offline row takes its expected text from the program itself, so this makes sure that
        // text is not the online one.
        QVERIFY(status != u"已联网...."_s || online);
        // news_url "no": no page even when connected, and so no browser engine in memory.
        QVERIFY(!window.homePanel()->browser()->hasPage());
        // Looks at the whole process, so it can hold only as long as no earlier test here has
        // loaded the engine.
        QVERIFY(!zr::test::isLibraryLoaded(u"libQt6WebEngineCore"_s));
    }

    void unusableBankEndsTheProgram_data() {
        QTest::addColumn<QString>("problem");
        // Part of the second line of the message; the first line is the same for each problem.
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << u"missing"_s << u"no such file"_s;
        QTest::newRow("wrong password") << u"password"_s << u"not a database"_s;
        // Has no branch of its own below: the bank is made with a key and the settings are left
        // without the matching password.
        QTest::newRow("password missing") << u"no password"_s << u"not a database"_s;
        // SQLite takes a file of no bytes for a valid new database, so opening it raises no error
        // and the refusal has to come from a check of the contents.
        QTest::newRow("empty file") << u"empty"_s << u"not a question bank"_s;
        QTest::newRow("truncated") << u"truncated"_s << u"malformed"_s;
        QTest::newRow("text file") << u"text"_s << u"not a database"_s;
        QTest::newRow("table missing") << u"no table"_s << u"no table user_logon"_s;
        QTest::newRow("texts without columns") << u"no columns"_s << u"no such column"_s;
    }
    void unusableBankEndsTheProgram() {
        QFETCH(QString, problem);
        QFETCH(QString, reason);
        const bool keyed = problem == u"password"_s || problem == u"no password"_s;
        Start start(keyed ? QByteArray("secret") : QByteArray());
        const QString bank = start.folder.bankPath();
        if (problem == u"missing"_s) {
            QVERIFY(QFile::remove(bank));
        } else if (problem == u"empty"_s || problem == u"text"_s) {
            QFile file(bank);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(problem == u"text"_s ? QByteArray(5000, 'x') : QByteArray());
        } else if (problem == u"truncated"_s) {
            {
                zr::Database db = zr::openBank(bank);
                // Keeps the rows in the bank file itself and not in a write-ahead log beside it.
                // Otherwise halving the file might cut away little of what was written.
                db.exec(u"pragma journal_mode=delete"_s);
                // 400 rows of 300 characters, 120,000 in all, so that half the file is many pages
                // and the cut takes some that are in use.
                for (int i = 0; i < 400; ++i) {
                    db.exec(u"insert into soft_text (name, s_left, s_top) values (?, 1, 1)"_s,
                            {QString(300, u'文')});
                }
            }
            // Cut only after the block above has closed its connection, which could otherwise
            // still write to the file.
            QVERIFY(QFile::resize(bank, QFileInfo(bank).size() / 2));
        } else if (problem == u"no table"_s) {
            // The temporary connection closes at the end of this statement, before the window
            // opens the bank.
            zr::openBank(bank).exec(u"drop table user_logon"_s);
        } else if (problem == u"no columns"_s) {
            zr::Database db = zr::openBank(bank);
            db.exec(u"drop table soft_text"_s);
            // The table exists, so a check for its name passes; the failure comes only when a
            // query asks for the columns that are gone.
            db.exec(u"create table soft_text (name varchar(50))"_s);
        } else if (problem == u"password"_s) {
            // Encoded as the program stores it, so the setting itself reads well and the start
            // fails at the bank, not while decoding.
            start.folder.writeIni("[config]\nuser_pid=" + zr::encodeValue(u"wrong"_s).toLatin1() +
                                  "\n");
        }
        start.loadSettings();
        zr::Rara_vore window(start.state);
        QVERIFY(!startUp(window));
        QVERIFY(!window.isVisible());
        QVERIFY(!start.state.db);
        QCOMPARE(start.dialogs.calls().size(), 1);
        const QStringList lines = start.dialogs.calls()[0].text.split(u'\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], u"连接题库严重出错,请重新启动计算机再次尝试本程序......"_s);
        QVERIFY2(lines[1].contains(reason), qPrintable(lines[1]));
        // For these two the reason need not name the bank file; for the others it must, so that
        // the user can tell which file is meant.
        if (problem != u"no columns"_s && problem != u"truncated"_s) {
            QVERIFY2(lines[1].contains(bank), qPrintable(lines[1]));
        }
        QCOMPARE(start.dialogs.calls()[0].caption, u"错误警告提示"_s);
    }

    // A table of ours that another version or a hand left with other columns never ends the
    // start: the window comes up, a cache is worked out again without a word, the user's own
    // state says what it could not read.
    void ownTableOfAnotherShapeStarts_data() {
        QTest::addColumn<QString>("table");
        // Empty where the start has to stay silent; otherwise the beginning of the one message
        // expected. The count of 1 in it is the single row inserted below.
        QTest::addColumn<QString>("said");
        QTest::newRow("resume rows")
            << u"zr_attempt_resume"_s << u"未完成的练习和考试有 1 条无法读取"_s;
        QTest::newRow("mistake book") << u"zr_mistake"_s << QString();
        QTest::newRow("change log") << u"zr_changes"_s << QString();
    }
    void ownTableOfAnotherShapeStarts() {
        QFETCH(QString, table);
        QFETCH(QString, said);
        Start start;
        {
            zr::Database db = zr::openBank(start.folder.bankPath());
            // Made before the first start, so the program finds its own table name already taken
            // by a table with foreign columns.
            db.exec(u"create table "_s + table + u" (x text, y text)"_s);
            db.exec(u"insert into "_s + table + u" values ('a', 'b')"_s);
        }
        start.loadSettings();
        zr::Rara_vore window(start.state);
        QVERIFY(startUp(window));
        QVERIFY(window.isStarted());
        if (said.isEmpty()) {
            QVERIFY(start.dialogs.calls().isEmpty());
        } else {
            QCOMPARE(start.dialogs.calls().size(), 1);
            QVERIFY2(start.dialogs.calls()[0].text.startsWith(said),
                     qPrintable(start.dialogs.calls()[0].text));
        }
        // The foreign table had just x and y, so more than two columns show that the start gave it
        // another shape instead of merely putting up with it.
        QVERIFY(start.state.db->columnNames(table).size() > 2);
    }

    // Files the windows are built from, and settings they are built with: when one is missing
    // or damaged the start says which and ends before any window comes up.
    void startWithoutItsFilesEnds_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");  // empty: the file is removed
        QTest::addColumn<QString>("named");
        QTest::newRow("splash picture") << u"skin/bg11.bmp"_s << QByteArray() << u"bg11.bmp"_s;
        // Begins with the letters of a bitmap but has no picture after them: the file is there and
        // looks right by its first bytes, and fails only when it is decoded.
        QTest::newRow("truncated picture")
            << u"skin/top.bmp"_s << QByteArray("BM\x36\x10") << u"top.bmp"_s;
        QTest::newRow("busy animation missing") << u"mafy.a"_s << QByteArray() << u"mafy.a"_s;
        QTest::newRow("busy animation damaged")
            << u"mafy.a"_s << QByteArray("GIF89a broken") << u"mafy.a"_s;
        QTest::newRow("bad scrambled setting")
            << u"main.ini"_s << QByteArray("[config]\nuser_pid=zz41\n") << u"user_pid"_s;
    }
    void startWithoutItsFilesEnds() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, named);
        Start start;
        const QString path = start.folder.path() + u'/' + file;
        if (content.isEmpty()) {
            QVERIFY(QFile::remove(path));
        } else {
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            damaged.write(content);
        }
        // The settings are not loaded by the test here: runMainWindow has to read them itself,
        // which is how the row with the bad setting reaches its error. It returns 1 as the failing
        // exit code.
        QCOMPARE(zr::runMainWindow(start.state, {}), 1);
        QCOMPARE(start.dialogs.calls().size(), 1);
        QVERIFY2(start.dialogs.calls()[0].text.contains(named),
                 qPrintable(start.dialogs.calls()[0].text));
        QCOMPARE(start.dialogs.calls()[0].caption, start.state.app_title);
        // The list also holds windows that were built but never shown, so visibility is what
        // counts, not whether the list is empty.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        }
    }

    void loginPictureMissingEndsTheStart() {
        Start start;
        // The login has to be switched on, as its window is what needs the picture; the failure
        // then comes during the first showing and is reported through startUp.
        start.folder.writeIni("[config]\nuser_logon=T\n");
        start.loadSettings();
        QVERIFY(QFile::remove(start.folder.path() + u"/skin/man1.bmp"_s));
        zr::Rara_vore window(start.state);
        QVERIFY(!startUp(window));
        QVERIFY(!window.isVisible());
        QCOMPARE(start.dialogs.calls().size(), 1);
        QVERIFY(start.dialogs.calls()[0].text.contains(u"man1.bmp"_s));
    }

    // The maximise button shows the picture of what it will do next, and the panel in front
    // is told so it can rebuild itself for the new size.
    void maximiseButtonSwapsItsPicture() {
        Start start;
        start.loadSettings();
        zr::Rara_vore window(start.state);
        QVERIFY(startUp(window));
        auto* button = child<QToolButton>(&window, "SpeedButton46");
        // Compares pixels: the file's picture is scaled to the icon size and both images are
        // brought to one format, so a different way of storing the pixels does not count as a
        // difference.
        const auto shows = [&](const char* picture) {
            const QImage shown = button->icon().pixmap(button->iconSize()).toImage();
            const QImage expected =
                zr::loadPicture(start.folder.path() + u"/skin/"_s + QString::fromLatin1(picture))
                    .scaled(button->iconSize())
                    .toImage();
            return shown.convertToFormat(QImage::Format_RGB32) ==
                   expected.convertToFormat(QImage::Format_RGB32);
        };
        QVERIFY(shows("spx.bmp"));
        // Shows that the two pictures differ; if they were the same, the checks after the clicks
        // would prove nothing.
        QVERIFY(!shows("spx1.bmp"));
        QSignalSpy toggled(&window, &zr::Rara_vore::maximiseToggled);
        button->click();
        // The window state may change only after some events have passed, so it is polled, and the
        // picture is checked once the change is there.
        QTRY_VERIFY(window.isMaximized());
        QVERIFY(shows("spx1.bmp"));
        button->click();
        QTRY_VERIFY(!window.isMaximized());
        QVERIFY(shows("spx.bmp"));
        QCOMPARE(toggled.size(), 2);
    }

    // A screen smaller than the program's window is switched to 1024 x 768 at the first
    // showing and given back when the main window goes.
    void smallScreenSwitchedAndGivenBack() {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        // The switch happens only on a screen below 1024 x 768, so on a larger one the test stops
        // here with a clear message.
        QVERIFY2(screen.width() < 1024 || screen.height() < 768, "the test screen is large");
        // The star marks the mode in use, 800x600, which is the one that must come back at the
        // end.
        zr::test::FakeXrandr xrandr(
            "Screen 0: minimum 320 x 200, current 800 x 600, maximum 8192 x 8192\n"
            "VGA-1 connected primary 800x600+0+0 0mm x 0mm\n"
            "   1024x768      60.00\n"
            "   800x600       60.00*\n");
        Start start;
        start.loadSettings();
        // Names the X11 platform outright, whatever the test runs on, and points at the fake
        // program, so no real screen is switched.
        start.state.makeDisplayMode = [&xrandr] {
            return new zr::DisplayMode(u"xcb"_s, xrandr.program());
        };
        {
            zr::Rara_vore window(start.state);
            QVERIFY(startUp(window));
            QVERIFY(start.state.display_changed);
            QCOMPARE(xrandr.calls(),
                     (QStringList{u"--query"_s, u"--output VGA-1 --mode 1024x768"_s}));
            // The window is closed here and destroyed at the end of the block. The mode must be
            // given back once, not once for each: query, switch and return make the three calls
            // counted below.
            window.close();
        }
        QCOMPARE(xrandr.calls().last(), u"--output VGA-1 --mode 800x600"_s);
        QCOMPARE(xrandr.calls().size(), 3);
    }

    void rightPasswordOpensTheBank() {
        // The bank's key and the encoded setting below are the same word; the encoding hides it in
        // the ini file, and the start must decode it before opening the bank.
        Start start("secret");
        start.folder.writeIni("[config]\nuser_pid=" + zr::encodeValue(u"secret"_s).toLatin1() +
                              "\n");
        start.loadSettings();
        zr::Rara_vore window(start.state);
        QVERIFY(startUp(window));
        QVERIFY(start.state.db);
    }

    void loginOnlyForUpperCaseT_data() {
        QTest::addColumn<QByteArray>("logon");
        QTest::addColumn<bool>("asks");
        QTest::newRow("T") << QByteArray("T") << true;
        // The start asks only for exactly "T", while the settings window ticks its box for this
        // same "t"; the two readings differ and are tested apart.
        QTest::newRow("t") << QByteArray("t") << false;
        QTest::newRow("F") << QByteArray("F") << false;
    }
    void loginOnlyForUpperCaseT() {
        QFETCH(QByteArray, logon);
        QFETCH(bool, asks);
        Start start;
        {
            zr::Database db = start.folder.open();
            db.exec(u"insert into user_logon values (?, ?)"_s,
                    {u"张三"_s, zr::hashPassword(u"pw"_s)});
        }
        start.folder.writeIni("[config]\nuser_logon=" + logon + "\n");
        start.loadSettings();
        bool loginShown = false;
        if (asks) {
            // Armed before the window is shown, because the login runs inside the start and
            // startUp does not return until it is closed.
            whenModal<zr::Tuser_lo>([&](zr::Tuser_lo* login) {
                loginShown = true;
                QCOMPARE(login->windowTitle(), u"登陆窗口"_s);
                QCOMPARE(child<QLabel>(login, "Label1")->text(), u"ruz题库软件"_s);
                child<QLineEdit>(login, "Edit1")->setText(u"张三"_s);
                child<QLineEdit>(login, "Edit2")->setText(u"wrong"_s);
                QTest::mouseClick(child<QPushButton>(login, "SpeedButton1"), Qt::LeftButton);
                // A wrong password keeps the login open with the name selected, ready to be typed
                // over; the second click, with the right password, is what lets the start go on.
                QVERIFY(login->isVisible());
                QCOMPARE(child<QLineEdit>(login, "Edit1")->selectedText(), u"张三"_s);
                child<QLineEdit>(login, "Edit2")->setText(u"pw"_s);
                QTest::mouseClick(child<QPushButton>(login, "SpeedButton1"), Qt::LeftButton);
            });
        }
        zr::Rara_vore window(start.state);
        QVERIFY(startUp(window));
        // Proves the action really ran; its checks would otherwise be passed over without notice.
        QCOMPARE(loginShown, asks);
        if (asks) {
            QCOMPARE(start.dialogs.calls().size(), 1);
            QCOMPARE(start.dialogs.calls()[0].caption, u"警告信息"_s);
            QCOMPARE(
                start.dialogs.calls()[0].text,
                u"错误用户名或是密码,请重新输入...\r\n\n如果您是本机使用用户,请勿操作,以免影响该机学习计划"_s);
        } else {
            QVERIFY(start.dialogs.calls().isEmpty());
        }
    }

    void cancellingTheLogin() {
        Start start;
        start.folder.writeIni("[config]\nuser_logon=T\n");
        start.loadSettings();
        // Answers are used in order: No for the button, then Yes for Escape. None left over at the
        // end means that both ways out asked the question.
        start.dialogs.expectNo();
        start.dialogs.expectYes();
        whenModal<zr::Tuser_lo>([&](zr::Tuser_lo* login) {
            QTest::mouseClick(child<QPushButton>(login, "SpeedButton2"), Qt::LeftButton);
            QVERIFY(login->isVisible());  // No keeps it open
            // Escape asks the same question rather than slipping past the login.
            QTest::keyClick(login, Qt::Key_Escape);
        });
        zr::Rara_vore window(start.state);
        QVERIFY(!startUp(window));
        QCOMPARE(start.dialogs.remaining(), 0);
        QCOMPARE(start.dialogs.calls()[0].text, u"确定退出程序吗..."_s);
        QCOMPARE(start.dialogs.calls()[0].caption, u"提示信息"_s);
        QVERIFY(!window.isVisible());
    }

    void loginSettingsWindow() {
        Start start;
        start.folder.writeIni("[config]\nuser_logon=t\n");
        start.loadSettings();
        zr::Rara_vore window(start.state);
        QVERIFY(startUp(window));
        {
            // Uses the running program's own connection, and adds the row after the start, so the
            // settings window must read the table when it opens.
            zr::Database& db = start.state.bank();
            db.exec(u"insert into user_logon values (?, ?)"_s,
                    {u"张三"_s, zr::hashPassword(u"pw"_s)});
        }
        QTest::mouseClick(child<QWidget>(&window, "SpeedButton1"), Qt::LeftButton);
        auto* config = window.findChild<zr::Tm_config*>();
        QVERIFY(config);
        QVERIFY(QTest::qWaitForWindowExposed(config));
        auto* box = child<QCheckBox>(config, "CheckBox1");
        QVERIFY(box->isChecked());  // "t" is not "F"
        QCOMPARE(child<QLineEdit>(config, "Edit1")->text(), u"张三"_s);
        QVERIFY(child<QLineEdit>(config, "Edit2")->text().isEmpty());

        // Ticked with an empty password: the stored password stays.
        QTest::mouseClick(child<QPushButton>(config, "Button2"), Qt::LeftButton);
        QCOMPARE(start.dialogs.calls().last().text, u"            成功修改...             "_s);
        QCOMPARE(start.dialogs.calls().last().caption, u"信息提示"_s);
        QVERIFY(zr::checkLogin(start.state.bank(), u"张三"_s, u"pw"_s));
        // The "t" from the ini file has become "T", so the next start will ask for the login.
        QCOMPARE(zr::IniFile(start.folder.iniPath()).value(u"config"_s, u"user_logon"_s), u"T"_s);

        // Unticked: fields disabled, the row kept.
        box->setChecked(false);
        QVERIFY(!child<QLineEdit>(config, "Edit1")->isEnabled());
        QTest::mouseClick(child<QPushButton>(config, "Button2"), Qt::LeftButton);
        QCOMPARE(zr::IniFile(start.folder.iniPath()).value(u"config"_s, u"user_logon"_s), u"F"_s);
        QVERIFY(zr::checkLogin(start.state.bank(), u"张三"_s, u"pw"_s));
        QVERIFY(config->isVisible());

        // Leaving by the button, by Escape or by a new settings window while the message of
        // "应用" is still up (from the keyboard or a screen reader) waits for the message.
        QPointer<zr::Tm_config> guarded = config;
        start.dialogs.whileNextShown([&] {
            child<QPushButton>(config, "Button1")->click();
            QTest::keyClick(config, Qt::Key_Escape);
            child<QAbstractButton>(&window, "SpeedButton1")->click();
            // Carries out pending deleteLater calls at once. If one of the three attempts had only
            // scheduled the window's end, the pointer checked next would be null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(guarded);
            QVERIFY(config->isVisible());
        });
        QTest::mouseClick(child<QPushButton>(config, "Button2"), Qt::LeftButton);
        // The attempts are dropped, not saved up: after the message has gone the same window is
        // still open and no second one has appeared.
        QVERIFY(guarded && config->isVisible());
        QCOMPARE(window.findChildren<zr::Tm_config*>().size(), 1);

        // A second press of the button replaces the window.
        QPointer<zr::Tm_config> first = config;
        QTest::mouseClick(child<QWidget>(&window, "SpeedButton1"), Qt::LeftButton);
        // The old window may be deleted only from the event loop, after the click has returned, so
        // this waits before counting.
        QTRY_VERIFY(!first);
        QCOMPARE(window.findChildren<zr::Tm_config*>().size(), 1);
    }

    void secondStartIsRefused() {
        // A folder of the test's own, so a copy of the program running on this machine cannot hold
        // the lock.
        QTemporaryDir locks;
        zr::test::ScriptedDialogs dialogs;
        zr::SingleInstance first(locks.path());
        QVERIFY(zr::claimSingleInstance(first, dialogs));
        // The first instance stays alive beside this one and keeps its claim. The refusal must
        // work within one process too, and the single message counted below belongs to this second
        // try.
        zr::SingleInstance second(locks.path());
        QVERIFY(!zr::claimSingleInstance(second, dialogs));
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.calls()[0].text, u"提示：本程序已在运行中..."_s);
        QCOMPARE(dialogs.calls()[0].caption, QString());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
