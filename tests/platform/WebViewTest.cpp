#include <unistd.h>

#include <QApplication>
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

private Q_SLOTS:
    void preparedBeforeTheApplication() {
        if (geteuid() == 0) {
            QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
        }
    }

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
        try {
            view.showUrl(QUrl(u"about:blank"_s));
        } catch (const zr::FileError& error) {
            message = error.message();
        }
        qputenv("ZR_APP_DIR", appDir);
        QVERIFY2(message.contains(empty.path() + u"/lib/zr_webview"_s), qPrintable(message));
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
        QTRY_COMPARE_WITH_TIMEOUT(browser->property("title").toString(), u"考试指南页"_s,
                                  kLoadWaitMs);

        view.showUrl(QUrl::fromLocalFile(help));
        QVERIFY(loaded.wait(kLoadWaitMs));
        QCOMPARE(browsersIn(view).size(), 1);
        QCOMPARE(view.currentUrl(), QUrl::fromLocalFile(help));
        QTRY_COMPARE_WITH_TIMEOUT(browser->property("title").toString(), u"帮助中心页"_s,
                                  kLoadWaitMs);

        // Other warnings still reach the handler that was there before.
        QTest::ignoreMessage(QtWarningMsg, "a warning of the program's own");
        qWarning("a warning of the program's own");
    }

    void missingFileFailsToLoad() {
        zr::WebView view;
        view.show();
        QSignalSpy loaded(&view, &zr::WebView::loadFinished);
        view.showFile(m_dir.filePath(u"data/ks_jy.htm"_s));
        QVERIFY(view.hasPage());
        QVERIFY(loaded.wait(kLoadWaitMs));
        QCOMPARE(loaded.takeFirst().at(0).toBool(), false);
    }
};

int main(int argc, char** argv) {
    zr::prepareWebEngine();
    QApplication app(argc, argv);
    WebViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WebViewTest.moc"
