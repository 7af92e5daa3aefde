#pragma once

#include <QUrl>
#include <functional>

class QWidget;

namespace zr {

/// A browser made by the web-view module, as the program sees it. The program knows only this
/// interface and never links the browser library: loaded with the program, that library sets
/// up a graphics driver while the application object is built, which costs the start time
/// and the memory of a second program.
class WebBrowser {
public:
    virtual ~WebBrowser() = default;

    /// The browser's widget. It is a child of the parent given to the factory and owns this
    /// object: deleting the parent deletes both.
    virtual QWidget* widget() = 0;

    /// Starts loading `url`; the factory's callback tells when it ended.
    virtual void open(const QUrl& url) = 0;

    /// The address shown now.
    virtual QUrl address() const = 0;

    /// Runs `script` in a world of its own beside the page's scripts, which cannot see it.
    virtual void runScript(const QString& script) = 0;
};

/// The one function the module exports, found by the name below: a new browser as a child of
/// `parent`, which calls `onLoadFinished` with false or true whenever a page failed or
/// finished loading. The first call starts the browser engine.
using WebBrowserFactory = WebBrowser* (*)(QWidget* parent,
                                          std::function<void(bool)> onLoadFinished);
inline constexpr char kWebBrowserFactoryName[] = "zrCreateWebBrowser";

}  // namespace zr
