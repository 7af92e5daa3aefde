#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "TextEncoding.h"
#include "storage/Database.h"

namespace zr::bankio {

/// Rows per table, in the bank's table order; tables without rows are left out.
using TableCounts = QList<QPair<QString, int>>;

/// How the sources of one build are read, and what was found in them.
struct SourceReading {
    /// The encoding of every source; when unset each file's own is found as CsvReader says.
    std::optional<TextEncoding> encoding;
    /// Each file read, in reading order, with its encoding and separator as CsvReader's
    /// formatText gives them.
    QList<QPair<QString, QString>> formats;
};

/// Fills `db`, a new and empty bank, from the files `<table>.csv` in `folders`. Tables are
/// filled in the bank's table order, so every course, chapter and question is known before
/// anything that refers to it, whichever folder holds it; rows of one table are appended
/// folder by folder in the order given, each file's rows in file order. Keys must be unique
/// across all folders. Everything is written in one transaction: on a failure nothing stays.
/// Throws SourceError ("file:line: reason") at the first record that breaks a rule, and
/// DbError when a folder or file cannot be read or the bank refuses a row. The files are read
/// as `reading` says, when given, and their formats noted in it.
TableCounts fillBank(Database& db, const QStringList& folders, SourceReading* reading = nullptr);

/// Creates the bank file `path` (keyed with `key` when it is not empty) and fills it with
/// fillBank. `path`, or the file a symbolic link there points to, must not exist yet. The bank
/// is built beside that file and renamed into place when complete, so a build either produces
/// a complete bank or leaves everything as it was.
TableCounts buildBank(const QString& path, const QStringList& folders, const QByteArray& key = {},
                      SourceReading* reading = nullptr);

}  // namespace zr::bankio
