/*
 * Turns the driver's log into operations for the audit, and follows the growing log so that a test
 * can time its kill.
 */
#include "OperationLog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using namespace Qt::StringLiterals;

namespace zr::test {

QList<LoggedOperation> readOperationLog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray data = file.readAll();
    // Drops an unfinished last line; without any line end the index is -1 and nothing is left.
    data.truncate(data.lastIndexOf('\n') + 1);
    QList<LoggedOperation> operations;
    for (const QByteArray& raw : data.split('\n')) {
        const QStringList words = QString::fromUtf8(raw).split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 2) {
            continue;
        }
        const bool doneLine = words[0] == u"D"_s;
        // A done line closes only an open operation of its own kind. Its arguments replace those
        // of the begin line, so a build ends up with its key instead of its chapter.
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

bool waitForLoggedStart(QProcess& driver, QFile& log, const QString& phase) {
    const QByteArray begin = "B " + phase.toUtf8() + ' ';
    QByteArray pending;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000 && driver.state() != QProcess::NotRunning) {
        pending += log.readAll();
        const qsizetype end = pending.lastIndexOf('\n');
        if (end >= 0) {
            const QByteArray lines = pending.left(end + 1);
            pending.remove(0, end + 1);
            // Two whole lines split into three parts, the last empty, so index 2 - 1 is the newest
            // line.
            if (lines.split('\n').value(lines.count('\n') - 1).startsWith(begin)) {
                return true;
            }
        }
        QThread::usleep(50);
    }
    return false;
}

}  // namespace zr::test
