#pragma once

#include <QWebEngineView>

#include "platform/web/WebBrowser.h"

namespace zr {

/// The web-view module's browser: the engine's own view, with the browser's menu (back,
/// reload, view source, save) taken away, since it would only lead the user out of our
/// read-only pages. Its pages read no files by script and take what they show from their own
/// folder only.
class EngineBrowser : public QWebEngineView, public WebBrowser {
    Q_OBJECT
public:
    EngineBrowser(QWidget* parent, std::function<void(bool)> onLoadFinished);

    QWidget* widget() override { return this; }
    void open(const QUrl& url) override;
    QUrl address() const override { return url(); }
    void runScript(const QString& script) override;

private:
    QObject* m_folder;  ///< the request filter keeping local pages in their folder
};

}  // namespace zr
