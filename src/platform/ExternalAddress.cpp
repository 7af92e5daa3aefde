/*
 * Checks a URL's form, and for file URLs the disk as well.
 */
#include "platform/ExternalAddress.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace zr {

bool mayOpenExternally(const QUrl& url) {
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http"_s || scheme == u"https"_s) {
        return !url.host().isEmpty();
    }
    if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        // A link to a file passes too, since isFile() follows it.
        return !path.isEmpty() && QFileInfo(path).isFile();
    }
    return false;
}

}  // namespace zr
