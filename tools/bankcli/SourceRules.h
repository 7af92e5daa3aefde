#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace zr::bankio {

/// A column whose value must name a row of another table by that table's key.
struct Reference {
    QString column;
    QString table;
    QString what;  ///< what the other row is, for messages: "course", "chapter or paper"
};

/// What a source file of one table must satisfy beyond the column types.
struct TableRules {
    /// Columns the header must name and every record must fill. The program reads them
    /// without a fallback for a missing value, so a gap would surface as a fault far from
    /// its cause.
    QStringList required;
    /// Columns that identify a row. The updater matches rows on them when it merges a newer
    /// bank, so two source rows with the same values would collapse into one.
    QStringList key;
    QList<Reference> references;
};

/// The rules of `table`, one of the bank's tables.
TableRules tableRules(const QString& table);

/// The checks of one record that follow from what the table means rather than from column
/// types: question types, answer letters against the options, kinds of chapter. `row` maps
/// the columns the file names to their text. Returns the reason of the first problem, or an
/// empty text when the record is sound.
QString contentProblem(const QString& table, const QHash<QString, QString>& row);

}  // namespace zr::bankio
