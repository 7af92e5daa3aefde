#pragma once

#include <QString>

#include "storage/Database.h"

namespace zr {

/// A table of ours as this program writes it: its name and what follows the name in its
/// create statement (columns, keys, "without rowid").
struct TableShape {
    QString name;
    QString body;

    /// The statement that creates the table when it is missing.
    QString createSql() const;
};

/// Whether `shape.name` exists with the columns of `shape`: the same names in the same order,
/// with the same declared types and the same key. A table written by hand or by another
/// version with other columns fails this, and every statement of ours on it would fail.
bool hasShape(Database& db, const TableShape& shape);

}  // namespace zr
