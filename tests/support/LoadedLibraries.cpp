#include "LoadedLibraries.h"

#include <QFile>

#include "storage/Errors.h"

namespace zr::test {

bool isLibraryLoaded(const QString& namePrefix) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        throw FileError(maps.fileName() + QStringLiteral(": ") + maps.errorString());
    }
    const QByteArray prefix = namePrefix.toUtf8();
    // /proc files report no size; read line by line to the end.
    for (QByteArray line = maps.readLine(); !line.isEmpty(); line = maps.readLine()) {
        const QByteArray path = line.trimmed();
        if (path.mid(path.lastIndexOf('/') + 1).startsWith(prefix)) {
            return true;
        }
    }
    return false;
}

}  // namespace zr::test
