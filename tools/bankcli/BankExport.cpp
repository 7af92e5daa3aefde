#include "BankExport.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "ColumnValue.h"
#include "Csv.h"
#include "Schema.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

namespace {

void writeFile(const QString& path, const QByteArray& data) {
    // Written beside and renamed over, so an interrupted export never leaves half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        throw FileError(path + u": "_s + file.errorString());
    }
}

}  // namespace

TableCounts exportBank(Database& db, const QString& folder) {
    if (!QDir().mkpath(folder)) {
        throw FileError(folder + u": cannot create the folder"_s);
    }
    const QDir dir(folder);
    TableCounts counts;
    for (const TableDef& table : bankTables()) {
        const QString path = dir.filePath(table.name + u".csv"_s);
        // Names come from the bank's own table list; columns as the file stores them.
        Statement rows = db.prepare(u"select * from "_s + table.name + kWrittenOrder);
        QStringList header;
        for (int i = 0; i < rows.columnCount(); ++i) {
            header << rows.columnName(i);
        }
        QString text = csvLine(header);
        int count = 0;
        while (rows.next()) {
            QStringList fields;
            for (int i = 0; i < rows.columnCount(); ++i) {
                fields << fieldText(rows.value(i));
            }
            text += csvLine(fields);
            ++count;
        }
        if (count == 0) {
            if (QFile::exists(path) && !QFile::remove(path)) {
                throw FileError(path + u": cannot remove the file of an empty table"_s);
            }
            continue;
        }
        writeFile(path, text.toUtf8());
        counts.append({table.name, count});
    }
    return counts;
}

}  // namespace zr::bankio
