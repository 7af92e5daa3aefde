#include "platform/web/EngineBrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

namespace zr {

namespace {

// Pages come from the bank and the update server, written by others: they may show what lies
// in their own folder and below, and nothing else of the disk.
// What a page may take from a file to show it; a script's own reads of files are refused.
bool isShown(QWebEngineUrlRequestInfo::ResourceType type) {
    using Info = QWebEngineUrlRequestInfo;
    switch (type) {
        case Info::ResourceTypeMainFrame:
        case Info::ResourceTypeSubFrame:
        case Info::ResourceTypeStylesheet:
        case Info::ResourceTypeScript:
        case Info::ResourceTypeImage:
        case Info::ResourceTypeFontResource:
        case Info::ResourceTypeMedia:
        case Info::ResourceTypeFavicon:
            return true;
        default:
            return false;
    }
}

class OwnFolderOnly : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void setPage(const QUrl& url) {
        m_folder = url.isLocalFile() ? QFileInfo(url.toLocalFile()).absolutePath() : QString();
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl url = info.requestUrl();
        if (!url.isLocalFile()) {
            return;
        }
        // The page the program opened itself.
        if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame &&
            info.navigationType() == QWebEngineUrlRequestInfo::NavigationTypeTyped) {
            return;
        }
        const QString path = QDir::cleanPath(url.toLocalFile());
        if (!isShown(info.resourceType()) || m_folder.isEmpty() ||
            !path.startsWith(m_folder + u'/')) {
            info.block(true);
        }
    }

private:
    QString m_folder;
};

void restrictPages(QWebEngineSettings* settings) {
    // Stays on: off, the engine refuses a local page every file, its stylesheet beside it
    // included. The request filter below refuses what a page must not read.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    // A file dropped on the page would be opened in its place.
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
}

}  // namespace

EngineBrowser::EngineBrowser(QWidget* parent, std::function<void(bool)> onLoadFinished)
    : QWebEngineView(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
    restrictPages(settings());
    auto* folder = new OwnFolderOnly(this);
    m_folder = folder;
    page()->setUrlRequestInterceptor(folder);
    connect(this, &QWebEngineView::loadFinished, this, std::move(onLoadFinished));
}

void EngineBrowser::runScript(const QString& script) {
    page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void EngineBrowser::open(const QUrl& url) {
    static_cast<OwnFolderOnly*>(m_folder)->setPage(url);
    setUrl(url);
}

}  // namespace zr
