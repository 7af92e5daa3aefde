#include "BankExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

#include "ColumnValue.h"
#include "Csv.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

namespace {

void moveFile(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    if (error) {
        throw FileError(to + u": "_s + QString::fromStdString(error.message()));
    }
}

// Writes the rows of `table` to `path` as they are read and returns how many there were.
int writeTable(Database& db, const TableDef& table, const QString& path) {
    // Names come from the bank's own table list; columns as the file stores them.
    Statement rows = db.prepare(u"select * from "_s + table.name + kWrittenOrder);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw FileError(path + u": "_s + file.errorString());
    }
    QStringList header;
    for (int i = 0; i < rows.columnCount(); ++i) {
        header << rows.columnName(i);
    }
    QByteArray text = csvLine(header).toUtf8();
    int count = 0;
    while (rows.next()) {
        QStringList fields;
        for (int i = 0; i < rows.columnCount(); ++i) {
            fields << fieldText(rows.value(i));
        }
        text += csvLine(fields).toUtf8();
        ++count;
        if (text.size() > (1 << 20)) {
            if (file.write(text) != text.size()) {
                throw FileError(path + u": "_s + file.errorString());
            }
            text.clear();
        }
    }
    if (file.write(text) != text.size() || !file.flush()) {
        throw FileError(path + u": "_s + file.errorString());
    }
    return count;
}

}  // namespace

TableCounts exportBank(Database& db, const QString& folder) {
    const QFileInfo target(folder);
    if (!QDir().mkpath(target.absolutePath())) {
        throw FileError(target.absolutePath() + u": cannot create the folder"_s);
    }
    // Every file is written into a folder of our own beside the target first: a bank that
    // fails half-way (a damaged page, a full disk) leaves the target as it was.
    QTemporaryDir work(target.absolutePath() + u"/.bankcli-export-XXXXXX"_s);
    if (!work.isValid()) {
        throw FileError(target.absolutePath() + u": "_s + work.errorString());
    }
    TableCounts counts;
    QStringList empty;
    for (const TableDef& table : bankTables()) {
        const int count = writeTable(db, table, work.filePath(table.name + u".csv"_s));
        if (count > 0) {
            counts.append({table.name, count});
        } else {
            empty << table.name;
        }
    }
    if (!QDir().mkpath(folder)) {
        throw FileError(folder + u": cannot create the folder"_s);
    }
    const QDir dir(folder);
    for (const auto& [table, count] : counts) {
        moveFile(work.filePath(table + u".csv"_s), dir.filePath(table + u".csv"_s));
    }
    for (const QString& table : empty) {
        const QString path = dir.filePath(table + u".csv"_s);
        if (QFile::exists(path) && !QFile::remove(path)) {
            throw FileError(path + u": cannot remove the file of an empty table"_s);
        }
    }
    return counts;
}

}  // namespace zr::bankio
