#include "BankBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include "ColumnValue.h"
#include "Csv.h"
#include "CsvReader.h"
#include "SourceError.h"
#include "SourceRules.h"
#include "storage/QuestionTextIndex.h"
#include "storage/Schema.h"

using namespace Qt::StringLiterals;

namespace zr::bankio {

namespace {

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

const ColumnDef* findColumn(const TableDef& table, const QString& name) {
    for (const ColumnDef& column : table.columns) {
        if (column.name == name) {
            return &column;
        }
    }
    return nullptr;
}

bool isBankTable(const QString& name) {
    for (const TableDef& table : bankTables()) {
        if (table.name == name) {
            return true;
        }
    }
    return false;
}

// Fills one table from one file and remembers its keys, so later files (of this folder or
// the next) can be checked against them.
class TableLoader {
public:
    TableLoader(Database& db, SourceReading* reading) : m_db(db), m_reading(reading) {}

    int load(const TableDef& table, const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            throw FileError(path + u": "_s + file.errorString());
        }
        // Record by record: a source of a million rows is never held whole.
        CsvReader reader(file, path, m_reading ? m_reading->encoding : std::nullopt);
        CsvRecord record;
        if (!reader.next(record)) {
            throw SourceError(path, 1, u"no header row"_s);
        }
        const TableRules rules = tableRules(table.name);
        const QList<const ColumnDef*> columns = headerColumns(table, rules, record, path);
        m_files << path;

        QStringList names;
        QStringList marks;
        for (const ColumnDef* column : columns) {
            names << column->name;
            marks << u"?"_s;
        }
        Statement insert =
            m_db.prepare(u"insert into "_s + table.name + u" ("_s + names.join(u", "_s) +
                         u") values ("_s + marks.join(u", "_s) + u')');
        int rows = 0;
        while (reader.next(record)) {
            insert.bindAll(recordValues(table.name, rules, columns, record, path));
            insert.execute();
            insert.reset();
            ++rows;
        }
        if (m_reading) {
            m_reading->formats.append({path, reader.formatText()});
        }
        return rows;
    }

private:
    static QList<const ColumnDef*> headerColumns(const TableDef& table, const TableRules& rules,
                                                 const CsvRecord& header, const QString& path) {
        QList<const ColumnDef*> columns;
        for (const QString& name : header.fields) {
            const ColumnDef* column = findColumn(table, name);
            if (!column) {
                throw SourceError(path, header.line,
                                  u"unknown column "_s + quoted(name) + u" in table "_s +
                                      table.name + u" (columns: "_s +
                                      table.columnNames().join(u", "_s) + u')');
            }
            if (columns.contains(column)) {
                throw SourceError(path, header.line,
                                  u"column "_s + quoted(name) + u" appears twice in the header"_s);
            }
            columns << column;
        }
        for (const QString& name : rules.required) {
            if (!header.fields.contains(name)) {
                throw SourceError(path, header.line,
                                  u"the header lacks the column "_s + quoted(name));
            }
        }
        return columns;
    }

    QVariantList recordValues(const QString& table, const TableRules& rules,
                              const QList<const ColumnDef*>& columns, const CsvRecord& record,
                              const QString& path) {
        const auto fail = [&](const QString& reason) {
            throw SourceError(path, record.line, reason);
        };
        if (record.fields.size() != columns.size()) {
            fail(u"%1 fields where the header names %2"_s.arg(record.fields.size())
                     .arg(columns.size()));
        }
        QVariantList values;
        QHash<QString, QString> row;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const ColumnDef& column = *columns[i];
            const QString& field = record.fields[i];
            if (field.isEmpty() && rules.required.contains(column.name)) {
                fail(column.name + u" is empty"_s);
            }
            QString problem;
            values << columnValue(column, field, &problem);
            if (!problem.isEmpty()) {
                fail(problem);
            }
            row.insert(column.name, field);
        }
        if (const QString problem = contentProblem(table, row); !problem.isEmpty()) {
            fail(problem);
        }
        for (const Reference& reference : rules.references) {
            const QString value = row.value(reference.column);
            if (!m_keys.value(reference.table).contains(value)) {
                fail(u"unknown "_s + reference.what + u": "_s + reference.column + u' ' +
                     quoted(value) + u" is in no row of "_s + reference.table);
            }
        }
        if (!rules.key.isEmpty()) {
            QStringList parts;
            QStringList shown;
            for (const QString& name : rules.key) {
                parts << row.value(name);
                shown << name + u' ' + quoted(row.value(name));
            }
            QHash<QString, Origin>& seen = m_keys[table];
            const QString key = parts.join(QChar(0x1F));
            if (const auto first = seen.constFind(key); first != seen.constEnd()) {
                fail(u"duplicate key "_s + shown.join(u", "_s) + u" (first at "_s +
                     m_files.value(first->file) + u':' + QString::number(first->line) + u')');
            }
            seen.insert(key, {int(m_files.size() - 1), record.line});
        }
        return values;
    }

    // Where a key was first seen; kept small, a table may have a million keys.
    struct Origin {
        int file = 0;  ///< index into m_files
        int line = 0;
    };

    Database& m_db;
    SourceReading* m_reading;
    QStringList m_files;
    // table → key text → the row that first had it
    QHash<QString, QHash<QString, Origin>> m_keys;
};

// Every CSV file of a folder must be a table of the bank, so a misspelt name is reported
// instead of being silently left out.
void checkFolder(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists()) {
        throw FileError(folder + u": no such folder"_s);
    }
    const QStringList files = dir.entryList({u"*.csv"_s}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString table = QFileInfo(file).completeBaseName();
        if (!isBankTable(table)) {
            throw SourceError(dir.filePath(file), 1,
                              u"no table of the bank is named "_s + quoted(table));
        }
    }
}

// The file `path` names once symbolic links are followed, also when the last one dangles:
// a bank built "through" a link is written where the link points, and the link stays.
QString resolvedTarget(const QString& path) {
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops) {
        info.setFile(info.symLinkTarget());
    }
    return info.absoluteFilePath();
}

}  // namespace

TableCounts fillBank(Database& db, const QStringList& folders, SourceReading* reading) {
    for (const QString& folder : folders) {
        checkFolder(folder);
    }
    Transaction transaction(db);
    TableLoader loader(db, reading);
    TableCounts counts;
    for (const TableDef& table : bankTables()) {
        int rows = 0;
        for (const QString& folder : folders) {
            const QString path = QDir(folder).filePath(table.name + u".csv"_s);
            if (QFileInfo::exists(path)) {
                rows += loader.load(table, path);
            }
        }
        if (rows > 0) {
            counts.append({table.name, rows});
        }
    }
    // A published bank comes with its search index, so no user waits for it to be built.
    refreshQuestionTextIndex(db);
    transaction.commit();
    return counts;
}

TableCounts buildBank(const QString& path, const QStringList& folders, const QByteArray& key,
                      SourceReading* reading) {
    const QString target = resolvedTarget(path);
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() || targetInfo.isSymLink()) {
        throw FileError(path + u": file exists; remove it or name another"_s);
    }
    if (!targetInfo.dir().exists()) {
        throw FileError(targetInfo.absolutePath() + u": no such folder"_s);
    }
    // Built in a folder of our own beside the target and renamed into place when whole: a
    // failed build leaves nothing where the bank was to be, and removes nothing but ours.
    QTemporaryDir work(targetInfo.absolutePath() + u"/.bankcli-build-XXXXXX"_s);
    if (!work.isValid()) {
        throw FileError(targetInfo.absolutePath() + u": "_s + work.errorString());
    }
    const QString built = work.filePath(u"bank.htm"_s);
    TableCounts counts;
    {
        Database db = createBank(built, key);
        counts = fillBank(db, folders, reading);
        // The bank is handed out as one file; leaving write-ahead mode folds everything into
        // it. The programs switch the mode back on when they open it.
        db.execScript(u"pragma journal_mode=delete"_s);
    }
    // Renaming never replaces a file, so one that appeared meanwhile is kept.
    if (!QFile::rename(built, target)) {
        throw FileError(path + u": cannot move the new bank into place"_s);
    }
    return counts;
}

}  // namespace zr::bankio
