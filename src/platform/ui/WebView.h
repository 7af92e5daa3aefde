#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace zr {

/// A place for a web page in a window. The browser behind it is created only when the first
/// page is shown: a browser starts helper processes and takes a lot of memory, and several
/// panels hold a page place that the user may never open. The page shows no context menu.
class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    /// Shows the page at `url` (a web address or a file: URL), creating the browser if needed.
    void showUrl(const QUrl& url);

    /// Shows the local file at `localPath`, relative paths taken from the working folder.
    void showFile(const QString& localPath);

    /// True once a page was asked for, that is once the browser exists.
    bool hasPage() const { return m_view != nullptr; }

    /// The address shown now; empty before the first page.
    QUrl currentUrl() const;

Q_SIGNALS:
    /// A page finished loading; `ok` is false when it could not be loaded.
    void loadFinished(bool ok);

private:
    QWebEngineView* ensureView();

    QWebEngineView* m_view = nullptr;
};

}  // namespace zr
