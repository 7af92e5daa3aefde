#include "OpenExternal.h"

#include <QDesktopServices>

#include "ExternalAddress.h"

namespace zr {

bool openExternal(const QUrl& url) {
    if (!mayOpenExternally(url)) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace zr
