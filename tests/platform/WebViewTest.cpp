/*
 * Checks the web view from the outside: when it creates its browser, what it reports about
 * loading, and what a page's scripts and links may reach. Pages are written into a temporary
 * folder and shown, and the result is read from the browser's title property, which the test
 * pages' scripts use to report what they found. The order of the slots matters, because the
 * engine's library stays in the process once a page has loaded it. The two slots that check for
 * its absence therefore come before the first that shows a page.
 */
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "LoadedLibraries.h"
#include "platform/ui/WebEngineSetup.h"
#include "platform/ui/WebView.h"
#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace {

// Loading goes through the browser's helper processes; this only bounds a hang.
constexpr int kLoadWaitMs = 60000;

// This test does not link the browser engine, as the program does not: it finds the
// engine's view by class name and reads its properties.
QList<QWidget*> browsersIn(const QWidget& view) {
    // The whole tree below the view is searched, and inherits() compares class names through the
    // meta object, so a class derived from the engine's view is found too.
    QList<QWidget*> browsers;
    for (QWidget* child : view.findChildren<QWidget*>()) {
        if (child->inherits("QWebEngineView")) {
            browsers.append(child);
        }
    }
    return browsers;
}

}  // namespace

class WebViewTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The title is what tells the tests later which page is on show. An empty name means the file
    // could not be created; otherwise the file is closed, and so written out, when the function
    // returns.
    QString writePage(const QString& name, const QString& title) {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly)) {
            return {};
        }
        file.write((u"<html><head><meta charset=\"utf-8\"><title>"_s + title +
                    u"</title></head><body><p>考试指南</p></body></html>"_s)
                       .toUtf8());
        return file.fileName();
    }

    // Writes a page that starts with the title "waiting", which its script is meant to replace
    // with a verdict. The name may contain a folder, which has to exist already, and the
    // stylesheet is linked as given, so it is resolved relative to the page.
    QString writeScriptPage(const QString& name, const QString& script,
                            const QString& stylesheet = {}) {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly)) {
            return {};
        }
        const QString link = stylesheet.isEmpty()
                                 ? QString()
                                 : u"<link rel=\"stylesheet\" href=\"%1\">"_s.arg(stylesheet);
        file.write((u"<html><head><meta charset=\"utf-8\"><title>waiting</title>"_s + link +
                    u"</head><body><p>讲义</p><script>"_s + script + u"</script></body></html>"_s)
                       .toUtf8());
        return file.fileName();
    }

    // The title the page's script gives itself once it has decided.
    QString titleAfterShowing(const QString& page) {
        zr::WebView view;
        view.resize(400, 300);
        view.show();
        QSignalSpy loaded(&view, &zr::WebView::loadFinished);
        view.showFile(page);
        // A page that does not load yields a text that no slot expects, so the caller's comparison
        // fails and shows the reason.
        if (!loaded.wait(kLoadWaitMs) || !loaded.first().at(0).toBool()) {
            return u"not loaded"_s;
        }
        QWidget* browser = browsersIn(view).value(0);
        QDeadlineTimer deadline(kLoadWaitMs);
        // The script may decide only after loading has finished, so the title is polled, and
        // qWait() keeps events running meanwhile. If the script never decides, "waiting" itself is
        // returned and the caller's comparison fails on it.
        while (browser->property("title").toString() == u"waiting"_s && !deadline.hasExpired()) {
            QTest::qWait(20);
        }
        return browser->property("title").toString();
    }

private Q_SLOTS:
    void preparedBeforeTheApplication() {
        // Chromium does not start as root with its sandbox on, so prepareWebEngine(), called in
        // main(), must have switched it off by now. For other users nothing is checked.
        if (geteuid() == 0) {
            QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
        }
    }

    // Has to stay ahead of the slots that show pages, as Qt Test runs slots in the order they are
    // declared. Showing the view alone must not bring in the engine.
    void noBrowserBeforeTheFirstPage() {
        zr::WebView view;
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(!view.hasPage());
        QVERIFY(view.currentUrl().isEmpty());
        QVERIFY(browsersIn(view).isEmpty());
        QVERIFY(!zr::test::isLibraryLoaded(u"libQt6WebEngineCore"_s));
    }

    // Runs before any page was shown: once loaded, the module stays.
    void missingModuleIsAFileErrorNamingIt() {
        const QByteArray appDir = qgetenv("ZR_APP_DIR");
        QTemporaryDir empty;
        qputenv("ZR_APP_DIR", QFile::encodeName(empty.path()));
        zr::WebView view;
        QString message;
        // The error is kept as text and checked only after ZR_APP_DIR is restored, because a
        // failing check returns at once and would leave the later slots with the empty folder.
        try {
            view.showUrl(QUrl(u"about:blank"_s));
        } catch (const zr::FileError& error) {
            message = error.message();
        }
        qputenv("ZR_APP_DIR", appDir);
        QVERIFY2(message.contains(empty.path() + u"/lib/zr_webview"_s), qPrintable(message));
        // The failed attempt must not leave the view claiming a page, nor the engine half loaded.
        QVERIFY(!view.hasPage());
        QVERIFY(!zr::test::isLibraryLoaded(u"libQt6WebEngineCore"_s));
    }

    void firstPageCreatesOneBrowserWithoutMenu() {
        const QString guide = writePage(u"guide.htm"_s, u"考试指南页"_s);
        const QString help = writePage(u"help.htm"_s, u"帮助中心页"_s);
        QVERIFY(!guide.isEmpty() && !help.isEmpty());

        zr::WebView view;
        view.resize(400, 300);
        view.show();
        QSignalSpy loaded(&view, &zr::WebView::loadFinished);
        // The engine's complaints about its late start are quieted.
        QTest::failOnWarning(QRegularExpression(
            u"initialized from a plugin|initialize\\(\\) called with|AA_ShareOpenGLContexts"_s));

        // The browser is created inside this call: the checks that follow run before any event is
        // processed, so they do not depend on the page having loaded.
        view.showFile(guide);
        QVERIFY(view.hasPage());
        QVERIFY(zr::test::isLibraryLoaded(u"libQt6WebEngineCore"_s));
        const QList<QWidget*> browsers = browsersIn(view);
        QCOMPARE(browsers.size(), 1);
        QWidget* browser = browsers.first();
        QCOMPARE(browser->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(browser->actions().isEmpty());

        QVERIFY(loaded.wait(kLoadWaitMs));
        QCOMPARE(loaded.takeFirst().at(0).toBool(), true);
        QCOMPARE(view.currentUrl(), QUrl::fromLocalFile(guide));
        // The title may arrive after loadFinished, so it is waited for instead of being read once.
        QTRY_COMPARE_WITH_TIMEOUT(browser->property("title").toString(), u"考试指南页"_s,
                                  kLoadWaitMs);

        // The second page goes into the browser that is already there, so the count below stays at
        // one.
        view.showUrl(QUrl::fromLocalFile(help));
        QVERIFY(loaded.wait(kLoadWaitMs));
        QCOMPARE(browsersIn(view).size(), 1);
        QCOMPARE(view.currentUrl(), QUrl::fromLocalFile(help));
        QTRY_COMPARE_WITH_TIMEOUT(browser->property("title").toString(), u"帮助中心页"_s,
                                  kLoadWaitMs);

        // Other warnings still reach the handler that was there before.
        QTest::ignoreMessage(QtWarningMsg, "a warning of the program's own");
        // ignoreMessage() also fails the test if the message never arrives, so quieting that
        // swallowed every warning would be noticed here.
        qWarning("a warning of the program's own");
    }

    // A page from the bank or the server must not read the user's files through its scripts,
    // neither beside it nor elsewhere.
    void scriptsCannotReadFiles_data() {
        // Targets are relative to the temporary folder. The page that tries to read them is
        // pages/reader.htm, so only the second row lies beside it.
        QTest::addColumn<QString>("target");
        QTest::newRow("outside its folder") << u"secret.txt"_s;
        QTest::newRow("in its own folder") << u"pages/notes.txt"_s;
        QTest::newRow("in another folder") << u"other/secret.txt"_s;
    }
    void scriptsCannotReadFiles() {
        QFETCH(QString, target);
        QVERIFY(QDir(m_dir.path()).mkpath(u"pages"_s) && QDir(m_dir.path()).mkpath(u"other"_s));
        QFile secret(m_dir.filePath(target));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("private");
        secret.close();
        const QString url = QUrl::fromLocalFile(secret.fileName()).toString();
        // A refusal may come as an exception or as an error event, and both give the same title. A
        // successful read would give "read:private", so the failing comparison would show what got
        // through.
        const QString page = writeScriptPage(
            u"pages/reader.htm"_s,
            u"var r = new XMLHttpRequest();"
            u"r.onload = function () { document.title = 'read:' + r.responseText; };"
            u"r.onerror = function () { document.title = 'refused'; };"
            u"try { r.open('GET', '%1'); r.send(); } catch (e) { document.title = 'refused'; }"_s
                .arg(url));
        QCOMPARE(titleAfterShowing(page), u"refused"_s);
    }

    // Stylesheets and pictures of a page come from its own folder (the sample pages' style.css
    // sits beside them); nothing is taken from above it.
    void stylesheetsOnlyFromTheirOwnFolder_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("title");
        // The sheet is where the file is written, relative to the temporary folder, and the link
        // is how pages/styled.htm names it. "../outside.css" thus leads to a file that does exist,
        // so "plain" means it was refused and not that it was missing.
        QTest::newRow("beside the page") << u"pages/style.css"_s << u"style.css"_s << u"styled"_s;
        QTest::newRow("in a folder below")
            << u"pages/css/style.css"_s << u"css/style.css"_s << u"styled"_s;
        QTest::newRow("above the page") << u"outside.css"_s << u"../outside.css"_s << u"plain"_s;
    }
    void stylesheetsOnlyFromTheirOwnFolder() {
        QFETCH(QString, sheet);
        QFETCH(QString, link);
        QFETCH(QString, title);
        QVERIFY(QDir(m_dir.path()).mkpath(u"pages/css"_s));
        QFile css(m_dir.filePath(sheet));
        QVERIFY(css.open(QIODevice::WriteOnly));
        // The colour is written just as getComputedStyle() returns it, spaces included, because
        // the script compares the two as text.
        css.write("body { color: rgb(1, 2, 3); }");
        css.close();
        // The load event waits for the linked sheet to arrive or fail, so "plain" cannot come from
        // looking too early.
        const QString page = writeScriptPage(
            u"pages/styled.htm"_s,
            u"window.onload = function () {"
            u"  document.title = getComputedStyle(document.body).color == 'rgb(1, 2, 3)'"
            u"      ? 'styled' : 'plain'; };"_s,
            link);
        QCOMPARE(titleAfterShowing(page), title);
    }

    // The pages shipped in the program folder load as before.
    void samplePagesStillLoad() {
        // ZR_APP_DIR has to be set in the environment of the test. The file is checked first, so a
        // wrong folder is reported with its path and not as a failed load.
        const QString page = qEnvironmentVariable("ZR_APP_DIR") + u"/data/guide_tips.htm"_s;
        QVERIFY2(QFile::exists(page), qPrintable(page));
        zr::WebView view;
        view.show();
        QSignalSpy loaded(&view, &zr::WebView::loadFinished);
        view.showFile(page);
        QVERIFY(loaded.wait(kLoadWaitMs));
        QCOMPARE(loaded.takeFirst().at(0).toBool(), true);
        QTRY_COMPARE_WITH_TIMEOUT(browsersIn(view).value(0)->property("title").toString(),
                                  u"临场技巧"_s, kLoadWaitMs);
    }

    void missingFileFailsToLoad() {
        zr::WebView view;
        view.show();
        QSignalSpy loaded(&view, &zr::WebView::loadFinished);
        view.showFile(m_dir.filePath(u"data/ks_jy.htm"_s));
        // hasPage() is true although the file does not exist: it tells that a page was asked for,
        // not that it loaded. Unlike a missing module, a missing page throws nothing and is
        // reported through loadFinished(false).
        QVERIFY(view.hasPage());
        QVERIFY(loaded.wait(kLoadWaitMs));
        QCOMPARE(loaded.takeFirst().at(0).toBool(), false);
    }
};

int main(int argc, char** argv) {
    // Must run before QApplication is constructed, since the engine's settings have to be in place
    // by then. QTEST_MAIN would leave no room for this call, which is why main() is written out.
    zr::prepareWebEngine();
    QApplication app(argc, argv);
    WebViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WebViewTest.moc"
