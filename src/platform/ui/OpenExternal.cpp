/*
 * Checks with mayOpenExternally() first, so a refused address never reaches QDesktopServices at
 * all.
 */
#include "platform/ui/OpenExternal.h"

#include <QDesktopServices>

#include "platform/ExternalAddress.h"

namespace zr {

bool openExternal(const QUrl& url) {
    if (!mayOpenExternally(url)) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

}  // namespace zr
