#include "OperationLog.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace zr::test {

QList<LoggedOperation> readOperationLog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray data = file.readAll();
    data.truncate(data.lastIndexOf('\n') + 1);
    QList<LoggedOperation> operations;
    for (const QByteArray& raw : data.split('\n')) {
        const QStringList words = QString::fromUtf8(raw).split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 2) {
            continue;
        }
        const bool doneLine = words[0] == u"D"_s;
        if (doneLine && !operations.isEmpty() && !operations.last().done &&
            operations.last().kind == words[1]) {
            operations.last().done = true;
            operations.last().args = words.mid(2);
        } else if (!doneLine) {
            operations.append({words[1], words.mid(2), false});
        }
    }
    return operations;
}

}  // namespace zr::test
