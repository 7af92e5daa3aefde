#include "platform/ui/WebView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QVBoxLayout>

#include "platform/ui/WebEngineSetup.h"
#include "platform/web/WebBrowser.h"
#include "storage/Errors.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

// Where the build puts the module, inside the program folder; tests run elsewhere and name
// the program folder in ZR_APP_DIR.
QStringList moduleCandidates() {
    const QString inFolder = u"/lib/zr_webview"_s;
    QStringList candidates{QCoreApplication::applicationDirPath() + inFolder};
    const QString appDir = qEnvironmentVariable("ZR_APP_DIR");
    if (!appDir.isEmpty()) {
        candidates.append(appDir + inFolder);
    }
    return candidates;
}

WebBrowserFactory loadFactory() {
    static WebBrowserFactory factory = nullptr;
    if (factory != nullptr) {
        return factory;
    }
    quietWebEngineLateStartWarnings();
    QString reasons;
    for (const QString& path : moduleCandidates()) {
        // The library stays loaded for the rest of the run: its browsers live until the end.
        QLibrary module(path);
        factory = reinterpret_cast<WebBrowserFactory>(module.resolve(kWebBrowserFactoryName));
        if (factory != nullptr) {
            return factory;
        }
        reasons += u"\n"_s + module.errorString();
    }
    throw FileError(u"无法加载网页模块:"_s + reasons);
}

}  // namespace

WebView::WebView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

WebView::~WebView() = default;

WebBrowser* WebView::ensureBrowser() {
    if (m_browser == nullptr) {
        m_browser = loadFactory()(this, [this](bool ok) { Q_EMIT loadFinished(ok); });
        layout()->addWidget(m_browser->widget());
    }
    return m_browser;
}

void WebView::showUrl(const QUrl& url) {
    ensureBrowser()->open(url);
}

void WebView::showFile(const QString& localPath) {
    showUrl(QUrl::fromLocalFile(QFileInfo(localPath).absoluteFilePath()));
}

QUrl WebView::currentUrl() const {
    return m_browser != nullptr ? m_browser->address() : QUrl();
}

}  // namespace zr
