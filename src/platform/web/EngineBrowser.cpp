#include "platform/web/EngineBrowser.h"

namespace zr {

EngineBrowser::EngineBrowser(QWidget* parent, std::function<void(bool)> onLoadFinished)
    : QWebEngineView(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QWebEngineView::loadFinished, this, std::move(onLoadFinished));
}

}  // namespace zr
