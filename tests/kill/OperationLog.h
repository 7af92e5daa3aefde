#pragma once

#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zr::test {

/// One operation of the kill driver as its log tells it.
struct LoggedOperation {
    QString kind;      ///< build, answer, mark, essence, finish
    QStringList args;  ///< of the "done" line when there is one, else of the "begin" line
    bool done = false;
};

/// Reads the driver's log: each "B" line paired with the "D" line that follows it. A begin
/// without its done line was cut short by a kill; a last line without its end was being
/// written when the kill came, and is left out as never logged.
QList<LoggedOperation> readOperationLog(const QString& path);

/// Waits until the driver's last logged line begins `phase` ("B <phase> ..."); false when the
/// driver ended or twenty seconds passed first. `log` is read on from where it stands.
bool waitForLoggedStart(QProcess& driver, QFile& log, const QString& phase);

}  // namespace zr::test
