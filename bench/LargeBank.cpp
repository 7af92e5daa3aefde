#include "LargeBank.h"

#include <optional>

#include <QTemporaryDir>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "LargeBankWriter.h"
#include "storage/ChangeLog.h"
#include "storage/QuestionTextIndex.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr::bench {

namespace {

// Raised whenever the generator changes what it writes, so old banks are made again.
constexpr int kGeneratorVersion = 1;

QString readStamp(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeStamp(const QString& path, const QString& stamp) {
    QSaveFile file(path);
    const QByteArray bytes = stamp.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw FileError(path + u": "_s + file.errorString());
    }
}

void removeFile(const QString& path) {
    if (QFile::exists(path) && !QFile::remove(path)) {
        throw FileError(path + u": cannot remove"_s);
    }
}

// Indexes are built faster in one sorted pass than kept up row by row over two million
// inserts; their definitions are taken from the schema so nothing can drift.
QStringList dropIndexes(Database& db) {
    QStringList definitions;
    Statement list = db.prepare(
        u"select name, sql from sqlite_master where type='index' and sql is not null"
        u" and tbl_name in ('ex_page_id', 'test_page')"_s);
    QStringList names;
    while (list.next()) {
        names << list.text(0);
        definitions << list.text(1);
    }
    for (const QString& name : names) {
        // An index name cannot be bound; these come from the schema, not from input.
        db.exec(u"drop index "_s + name);
    }
    return definitions;
}

void writePlain(const QString& path, const LargeBankParams& params) {
    Database db = createBank(path);
    db.execScript(u"pragma journal_mode=off; pragma synchronous=off; pragma cache_size=-262144"_s);
    const QStringList indexes = dropIndexes(db);
    LargeBankWriter(db, params).write();
    for (const QString& index : indexes) {
        db.exec(index);
    }
    db.execScript(u"pragma synchronous=full; pragma journal_mode=wal"_s);
}

// The engine cannot key a plain file in place; the export writes an encrypted copy.
void encryptInto(const QString& plainPath, const QString& path, const QByteArray& key) {
    // An attached file is opened with the flags of the main one, so creating must be allowed.
    Database plain(plainPath, {}, Database::Mode::CreateIfMissing);
    plain.execScript(u"pragma journal_mode=delete"_s);
    plain.exec(u"attach database ? as keyed key ?"_s, {path, key});
    plain.execScript(u"pragma keyed.journal_mode=off; pragma keyed.synchronous=off"_s);
    plain.scalar(u"select sqlcipher_export('keyed')"_s);
    plain.execScript(u"detach database keyed"_s);
    Database keyed(path, key);
    keyed.execScript(u"pragma journal_mode=wal"_s);
}

}  // namespace

QString LargeBankParams::stamp() const {
    return u"large bank v%1 seed=%2 courses=%3 chapters=%4 papers=%5x%6 questions=%7"
           u" attempts=%8 records=%9 days=%10 last=%11 password=%12\n"_s.arg(kGeneratorVersion)
               .arg(seed)
               .arg(courses)
               .arg(chaptersPerCourse)
               .arg(papersPerCourse)
               .arg(questionsPerPaper)
               .arg(questions)
               .arg(attempts)
               .arg(answerRecords)
               .arg(days)
               .arg(lastDay.toString(Qt::ISODate))
               .arg(QString::fromUtf8(password));
}

QString largeBankFolder() {
    const QString set = qEnvironmentVariable("ZR_BENCH_BANKS");
    return set.isEmpty() ? QStringLiteral(ZR_BENCH_BANK_DIR) : set;
}

QString ensureLargeBank(const LargeBankParams& params, const QString& folder) {
    if (!QDir().mkpath(folder)) {
        throw FileError(folder + u": cannot create"_s);
    }
    const QString path =
        folder + (params.password.isEmpty() ? u"/large.htm"_s : u"/large-password.htm"_s);
    const QString stampPath = path + u".params"_s;
    if (QFile::exists(path) && readStamp(stampPath) == params.stamp()) {
        return path;
    }
    // The stamp goes first and comes back last: a bank whose generation was cut short never
    // passes for a finished one.
    removeFile(stampPath);
    for (const QString& suffix : {QString(), u"-wal"_s, u"-shm"_s}) {
        removeFile(path + suffix);
    }
    generateLargeBank(path, params);
    writeStamp(stampPath, params.stamp());
    return path;
}

void generateLargeBank(const QString& path, const LargeBankParams& params) {
    const QString plainPath = params.password.isEmpty() ? path : path + u".plain"_s;
    removeFile(plainPath);
    try {
        writePlain(plainPath, params);
        if (!params.password.isEmpty()) {
            encryptInto(plainPath, path, params.password);
            removeFile(plainPath);
        }
    } catch (...) {
        QFile::remove(plainPath);
        QFile::remove(path);
        throw;
    }
}

void copyBank(const QString& source, const QString& target, const QByteArray& key) {
    // Folding the write-ahead log into the file first makes a copy of the file alone whole.
    {
        Database db(source, key);
        db.execScript(u"pragma wal_checkpoint(truncate)"_s);
    }
    removeFile(target);
    if (!QFile::copy(source, target)) {
        throw FileError(target + u": cannot copy from "_s + source);
    }
}

namespace {

struct BankCopy {
    explicit BankCopy(bool withPassword) {
        LargeBankParams params;
        if (withPassword) {
            params.password = "bench-password";
        }
        const QString path = dir.filePath(QStringLiteral("sys.htm"));
        copyBank(ensureLargeBank(params), path, params.password);
        db.emplace(path, params.password);
        upgradeBankIndexes(*db);
        ensureQuestionTextIndex(*db);
        // The triggers of the change log, as every started bank has them: each write a bench
        // times pays what it pays in the program.
        Transaction transaction(*db);
        installChangeLog(*db);
        transaction.commit();
    }
    QTemporaryDir dir;
    std::optional<Database> db;
};

}  // namespace

Database& largeBankCopy(bool withPassword) {
    if (!withPassword) {
        static BankCopy plain(false);
        return *plain.db;
    }
    static BankCopy keyed(true);
    return *keyed.db;
}

}  // namespace zr::bench
