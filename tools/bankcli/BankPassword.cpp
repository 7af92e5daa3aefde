#include "BankPassword.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

namespace {

void removeFiles(const QString& path) {
    for (const QString& suffix : {u""_s, u"-wal"_s, u"-shm"_s, u"-journal"_s}) {
        QFile::remove(path + suffix);
    }
}

// The engine re-keys an encrypted file in place but cannot turn a plain file into an
// encrypted one or back: the pages must be copied into a new file opened with the new key.
void copyWithKey(const QString& path, const QByteArray& oldKey, const QByteArray& newKey) {
    const QString copy = path + u".rekey"_s;
    removeFiles(copy);
    try {
        // The bank is open without the right to create files, and an attached file inherits
        // that; an empty file is an empty database the engine can fill.
        if (QFile empty(copy); !empty.open(QIODevice::WriteOnly)) {
            throw FileError(copy + u": "_s + empty.errorString());
        }
        {
            Database db = openBank(path, oldKey);
            // Bound as text, never as NULL: an empty text means "no key", whereas a NULL key
            // would make the engine reuse the key of the open bank.
            db.exec(u"attach database ? as rekeyed key ?"_s, {copy, QString::fromUtf8(newKey)});
            db.scalar(u"select sqlcipher_export('rekeyed')"_s);
            db.exec(u"detach database rekeyed"_s);
        }
        // Prove the copy before it replaces the bank.
        openBank(copy, newKey);
        std::filesystem::rename(copy.toStdString(), path.toStdString());
    } catch (const std::filesystem::filesystem_error& error) {
        removeFiles(copy);
        throw FileError(path + u": "_s + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        removeFiles(copy);
        throw;
    }
}

}  // namespace

void changePassword(const QString& path, const QByteArray& oldKey, const QByteArray& newKey) {
    if (!QFileInfo::exists(path)) {
        throw FileError(path + u": no such file"_s);
    }
    if (!oldKey.isEmpty() && !newKey.isEmpty()) {
        Database db = openBank(path, oldKey);
        db.rekey(newKey);
        return;
    }
    if (oldKey.isEmpty() && newKey.isEmpty()) {
        // Nothing to change, but a wrong file should still be reported.
        openBank(path, oldKey);
        return;
    }
    copyWithKey(path, oldKey, newKey);
}

}  // namespace zr::bankio
