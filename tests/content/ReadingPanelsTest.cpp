/*
 * Drives the exam guide, the help panel and the answer board through the main window's navigation
 * buttons and checks what they show, load and report. A test calls startWith() to write the two
 * start pages, fill the data bank and start a window with the content panels installed; it then
 * presses a button and reads the panel that became current. cleanup() drops the window, so panels
 * and recorded dialogs do not pass from one test to the next. Loaded libraries belong to the
 * process instead, which is why the order of the tests matters. The harness behaves as offline
 * until a test sets its online flag.
 */
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include "ContentBank.h"
#include "LoadedLibraries.h"
#include "LocalHttpServer.h"
#include "MainWindowHarness.h"
#include "content/ui/ContentRoom.h"
#include "content/ui/EntryColumn.h"
#include "content/ui/GuidePanel.h"
#include "content/ui/HelpPanel.h"
#include "notices/UpdateRequest.h"
#include "platform/ui/WaitBox.h"
#include "platform/ui/WebEngineSetup.h"
#include "platform/ui/WebView.h"
#include "shell/ui/HomePanel.h"

using namespace Qt::StringLiterals;
using zr::NavButton;
using zr::test::ContentBank;
using zr::test::MainWindowHarness;
using zr::test::writePage;

namespace {

// Pages load through the browser's helper processes; this only bounds a hang.
constexpr int kLoadWaitMs = 60000;

// 23 characters, or 46 columns at two per character: too wide for a guide button, so its caption
// is cut while the tooltip keeps the whole name.
const QString kWideName = u"计算机等级考试报名条件与考试时间安排及注意事项"_s;

QStringList captions(const QList<QPushButton*>& buttons) {
    QStringList texts;
    for (const QPushButton* button : buttons) {
        texts << button->text();
    }
    return texts;
}

// The engine's view, found by class name: the tests link the engine no more than the program.
QString pageTitle(const zr::WebView* view) {
    for (const QWidget* child : view->findChildren<QWidget*>()) {
        // inherits() compares class names at run time, so no engine header is needed here.
        if (child->inherits("QWebEngineView")) {
            // The title is read through Qt's property system for the same reason, by the
            // property's name.
            return child->property("title").toString();
        }
    }
    // Without an engine view the title is empty, which a polling caller simply takes as not there
    // yet.
    return {};
}

}  // namespace

class ReadingPanelsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowHarness> m_ui;

    // The pages and the rows must be in place before start(), since rows is where a test supplies
    // the entries its panels will list. The caller's rows run once, against the harness's own
    // bank.
    void startWith(const std::function<void(ContentBank&)>& rows) {
        m_ui = std::make_unique<MainWindowHarness>();
        QVERIFY(writePage(m_ui->folder.file(u"data/ks_dg.htm"_s), u"考试指南首页"_s));
        QVERIFY(writePage(m_ui->folder.file(u"data/help.htm"_s), u"帮助中心首页"_s));
        m_ui->fill<ContentBank>(rows);
        QVERIFY(m_ui->start({zr::installContentPanels}));
    }

    // The panels are looked up on each call instead of being kept: after a start there is no guide
    // panel yet, so these two are of use only once the matching button has been pressed.
    zr::GuidePanel* guide() const { return m_ui->find<zr::GuidePanel>(u"Panel10"_s); }
    zr::HelpPanel* help() const { return m_ui->find<zr::HelpPanel>(u"Panel13"_s); }

private Q_SLOTS:
    void cleanup() { m_ui.reset(); }

    // Runs first: nothing before a page is shown loads the browser engine.
    void startLoadsNoBrowser() {
        // Qt Test runs the slots in the order of their declaration. A test placed before this one
        // that opens a page would leave the engine library loaded and make the last check fail.
        startWith([](ContentBank&) {});
        QVERIFY(m_ui->window().findChild<zr::GuidePanel*>() == nullptr);
        QVERIFY(!zr::test::isLibraryLoaded(u"libQt6WebEngineCore"_s));
    }

    void emptyTablesLeaveTheBackgroundAndTheUpdateButton() {
        startWith([](ContentBank&) {});
        m_ui->press(NavButton::ExamGuide);
        QCOMPARE(m_ui->window().currentPanel(), guide());
        QVERIFY(guide()->column()->hasPicture());
        QVERIFY(guide()->column()->buttons().isEmpty());
        // buttons() gives the entry buttons the column knows of, while findChildren() counts the
        // widgets that really exist, so a button left behind would show up here.
        QCOMPARE(guide()->column()->findChildren<QPushButton*>().size(), 0);

        m_ui->press(NavButton::HelpCentre);
        QCOMPARE(m_ui->window().currentPanel(), help());
        QVERIFY(help()->column()->buttons().isEmpty());
        QPushButton* update = help()->updateButton();
        QCOMPARE(update->objectName(), u"SpeedButton45"_s);
        QCOMPARE(update->text(), u"  手工升级题库"_s);
        QCOMPARE(update->parentWidget(), help()->column());
        // With no entries the update button stands at 78; each entry moves it down by 45, so two
        // entries put it at 168 in openingTwiceKeepsOneSetOfButtons().
        QCOMPARE(update->y(), 78);
        // Nothing in this test answers UpdateRequest, so the button stays off;
        // updateButtonAsksTheMainWindow() is the opposite case.
        QVERIFY(!update->isEnabled());
        // The update button is a child of the column but is not counted among its entry buttons,
        // which are empty here.
        QCOMPARE(help()->column()->findChildren<QPushButton*>(), QList<QPushButton*>{update});
        QVERIFY(m_ui->dialogs.calls().isEmpty());
    }

    // With a room that starts the updater, "  手工升级题库" is on and asks the main window.
    void updateButtonAsksTheMainWindow() {
        startWith([](ContentBank&) {});
        int requests = 0;
        // The answer is registered before the help panel is opened, so it is already there when
        // the panel first shows its update button.
        QObject updater;
        m_ui->window().requests().answer<zr::UpdateRequest>(
            &updater, [&requests](const zr::UpdateRequest&) { ++requests; });
        m_ui->press(NavButton::HelpCentre);
        QPushButton* update = help()->updateButton();
        QVERIFY(update->isEnabled());
        QTest::mouseClick(update, Qt::LeftButton);
        QCOMPARE(requests, 1);
    }

    void openingTwiceKeepsOneSetOfButtons() {
        startWith([](ContentBank& bank) {
            // The last argument is true with the name of a page file and false with a web address.
            bank.addGuideEntry(u"考试的概况"_s, u"ks_dg.htm"_s, true);
            bank.addGuideEntry(kWideName, u"wide.htm"_s, true);
            bank.addGuideEntry(u"报名网站"_s, u"http://127.0.0.1:9/bm"_s, false);
            bank.addHelpEntry(u"练习功能"_s, u"help_practice.htm"_s, true);
            bank.addHelpEntry(u"模拟考试"_s, u"help_exam.htm"_s, true);
        });
        // Two rounds, switching between the panels: if opening added buttons without removing the
        // old ones, the widget counts below would come out doubled.
        for (int i = 0; i < 2; ++i) {
            m_ui->press(NavButton::ExamGuide);
            m_ui->press(NavButton::HelpCentre);
        }
        const QList<QPushButton*> guideButtons = guide()->column()->buttons();
        QCOMPARE(guide()->column()->findChildren<QPushButton*>().size(), 3);
        // Guide captions fill 25 columns, a Chinese character counting as two: 5 characters take
        // 10 and get 15 blanks, 4 take 8 and get 17. The wide name is cut to 12 characters, 24
        // columns, and one blank fills the rest.
        QCOMPARE(captions(guideButtons),
                 (QStringList{u"考试的概况"_s + QString(15, u' '),
                              u"计算机等级考试报名条件与"_s + QString(1, u' '),
                              u"报名网站"_s + QString(17, u' ')}));
        QCOMPARE(guideButtons[0]->toolTip(), u"考试的概况"_s);
        QCOMPARE(guideButtons[1]->toolTip(), kWideName);
        // Object names count from zero, so the third button ends in 2.
        QCOMPARE(guideButtons[2]->objectName(), u"ks_dg2"_s);
        QCOMPARE(guideButtons[2]->geometry(), QRect(7, 125, 220, 35));

        const QList<QPushButton*> helpButtons = help()->column()->buttons();
        // Help captions are built differently: three blanks in front and no filling behind.
        QCOMPARE(captions(helpButtons), (QStringList{u"   练习功能"_s, u"   模拟考试"_s}));
        // Two entries and the update button.
        QCOMPARE(help()->column()->findChildren<QPushButton*>().size(), 3);
        QCOMPARE(helpButtons[1]->geometry(), QRect(32, 78, 145, 33));
        QCOMPARE(help()->updateButton()->y(), 2 * 45 + 78);
    }

    // Also the browser test: a local page really loads and its title is read back.
    void wideNameStillOpensItsPage() {
        startWith([](ContentBank& bank) { bank.addGuideEntry(kWideName, u"wide.htm"_s, true); });
        // Written after the window has started but before the click, which is when the page is
        // first wanted.
        QVERIFY(writePage(m_ui->folder.file(u"data/wide.htm"_s), u"报名条件与时间安排"_s));
        m_ui->press(NavButton::ExamGuide);
        zr::WebView* browser = guide()->browser();
        QCOMPARE(browser->objectName(), u"wb3"_s);
        // The spy is attached after the press, so the test counts on loadFinished still being to
        // come; wait() runs the event loop until it does.
        QSignalSpy loaded(browser, &zr::WebView::loadFinished);
        QVERIFY(loaded.wait(kLoadWaitMs));
        QCOMPARE(browser->currentUrl(), m_ui->fileUrl(u"data/ks_dg.htm"_s));
        // Drops the start page's signal, so that last() below can only belong to the page opened
        // by the click.
        loaded.clear();

        QTest::mouseClick(guide()->column()->buttons().at(0), Qt::LeftButton);
        QVERIFY(!m_ui->window().openingBox()->isVisible());
        // The new address is in place as soon as the click returns, before the page has finished
        // loading.
        QCOMPARE(browser->currentUrl(), m_ui->fileUrl(u"data/wide.htm"_s));
        QVERIFY(loaded.wait(kLoadWaitMs));
        QCOMPARE(loaded.last().at(0).toBool(), true);
        // Polled instead of compared once, so the title may arrive a little later than
        // loadFinished.
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(browser), u"报名条件与时间安排"_s, kLoadWaitMs);
        QVERIFY(m_ui->dialogs.calls().isEmpty());
    }

    void offlineGuideWebEntryShowsTheMessage() {
        startWith([](ContentBank& bank) {
            bank.addGuideEntry(u"报名网站"_s, u"http://127.0.0.1:9/bm"_s, false);
        });
        m_ui->press(NavButton::ExamGuide);
        bool waitBoxShown = false;
        // Has to be set before the click: the message comes up while the click is still being
        // handled, and only then can the wait box be seen open. After the click it is hidden
        // again.
        m_ui->dialogs.whileNextShown(
            [&] { waitBoxShown = m_ui->window().openingBox()->isVisible(); });
        QTest::mouseClick(guide()->column()->buttons().at(0), Qt::LeftButton);
        QCOMPARE(m_ui->dialogs.calls().size(), 1);
        QCOMPARE(m_ui->dialogs.calls()[0].text,
                 u"当前计算机尚未联网中,无法进行即时显示相关信息...."_s);
        QCOMPARE(m_ui->dialogs.calls()[0].caption, u"信息提醒"_s);
        QVERIFY(waitBoxShown);
        QVERIFY(!m_ui->window().openingBox()->isVisible());
        // The refused entry leaves the start page where it was.
        QCOMPARE(guide()->browser()->currentUrl(), m_ui->fileUrl(u"data/ks_dg.htm"_s));
    }

    void offlineHelpWebEntryGoesToTheBrowser() {
        zr::test::LocalHttpServer server;
        server.route("/help", {200, "<html><head><title>在线帮助</title></head></html>",
                               "text/html; charset=utf-8"});
        const QString address = server.url("/help");
        // Unlike a guide entry, a help entry with a web address is opened without a message even
        // though the harness is offline.
        startWith([&](ContentBank& bank) { bank.addHelpEntry(u"在线帮助"_s, address, false); });
        m_ui->press(NavButton::HelpCentre);
        QTest::mouseClick(help()->column()->buttons().at(0), Qt::LeftButton);
        QVERIFY(m_ui->dialogs.calls().isEmpty());
        QCOMPARE(help()->browser()->currentUrl(), QUrl(address));
        // The address is set at once but the request goes out later, so the server's list is
        // polled.
        QTRY_VERIFY_WITH_TIMEOUT(server.requests().contains("/help"), kLoadWaitMs);
    }

    void answerBoard() {
        zr::test::LocalHttpServer server;
        startWith([](ContentBank&) {});
        // Set after the start, so the board's address has to be read when the button is pressed.
        m_ui->state.settings.anwser_url = server.url("/dy");

        m_ui->press(NavButton::AnswerBoard);
        QCOMPARE(m_ui->dialogs.texts(), QStringList{u"当前没有联网,无法进行互联网帮助....."_s});
        QVERIFY(!m_ui->window().homePanel()->browser()->hasPage());

        // Leaves for another panel first, so that the check of currentPanel() proves the next
        // press brings the home panel back. The guide opens offline without a message of its own,
        // as its start page is a local file.
        m_ui->press(NavButton::ExamGuide);
        m_ui->online = true;
        m_ui->press(NavButton::AnswerBoard);
        // Still the one message from the offline press; the online one adds none.
        QCOMPARE(m_ui->dialogs.calls().size(), 1);
        QCOMPARE(m_ui->window().currentPanel(), m_ui->window().homePanel());
        zr::WebView* board = m_ui->window().homePanel()->browser();
        QVERIFY(board->isVisible());
        QCOMPARE(board->geometry(), m_ui->window().homePanel()->rect());
        QCOMPARE(board->currentUrl(), QUrl(server.url("/dy")));
        QVERIFY(!m_ui->window().openingBox()->isVisible());
    }
};

int main(int argc, char** argv) {
    // Must stay ahead of the QApplication: Qt WebEngine depends on application attributes that
    // have to be set before that object is constructed.
    zr::prepareWebEngine();
    QApplication app(argc, argv);
    ReadingPanelsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ReadingPanelsTest.moc"
