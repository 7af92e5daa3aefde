#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

#include "storage/Errors.h"
#include "storage/Statement.h"

struct sqlite3;

namespace zr {

/// One connection to a bank file. Opening keys the file and proves the key with a read of the
/// schema, with a busy timeout, so a wrong password, a damaged file or a file that is no
/// database fails here rather than at the first query. Opening writes nothing: a file is
/// switched to WAL (useWriteAheadLog) only once it is known to be a bank.
class Database {
public:
    enum class Mode { OpenExisting, CreateIfMissing };

    /// Opens `path` with `key` (no key when empty). Throws DbError with the engine's text.
    explicit Database(const QString& path, const QByteArray& key = {},
                      Mode mode = Mode::OpenExisting);
    ~Database();

    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// A prepared statement with `params` bound to its `?` placeholders in order.
    Statement prepare(const QString& sql, const QVariantList& params = {});
    /// Runs one statement to its end and returns the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {});
    /// The same for a write that may be lost to a power cut, never to a killed program: when
    /// the statement is a transaction of its own on a file in WAL mode, its commit does not
    /// wait for the device. The log stays consistent, and the next commit that does wait
    /// takes this one's pages to the device with its own.
    int execUnflushed(const QString& sql, const QVariantList& params = {});
    /// The first column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    /// Runs several statements without parameters (schema scripts).
    void execScript(const QString& sql);
    /// Changes the password of a file that has one to another non-empty password. The engine
    /// cannot add a password to a plain file or take one away in place; that needs a copy.
    void rekey(const QByteArray& key);

    /// Switches the file to write-ahead logging, so the main program and the updater can
    /// share it. The mode is stored in the file, which is why openBank and createBank call
    /// this only after the file proved to be a bank.
    void useWriteAheadLog();

    /// Writes a consistent copy of the whole file to `path` with the engine's backup, keyed
    /// with `key` (the key this file was opened with). The copy is made beside `path` and
    /// renamed over it only when complete, so an older copy is never half replaced.
    /// Throws DbError.
    void backupTo(const QString& path, const QByteArray& key);
    /// Runs `work` in one write transaction, committed when it returns, after leaving at
    /// `path` a copy of the whole file as it was before, made and placed as backupTo does;
    /// where it can, it is a copy of the file's bytes made while the work runs. Throws DbError, or
    /// what `work` throws; either way nothing is committed.
    void writeWithBackup(const QString& path, const QByteArray& key,
                         const std::function<void()>& work);

    bool hasTable(const QString& name);
    /// Column names of `table` in their stored order.
    QStringList columnNames(const QString& table);

    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

private:
    void close() noexcept;
    [[noreturn]] void fail(const QString& context) const;

    sqlite3* m_db = nullptr;
    bool emptyLog();
    void engineBackup(const QString& draft, const QByteArray& key);

    QString m_path;
};

/// Begins a write transaction; rolls back when destroyed before commit(), so a failure in
/// the middle of a multi-statement change leaves nothing half-written.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& m_db;
    bool m_active = true;
};

}  // namespace zr
