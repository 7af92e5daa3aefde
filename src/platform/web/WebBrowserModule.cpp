// The web-view module's entry point. Opened by WebView on the first page, so the browser
// engine and its graphics set-up load only in a program that shows a page.
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QQuickWindow>

#include "platform/web/EngineBrowser.h"

namespace {

zr::WebBrowser* createFirstBrowser(QWidget* parent, std::function<void(bool)> onLoadFinished) {
    // Software drawing spares loading an OpenGL driver (about 40 MB) for pages that are
    // text and pictures.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The engine leaves a page out of the accessibility tree on this system unless asked,
    // and a screen reader then meets an empty document; it still builds the tree only while
    // an assistive tool listens.
    qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    // Without this the first view crashes, since the engine was not loaded with the program.
    // Called after the application object exists, the engine warns; WebView quiets that.
    QtWebEngineQuick::initialize();
    return new zr::EngineBrowser(parent, std::move(onLoadFinished));
}

}  // namespace

extern "C" Q_DECL_EXPORT zr::WebBrowser* zrCreateWebBrowser(
    QWidget* parent, std::function<void(bool)> onLoadFinished) {
    static bool started = false;
    if (!started) {
        started = true;
        return createFirstBrowser(parent, std::move(onLoadFinished));
    }
    return new zr::EngineBrowser(parent, std::move(onLoadFinished));
}
