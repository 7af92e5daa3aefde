#include "OpenExternal.h"

#include <QDesktopServices>

#include "ExternalAddress.h"

namespace zr {

bool open_external(const QUrl& url) {
    if (!may_open_externally(url)) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace zr
