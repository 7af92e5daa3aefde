// Pages in the web view take their dark colours when the program is dark: the engine is told
// before it starts, and the sample pages' style sheet has a dark part; a switch while a page is
// open reaches it too. A program of its own, since the engine reads the setting once, when the
// first page starts it.

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ui/ThemeSwitch.h"
#include "platform/ui/WebEngineSetup.h"
#include "platform/ui/WebView.h"

using namespace Qt::StringLiterals;

class WebColourSchemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { zr::ThemeSwitch::instance().setChoice(zr::ThemeChoice::Dark); }

    void darkPagesWhenTheProgramIsDark() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString sheet = QStringLiteral(ZR_ASSETS_DIR) + u"/data/style.css"_s;
        QVERIFY(QFile::copy(sheet, folder.filePath(u"style.css"_s)));
        QFile page(folder.filePath(u"page.htm"_s));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(
            "<html><head><meta charset=\"utf-8\"><title>waiting</title>"
            "<link rel=\"stylesheet\" href=\"style.css\"></head><body><p>讲义</p><script>"
            "setInterval(function () {"
            "  document.title = (matchMedia('(prefers-color-scheme: dark)').matches ? 'dark'"
            "      : 'light') + ' ' + getComputedStyle(document.body).backgroundColor; }, 50);"
            "</script></body></html>");
        page.close();

        zr::WebView view;
        view.resize(400, 300);
        view.show();
        QSignalSpy loaded(&view, &zr::WebView::loadFinished);
        view.showFile(page.fileName());
        QVERIFY(loaded.wait(60000));
        QVERIFY(loaded.first().at(0).toBool());
        QWidget* browser = nullptr;
        for (QWidget* child : view.findChildren<QWidget*>()) {
            if (child->property("title").isValid()) {
                browser = child;
            }
        }
        QVERIFY(browser);
        QTRY_COMPARE_WITH_TIMEOUT(browser->property("title").toString(), u"dark rgb(27, 32, 41)"_s,
                                  60000);

        // The engine still prefers dark; the page's own sheet follows the program.
        zr::ThemeSwitch::instance().setChoice(zr::ThemeChoice::Light);
        QTRY_COMPARE_WITH_TIMEOUT(browser->property("title").toString(),
                                  u"dark rgb(255, 255, 255)"_s, 20000);
        zr::ThemeSwitch::instance().setChoice(zr::ThemeChoice::Dark);
        QTRY_COMPARE_WITH_TIMEOUT(browser->property("title").toString(), u"dark rgb(27, 32, 41)"_s,
                                  20000);
    }
};

int main(int argc, char** argv) {
    // Before the application object: the browser engine reads its sandbox setting then.
    zr::prepareWebEngine();
    QApplication app(argc, argv);
    WebColourSchemeTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "WebColourSchemeTest.moc"
