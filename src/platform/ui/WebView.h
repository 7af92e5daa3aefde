#pragma once

#include <QUrl>
#include <QWidget>

namespace zr {

class WebBrowser;

/// A place for a web page in a window. The browser behind it is created only when the first
/// page is shown: a browser starts helper processes and takes a lot of memory, and several
/// panels hold a page place that the user may never open. The browser comes from the web-view
/// module (lib/zr_webview in the program folder, or in ZR_APP_DIR for tests), opened then, so
/// a program that shows no page never loads the browser engine. The page shows no context
/// menu.
class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    /// Shows the page at `url` (a web address or a file: URL), creating the browser if needed.
    /// Throws FileError when the web-view module cannot be loaded.
    void showUrl(const QUrl& url);

    /// Shows the local file at `localPath`, relative paths taken from the working folder.
    void showFile(const QString& localPath);

    /// True once a page was asked for, that is once the browser exists.
    bool hasPage() const { return m_browser != nullptr; }

    /// The address shown now; empty before the first page.
    QUrl currentUrl() const;

Q_SIGNALS:
    /// A page finished loading; `ok` is false when it could not be loaded.
    void loadFinished(bool ok);

private:
    WebBrowser* ensureBrowser();
    void showColourScheme();

    WebBrowser* m_browser = nullptr;
};

}  // namespace zr
