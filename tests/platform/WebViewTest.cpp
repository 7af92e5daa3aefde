#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include "WebEngineSetup.h"
#include "WebView.h"

using namespace Qt::StringLiterals;

namespace {

// Loading goes through the browser's helper processes; this only bounds a hang.
constexpr int kLoadWaitMs = 60000;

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
        QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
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
        QVERIFY(view.findChildren<QWebEngineView*>().isEmpty());
    }

    void firstPageCreatesOneBrowserWithoutMenu() {
        const QString guide = writePage(u"guide.htm"_s, u"考试指南页"_s);
        const QString help = writePage(u"help.htm"_s, u"帮助中心页"_s);
        QVERIFY(!guide.isEmpty() && !help.isEmpty());

        zr::WebView view;
        view.resize(400, 300);
        view.show();
        QSignalSpy loaded(&view, &zr::WebView::loadFinished);

        view.showFile(guide);
        QVERIFY(view.hasPage());
        const QList<QWebEngineView*> browsers = view.findChildren<QWebEngineView*>();
        QCOMPARE(browsers.size(), 1);
        QWebEngineView* browser = browsers.first();
        QCOMPARE(browser->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(browser->actions().isEmpty());

        QVERIFY(loaded.wait(kLoadWaitMs));
        QCOMPARE(loaded.takeFirst().at(0).toBool(), true);
        QCOMPARE(view.currentUrl(), QUrl::fromLocalFile(guide));
        QTRY_COMPARE_WITH_TIMEOUT(browser->title(), u"考试指南页"_s, kLoadWaitMs);

        view.showUrl(QUrl::fromLocalFile(help));
        QVERIFY(loaded.wait(kLoadWaitMs));
        QCOMPARE(view.findChildren<QWebEngineView*>().size(), 1);
        QCOMPARE(view.currentUrl(), QUrl::fromLocalFile(help));
        QTRY_COMPARE_WITH_TIMEOUT(browser->title(), u"帮助中心页"_s, kLoadWaitMs);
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
