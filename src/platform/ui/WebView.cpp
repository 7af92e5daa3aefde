#include "WebView.h"

#include <QFileInfo>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace zr {

WebView::WebView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

WebView::~WebView() = default;

QWebEngineView* WebView::ensureView() {
    if (m_view == nullptr) {
        m_view = new QWebEngineView(this);
        // The pages are ours and read-only; the browser's menu (back, reload, view source,
        // save) would only lead the user out of them.
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        connect(m_view, &QWebEngineView::loadFinished, this, &WebView::loadFinished);
        layout()->addWidget(m_view);
    }
    return m_view;
}

void WebView::showUrl(const QUrl& url) {
    ensureView()->setUrl(url);
}

void WebView::showFile(const QString& localPath) {
    showUrl(QUrl::fromLocalFile(QFileInfo(localPath).absoluteFilePath()));
}

QUrl WebView::currentUrl() const {
    return m_view != nullptr ? m_view->url() : QUrl();
}

}  // namespace zr

#include "moc_WebView.cpp"
