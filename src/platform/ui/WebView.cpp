#include "platform/ui/WebView.h"

#include <QFileInfo>
#include <QVBoxLayout>

#include "platform/ui/ProgramModule.h"
#include "platform/ui/Theme.h"
#include "platform/ui/ThemeSwitch.h"
#include "platform/ui/WebEngineSetup.h"
#include "platform/web/WebBrowser.h"

using namespace Qt::StringLiterals;

namespace zr {

namespace {

WebBrowserFactory loadFactory() {
    static WebBrowserFactory factory = nullptr;
    if (factory == nullptr) {
        quietWebEngineLateStartWarnings();
        // The module stays loaded for the rest of the run: its browsers live until the end.
        factory = reinterpret_cast<WebBrowserFactory>(
            programModuleFunction(u"zr_webview"_s, kWebBrowserFactoryName, u"无法加载网页模块:"_s));
    }
    return factory;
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
