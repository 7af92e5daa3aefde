#include "storage/Database.h"
#include "storage/QuestionTextIndex.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace zr {

namespace {

constexpr int kBusyTimeoutMs = 10000;

}  // namespace

Database::Database(const QString& path, const QByteArray& key, Mode mode) : m_path(path) {
    // Each connection is used by one thread at a time, so the engine need not lock around
    // every call, nor count its allocations under a lock; row-by-row work (the merge) runs a
    // tenth faster without those locks.
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    Q_UNUSED(configured);
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::CreateIfMissing) {
        flags |= SQLITE_OPEN_CREATE;
    }
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        fail(path);
    }
    if (!key.isEmpty() && sqlite3_key(m_db, key.constData(), int(key.size())) != SQLITE_OK) {
        fail(path);
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // The key is only proven by reading: a wrong key, a damaged file or a file of another
    // kind all fail here. Nothing is written yet; see useWriteAheadLog.
    try {
        scalar(u"select count(*) from sqlite_master"_s);
    } catch (const DbError& error) {
        close();
        throw DbError(path + u": "_s + error.message());
    }
    // The default cache of 2 MB holds a tenth of the pages a large start or selection
    // touches; with a password every page read again is decrypted again. A selection over a
    // course of 400 000 questions walks about 40 000 pages of one answer-record index; at
    // 32 MB it read them from the file and decrypted them again on every run. It grows only
    // as pages are read.
    execScript(u"pragma cache_size=-131072"_s);
    registerTextPairs(m_db);
}

Database::~Database() {
    close();
}

Database::Database(Database&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
    }
    return *this;
}

void Database::close() noexcept {
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void Database::fail(const QString& context) const {
    QString text = engineText(m_db);
    if (!context.isEmpty()) {
        text = context + u": "_s + text;
    }
    const_cast<Database*>(this)->close();
    throw DbError(text);
}

Statement Database::prepare(const QString& sql, const QVariantList& params) {
    if (!m_db) {
        throw DbError(u"database is closed"_s);
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        throw DbError(engineText(m_db));
    }
    Statement statement(m_db, stmt);
    statement.bindAll(params);
    return statement;
}

int Database::exec(const QString& sql, const QVariantList& params) {
    return prepare(sql, params).execute();
}

int Database::execUnflushed(const QString& sql, const QVariantList& params) {
    // Inside a transaction the engine keeps how commits flush, and the commit is the caller's;
    // outside WAL a commit that does not wait could leave a damaged file after a power cut.
    if (!m_db || !sqlite3_get_autocommit(m_db) ||
        scalar(u"pragma journal_mode"_s).toString() != u"wal"_s) {
        return exec(sql, params);
    }
    const QString restore = u"pragma synchronous="_s + scalar(u"pragma synchronous"_s).toString();
    execScript(u"pragma synchronous=normal"_s);
    int changed = 0;
    try {
        changed = exec(sql, params);
    } catch (...) {
        execScript(restore);
        throw;
    }
    execScript(restore);
    return changed;
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    Statement statement = prepare(sql, params);
    return statement.next() ? statement.value(0) : QVariant();
}

void Database::execScript(const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = error ? QString::fromUtf8(error) : engineText(m_db);
        sqlite3_free(error);
        throw DbError(text);
    }
}

void Database::rekey(const QByteArray& key) {
    if (key.isEmpty()) {
        throw DbError(u"an empty password cannot replace a password in place"_s);
    }
    // Changing the key rewrites every page; not possible in WAL mode.
    execScript(u"pragma journal_mode=delete"_s);
    if (sqlite3_rekey(m_db, key.constData(), int(key.size())) != SQLITE_OK) {
        throw DbError(engineText(m_db));
    }
    execScript(u"pragma journal_mode=wal"_s);
}

void Database::useWriteAheadLog() {
    execScript(u"pragma journal_mode=wal"_s);
}

namespace {

// Where a copy is made before it replaces `path`; nothing left there by an earlier attempt.
QString freshDraft(const QString& path) {
    const QString draft = path + u".draft"_s;
    for (const QString& stale : QStringList{draft, draft + u"-wal"_s, draft + u"-shm"_s}) {
        QFile::remove(stale);
    }
    return draft;
}

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

void replaceWithDraft(const QString& draft, const QString& path) {
    for (const QString& stale : QStringList{path + u"-wal"_s, path + u"-shm"_s}) {
        QFile::remove(stale);
    }
    if (std::rename(QFile::encodeName(draft).constData(), QFile::encodeName(path).constData()) !=
        0) {
        QFile::remove(draft);
        throw DbError(path + u": cannot replace the copy"_s);
    }
}

}  // namespace

void Database::backupTo(const QString& path, const QByteArray& key) {
    const QString draft = freshDraft(path);
    engineBackup(draft, key);
    replaceWithDraft(draft, path);
}

void Database::writeWithBackup(const QString& path, const QByteArray& key,
                               const std::function<void()>& work) {
    const QString draft = freshDraft(path);
    // The engine's backup reads, and for a keyed file decrypts and encrypts again, every
    // page: seconds on a large bank. With the log emptied into the file and the write lock
    // held, the file alone is the whole bank, and in WAL mode nothing but a checkpoint writes
    // to it: not this transaction before its commit, and no other connection, which can
    // neither commit nor find a committed page to move. So a plain copy of its bytes, made
    // while the work runs and finished before the commit, is the same backup.
    std::optional<Transaction> transaction;
    std::future<bool> copying;
    if (emptyLog()) {
        transaction.emplace(*this);
        const QFileInfo log(m_path + u"-wal"_s);
        if (scalar(u"pragma journal_mode"_s).toString() == u"wal"_s &&
            (!log.exists() || log.size() == 0)) {
            // Not forced to disk: it is the way back to the bank as it was, and the bank's own
            // commit is; waiting for the device would double the time of a merge.
            copying =
                std::async(std::launch::async, [from = nativePath(m_path), to = nativePath(draft)] {
                    std::error_code error;
                    return std::filesystem::copy_file(from, to, error);
                });
        } else {
            transaction.reset();
        }
    }
    if (!copying.valid()) {
        engineBackup(draft, key);
        transaction.emplace(*this);
    }
    try {
        work();
    } catch (...) {
        if (copying.valid()) {
            copying.wait();
        }
        QFile::remove(draft);
        throw;
    }
    if (copying.valid() && !copying.get()) {
        QFile::remove(draft);
        throw DbError(m_path + u": cannot copy the file to "_s + draft);
    }
    replaceWithDraft(draft, path);
    transaction->commit();
}

// False when another connection reads or writes the log; the engine's backup does not need
// it gone, so this does not wait for them.
bool Database::emptyLog() {
    sqlite3_busy_timeout(m_db, 0);
    const int emptied =
        sqlite3_wal_checkpoint_v2(m_db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    return emptied == SQLITE_OK;
}

void Database::engineBackup(const QString& draft, const QByteArray& key) {
    Database copy(draft, key, Mode::CreateIfMissing);
    sqlite3_backup* backup = sqlite3_backup_init(copy.m_db, "main", m_db, "main");
    if (backup == nullptr) {
        copy.fail(draft);
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        copy.fail(draft);
    }
    // A single file without a journal beside it, so the copy can be moved on its own.
    copy.execScript(u"pragma journal_mode=delete"_s);
}

bool Database::hasTable(const QString& name) {
    return scalar(u"select count(*) from sqlite_master where type='table' and name=?"_s, {name})
               .toInt() > 0;
}

QStringList Database::columnNames(const QString& table) {
    if (!hasTable(table)) {
        throw DbError(u"no such table: "_s + table);
    }
    // A pragma cannot take a bound value; the name was checked against the schema above and
    // is quoted as an identifier.
    QString quoted = table;
    quoted.replace(u'"', u"\"\""_s);
    Statement info = prepare(u"pragma table_info(\""_s + quoted + u"\")"_s);
    QStringList names;
    while (info.next()) {
        names << info.text(u"name"_s);
    }
    return names;
}

Transaction::Transaction(Database& db) : m_db(db) {
    m_db.execScript(u"begin immediate"_s);
}

Transaction::~Transaction() {
    if (m_active) {
        try {
            m_db.execScript(u"rollback"_s);
        } catch (...) {
            // The engine has already rolled back when the failure ended the transaction.
        }
    }
}

void Transaction::commit() {
    m_db.execScript(u"commit"_s);
    m_active = false;
}

}  // namespace zr
