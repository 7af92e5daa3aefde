#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

#include "OperationLog.h"
#include "storage/Database.h"

namespace zr::test {

/// Looks at a bank after its writer was killed and lists every way it breaks what the
/// program promises: an unreadable file, an operation logged as done that is not there, an
/// operation half there, an attempt with records missing, a summary that disagrees with its
/// records, working tables that disagree with their attempt.
class BankAudit {
public:
    /// Opens the bank as the program does. Attempts with keys after `lastOldKey` were built
    /// by the driver with `counts` questions of each type asked for.
    BankAudit(const QString& path, const QByteArray& key, QString lastOldKey,
              std::array<int, 3> counts);

    /// Every fault found, one sentence each; empty for a sound bank.
    QStringList faults(const QList<LoggedOperation>& log);

private:
    void checkIntegrity();
    void checkAttemptsWhole();
    void checkRecordsConsistent();
    void checkSummaries();
    void checkWorkingTables();
    void checkLoggedOperations(const QList<LoggedOperation>& log);
    QVariant recordValue(const QString& column, const QString& attempt, const QString& question);
    void fault(const QString& text) { m_faults << text; }

    Database m_db;
    QString m_lastOldKey;
    std::array<int, 3> m_counts;
    QStringList m_faults;
};

}  // namespace zr::test
