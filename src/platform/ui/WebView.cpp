#include "platform/ui/WebView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QVBoxLayout>

#include "platform/ui/Theme.h"
#include "platform/ui/ThemeSwitch.h"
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

// The engine reads the colour scheme once, when it starts; a switch later reaches the pages
// through their style sheets: each part kept for one scheme is switched on or off by hand, its
// own condition remembered so the next switch finds it again.
const QString kSchemeScript =
    uR"(
(function (dark) {
  for (const sheet of document.styleSheets) {
    let rules;
    try { rules = sheet.cssRules; } catch (e) { continue; }
    for (const rule of rules) {
      if (!rule.media) continue;
      if (rule.ownScheme === undefined) {
        const text = rule.media.mediaText;
        rule.ownScheme = /prefers-color-scheme:\s*dark/.test(text) ? 'dark'
                       : /prefers-color-scheme:\s*light/.test(text) ? 'light' : '';
      }
      if (rule.ownScheme) {
        rule.media.mediaText = (rule.ownScheme === 'dark') === dark ? 'all' : 'not all';
      }
    }
  }
  document.documentElement.style.colorScheme = dark ? 'dark' : 'light';
})(%1);
)"_s;

}  // namespace

WebView::WebView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&ThemeSwitch::instance(), &ThemeSwitch::changed, this, &WebView::showColourScheme);
    connect(this, &WebView::loadFinished, this, [this](bool ok) {
        if (ok) {
            showColourScheme();
        }
    });
}

void WebView::showColourScheme() {
    if (m_browser != nullptr) {
        const bool dark = currentThemeSet() == ThemeSet::Dark;
        m_browser->runScript(kSchemeScript.arg(dark ? u"true"_s : u"false"_s));
    }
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
